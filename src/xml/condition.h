// When an item applies to a frame, and how per-frame hits are smoothed over time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utils/relation.h"

namespace tamb {

// What every condition begins with. Lists of conditions are held in ascending order of priority,
// then of operator.
struct _QConditionBase_ {
  std::string name;
  int32_t logicalOpType = kAnd;  // How it joins the conditions before it.
  int32_t priority = 0;
};

// Classes of the host's scene or colour-style classifier.
struct _QAiClassCondition_ : _QConditionBase_ {
  _QRelationValue_<std::vector<int32_t>> aiClass;
  int32_t aiLogical = kOr;                      // Joins the results of the classes.
  _QRelationValue_<std::vector<float>> aiConf;  // One for each class.
};

// The number and size of the faces or persons.
struct _QBoxObjectCondition_ : _QConditionBase_ {
  _QRelationValue_<int32_t> num;
  _QRelationValue_<float> totalAreaRatio;
  _QRelationValue_<float> biggestAreaRatio;
  _QRelationValue_<float> smallestAreaRatio;
};

// The detector value that the condition's name selects.
struct _QValueCondition_ : _QConditionBase_ {
  _QRelationValue_<float> value;
};

// The mode that the camera is in.
struct _QAbilityCondition_ : _QConditionBase_ {
  _QRelationValue_<std::vector<std::string>> mode_id;
};

// A range is {low, high}, or empty when its attribute is.
struct _QLuxIndexCondition_ : _QConditionBase_ {
  std::vector<int32_t> luxIndexRange;
};

struct _QUIZoomCondition_ : _QConditionBase_ {
  std::vector<float> uiZoomRange;
};

struct _QLaserCondition_ : _QConditionBase_ {
  std::vector<int32_t> laserRange;
};

struct _QFlashCondition_ : _QConditionBase_ {
  _QRelationValue_<int32_t> flashState;
};

// Ids of the labels that the model's answers were matched to.
struct _QEmbeddingCondition_ : _QConditionBase_ {
  _QRelationValue_<std::vector<int32_t>> vlmClass;
  int32_t aiLogical = kOr;  // Joins the results of the ids.
};

// One condition group of an item.
struct _QCondition_ : _QConditionBase_ {
  std::vector<_QAiClassCondition_> aiSceneCondList;
  std::vector<_QAiClassCondition_> aiCSCondList;
  std::vector<_QBoxObjectCondition_> faceCondList;
  std::vector<_QBoxObjectCondition_> personCondList;
  std::vector<_QValueCondition_> valueCondList;
  std::vector<_QAbilityCondition_> abilityCondList;
  std::vector<_QLuxIndexCondition_> luxIndexCondList;
  std::vector<_QUIZoomCondition_> uiZoomCondList;
  std::vector<_QLaserCondition_> laserCondList;
  std::vector<_QFlashCondition_> flashCondList;
  std::vector<_QEmbeddingCondition_> embeddingCondList;
};

// A test on the hits within a window of the newest frames.
struct _QSmoothCondition_ : _QConditionBase_ {
  _QRelationValue_<int32_t> windowType{0, kEqual};  // 1 is a span of time, any other of frames.
  _QRelationValue_<float> windowSize;
  _QRelationValue_<int32_t> smoothType;  // What is counted over the window.
  _QRelationValue_<float> threshold;
};

struct _QSmoothParam_ {
  std::vector<_QSmoothCondition_> smoothInfoList;
};

}  // namespace tamb
