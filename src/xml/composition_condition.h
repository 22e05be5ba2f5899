// How a composition is chosen among the candidate boxes that the host scores.
// A range is {low, high}, or empty when its attribute is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utils/relation.h"
#include "xml/condition.h"

namespace tamb {

enum CompositionType : int32_t { kClassicComposition = 0, kCreativeComposition = 1 };

// Any other code is the Hungarian method.
enum FaceMatchAlgo : int32_t { kMatchByHungarian = 0, kMatchByMinVariance = 1 };

// Positions in one list of candidate boxes.
struct _QIndexConfig_ {
  int32_t baseIndex = 0;  // The box whose score the others are measured against.
  int32_t startIndex = 0;
  int32_t endIndex = 0;  // Inclusive.
};

// Which faces a crop must keep, and how they are followed.
struct _QCompositionFaceCondition_ : _QConditionBase_ {
  bool faceProtect = false;
  int32_t maxFaceNum = 3;
  int32_t matchAlgo = kMatchByHungarian;
  _QRelationValue_<float> faceDis;  // From the face's centre to the left, right and bottom edges.
  std::vector<float> faceAreaTh;
  _QRelationValue_<float> faceIOUTh{0, kGreaterEqual};
  _QRelationValue_<float> faceAreaDisTh{1, kLessEqual};
};

struct _QCompositionFilterCondition_ {
  std::vector<int32_t> modLaserTh;
  std::vector<int32_t> sodLaserTh;
};

struct _QCompositionBoxConidtion_ : _QConditionBase_ {
  _QRelationValue_<float> scoreTh{0, kEqual};  // Relative to the score base.
  int32_t scoreType = 0;                       // Which card gives the score base.
  int32_t conditionID = -1;
  int32_t compositionType = kClassicComposition;
  float roiWidth = 1;
  float roiHeight = 1;

  // With a target zoom, each scoring replaces the area range by the tolerance around the area that
  // the zoom would show.
  mutable std::vector<float> areaRange{0, 2};
  std::vector<float> areaToleranceRange{0, 2};
  float targetUiZoom = -1;
  _QRelationValue_<float> zoomDelta{0, kLessEqual};
  std::string targetMM;

  _QIndexConfig_ indexConfig;
  _QCompositionFaceCondition_ faceConidtion;
  _QCompositionFilterCondition_ filterConditions;
};

struct _QCompositionConidtion_ : _QConditionBase_ {
  std::vector<std::string> abilityIDs;
  std::vector<float> uiZoom{0, 200};
  std::vector<int32_t> faceNum{0, 3};
  std::vector<int32_t> modNum{0, 3};
  std::vector<_QCompositionBoxConidtion_> boxConditions;
};

}  // namespace tamb
