// The configuration of composition and guidance.
// A range is {low, high}, or empty when its attribute is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utils/relation.h"
#include "xml/composition_condition.h"
#include "xml/guidance_texts.h"
#include "xml/subject_param.h"

namespace tamb {

// When a measure counts as on target. Coming and staying differ, so that the verdict is steady.
struct Hysteresis {
  float falseToTrue;             // The largest error that turns the verdict true,
  float trueToFalse;             // and the largest that keeps it so.
  int32_t falseToTrueCount = 1;  // The frames in a row that it takes to turn.
  int32_t trueToFalseCount = 1;
};

struct HeadTrackParam {
  // How far a head may move, and by what factor its area may change, from one frame to the next.
  float headMatchDistTh = 0.25f;
  float areaChangeRatioTh = 3;
  float faceAreaScale = 1.4f;  // A head's area over that of its face.
  Hysteresis pos{0.03f, 0.03f};
  Hysteresis area{0.03f, 0.03f};
  Hysteresis pitch{3, 3};
  bool bPitchDivByZoom = false;
};

struct _QCompositionParam_ {
  // Which boxes stand for a person. Only 1 turns a switch on.
  int32_t useFaceWhenModEmpty = 0;
  int32_t useFaceForGuiding = 1;
  int32_t useBodyAFWhenFaceInvalid = 0;
  int32_t useBodyWhenAllInvalid = 0;

  // Guidance. The thresholds count frames.
  _QRelationValue_<int32_t> lostFaceTimeTh{3, kGreaterEqual};
  _QRelationValue_<int32_t> guidingSuccessTimeTh{5, kGreaterEqual};
  _QRelationValue_<int32_t> showReachAnimationTh{1, kGreaterEqual};
  _QRelationValue_<int32_t> personShowTimesTh{15, kLessEqual};
  int32_t guidingFirst = 1;  // The user is guided before the zoom moves.
  HeadTrackParam headTrackParam;
  _QCompositionThinkingParam_ compositionThinkingParam;

  // Subjects and crops.
  _QCompositionMODParam_ compositionMODParam;
  _QCompositionSODParam_ compositionSODParam;
  _QCompositionAIParam_ compositionAIParam;
  std::vector<_QCompositionConidtion_> compositionConidtions;
  _QExtraCompRecommendParam_ extraCompRecommendParam;
  _QUnGuidingParam_ unGuidingParam;
  int32_t keepNearest = 0;
  int32_t flashKeepNearest = 0;
  int32_t nightKeepNearest = 0;

  // Zoom.
  std::vector<float> zoomInValidRange{0.6f, 6};    // The zoom that a composition starts from,
  std::vector<float> zoomOutValidRange{0.6f, 10};  // and the one that it may ask for.
  std::vector<float> portraitZoomLevelsMm{23, 35, 50, 85, 100};
  std::vector<float> movementRatioRange{0.4f, 2.5f};
  std::vector<float> targetZoomMmRange{14, 230};
  float baseFocalMm = 23;  // At zoom 1.

  // The card that offers a generated image.
  std::string aigcGreetings;
  _QCompositionScoreParam_ aigcScoreParam;
};

}  // namespace tamb
