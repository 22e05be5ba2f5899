// One composition proposal and, while the user is guided to it, the state of that guidance.
// Rectangles and points are normalised to the upright image; pitches and angles are degrees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utils/keys.h"
#include "utils/rect.h"
#include "utils/relation.h"

namespace tamb {

struct _QCompositionBoxConidtion_;

// What a frame shows, which decides how it is composed.
enum CompositionRule : int32_t {
  kNoRule = 0,
  kSinglePersonRule = 1,
  kMultiPersonRule = 2,
  kSaliencyRule = 3,
  kBoxConditionRule = 4,
  kFallbackPoseRule = 5,
};

// A verdict that changes only after enough frames in a row have said otherwise.
struct SmoothedFlag {
  bool on = false;
  int32_t trueCount = 0;
  int32_t falseCount = 0;
};

struct _QCompositionNodeResult_ {
  // The proposal.
  bool hasCompositionBox = false;
  bool compositionReady = true;
  RectF compositionBox{};
  CompositionRule compositionRule = kNoRule;
  std::string compositionName;
  std::string strategyName;
  std::string title;
  bool portraitMode = false;
  bool needGuiding = false;
  float scaleRatio = 1;  // The image's longer side over the crop's.
  bool hasBestROI = false;
  RectF bestROI{};

  // Its zoom.
  bool hasTargetZoom = false;
  float targetUiZoom = -1;
  float targetZoomMm = -1;
  float areaRatio = 1;

  // Where the head belongs, how large it should be, and how the phone should be tilted.
  bool hasHeadCenterInCrop = false;
  PointF headCenterInCrop;  // From 0 to 1 across the crop.
  bool hasGuideHeadPoint = false;
  PointF guideHeadPoint;
  float headAreaRatio = 0;  // Of the image; follows the tracked head during guidance.
  float targetHeadAreaRatio = 0;
  bool hasTargetPitch = false;
  float targetPitch = 0;
  float nowPitch = 0;

  // For a proposal that is chosen among the host's candidate boxes.
  const _QCompositionBoxConidtion_* boxCondition = nullptr;  // Owned by the configuration.
  int32_t compositionIndex = -1;                             // Which of the host's box lists.
  int32_t compositionSendCount = 0;                          // Frames the host was asked for it.
  std::vector<RectF> validROI;
  float bestROIScore = 0;

  // The faces that guidance follows.
  bool faceProtect = false;
  std::vector<RectFWithConf> validFace;
  std::vector<RectFWithConf> validFaceBefore;  // What each frame's faces are matched to.
  bool hasFaceBound = false;
  RectF faceBound{};         // Around `validFace`, or the tracked head.
  PointF faceBoxDistence;    // From the centre of `bestROI` to that of `faceBound`.
  PointF targetFaceOffset;   // `faceBoxDistence` when the target was set.
  int32_t lostFaceTime = 0;  // Frames in a row.
  bool isFaceLost = false;

  // How far the user has come.
  std::string guidingState = kNoCompositionGuide;
  PointF srcTargetDis;  // The way still to go.
  float angle = 0;      // Its direction: 0 is right, 90 up.
  SmoothedFlag posOK;
  SmoothedFlag areaOK;
  SmoothedFlag pitchOK;
  int32_t guidingSuccessTime = 0;  // Frames in a row on target.
  bool isFirstTimeReach = false;   // On target as soon as the card was picked.

  // What the host draws.
  PointF targetPoint;
  PointF nowPoint;
  float targetRadius = 0;
  float compensationLinear = 1;  // The head's linear size over its target: the current radius.
  float targetPitchOut = 0;
  float nowPitchOut = 0;
  bool showReachAnimation = false;
  bool showPitchReach = false;
  bool showPointReach = false;
  bool showRadiusReach = false;

  // What the user reads.
  std::string thinking;
  std::string lastThinking;
  int32_t thinkingType = -1;
  _QRelationValue_<float> thinkingTimeTh;  // Seconds on screen.
};

using ProposalList = std::vector<_QCompositionNodeResult_>;

// Whether all that the host is shown of a proposal, and all that guidance starts from, is finite.
bool IsFinite(const _QCompositionNodeResult_& result);

}  // namespace tamb
