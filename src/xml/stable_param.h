// When the phone counts as held still, and how long the agent dwells in each state.
#pragma once

#include <cstdint>
#include <vector>

#include "utils/relation.h"
#include "xml/condition.h"

namespace tamb {

// Holds when the number of blocks whose motion passes `mvThreshold` passes `countThreshold`.
struct _QDraxoLiteMVCondition_ : _QConditionBase_ {
  _QRelationValue_<int32_t> mvThreshold;  // In pixels of the preview.
  _QRelationValue_<int32_t> countThreshold;
};

// Which per-frame stable flags a check looks at. An unknown code means both.
enum StableType : int32_t { kStableByGyro = 1, kStableByMotionVectors = 2, kStableByBoth = 3 };

// The rules of one stability check.
struct _QStableSmoothParam_ : _QSmoothParam_ {
  int32_t stableType = kStableByBoth;
  float timeInterval = 0;  // Seconds from a success until the check is evaluated again.
};

struct _QStableParam_ {
  std::vector<_QDraxoLiteMVCondition_> mvCondList;
  _QConditionBase_ mvCondHead;  // Its operator is the motion-vector mode.

  // Each rule serves one of StabelNode's questions, which the names do not tell: the move out of
  // Unstable is recognizingParam's, not unStable2StableParam's.
  _QStableSmoothParam_ unStable2StableParam;  // Still enough for cards (IsRecommanding).
  _QStableSmoothParam_ stable2UnStableParam;  // Moved enough to reset, outside guidance (IsRest).
  _QStableSmoothParam_ recognizingParam;      // Still enough to leave Unstable (IsRecognizing).
  _QStableSmoothParam_ keepStableParam;  // Despite the name, smooths moving frames (IsKeepStabel).
  _QStableSmoothParam_ guidingResetParam;        // Moved enough to reset during guidance.
  _QStableSmoothParam_ guidingFinishResetParam;  // The same, once the guide has succeeded.
  _QStableSmoothParam_ reRecommendStableParam;   // After reRecommend, for unStable2StableParam.

  // The least seconds in each state. A negative time never holds the agent back.
  float unstableKeepTime = -1;
  float recognizingKeepTime = -1;
  float recommendingKeepTime = -1;
  float recommendedKeepTime = -1;
};

}  // namespace tamb
