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

  _QStableSmoothParam_ unStable2StableParam;
  _QStableSmoothParam_ stable2UnStableParam;
  _QStableSmoothParam_ recognizingParam;
  _QStableSmoothParam_ keepStableParam;  // Despite the name, smooths moving frames (IsKeepStabel).
  _QStableSmoothParam_ guidingResetParam;
  _QStableSmoothParam_ guidingFinishResetParam;
  _QStableSmoothParam_ reRecommendStableParam;

  // The least seconds in each state. A negative time never holds the agent back.
  float unstableKeepTime = -1;
  float recognizingKeepTime = -1;
  float recommendingKeepTime = -1;
  float recommendedKeepTime = -1;
};

}  // namespace tamb
