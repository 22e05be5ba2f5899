#include "ability/conditions.h"

#include <algorithm>
#include <string_view>

#include "cache/cache_node.h"
#include "platform/log.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

using Step = _QAbilityNodeProcessParam_;

// The first link of a list sets the answer, whatever its operator.
bool Link(size_t index, bool soFar, int32_t logicalOpType, bool next) {
  return index == 0 ? next : Chain(soFar, logicalOpType, next);
}

// Joins the conditions of one kind, each by its own operator. An empty list holds.
template <typename Condition, typename Test>
bool ChainHolds(const std::vector<Condition>& conditions, Test holds) {
  bool match = true;
  for (size_t i = 0; i < conditions.size(); ++i)
    match = Link(i, match, conditions[i].logicalOpType, holds(conditions[i]));
  return match;
}

// One frame's verdict of a classifier, by class id.
struct ClassResults {
  const std::vector<int32_t>& states;
  const std::vector<float>& confs;
};

struct ClassifierWording {
  const char* check;
  const char* state;
  const char* match;
};

bool ClassesHold(const _QAiClassCondition_& condition, const ClassResults& results,
                 const ClassifierWording& wording) {
  const size_t classCount = std::min(results.states.size(), results.confs.size());
  bool res = false;
  for (size_t i = 0; i < condition.aiClass.value.size(); ++i) {
    const int32_t id = condition.aiClass.value[i];
    const bool known = id >= 0 && static_cast<size_t>(id) < classCount;
    const bool stateOK = known && Compare(results.states[id], condition.aiClass.relationOpType, 1);
    const bool confOK = known && Compare(results.confs[id], condition.aiConf.relationOpType,
                                         condition.aiConf.value[i]);
    res = Link(i, res, condition.aiLogical, stateOK && confOK);
    LOGV("%s %s = %d, confOK = %d, res = %d", wording.check, wording.state, stateOK, confOK, res);
  }
  return res;
}

bool ClassConditionsHold(const std::vector<_QAiClassCondition_>& conditions,
                         const ClassResults& results, const ClassifierWording& wording) {
  bool match = true;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const bool res = ClassesHold(conditions[i], results, wording);
    match = Link(i, match, conditions[i].logicalOpType, res);
    LOGV("%s res = %d, %s = %d", wording.check, res, wording.match, match);
  }
  return match;
}

bool CheckAiSceneConditionValid(const _QCondition_& group, const Step& step, size_t cacheIndex) {
  static constexpr ClassifierWording kWording{"CheckAiSceneConditionValid", "sceneOK",
                                              "aiSceneMatch"};
  if (group.aiSceneCondList.empty()) return true;
  const auto states = step.cacheNode->GetExtraAiSceneResult(step.extraType, step.extraIndex);
  const auto confs = step.cacheNode->GetExtraAiSceneConfs(step.extraType, step.extraIndex);
  return ClassConditionsHold(group.aiSceneCondList, {states[cacheIndex], confs[cacheIndex]},
                             kWording);
}

bool CheckAiCSConditionValid(const _QCondition_& group, const Step& step, size_t cacheIndex) {
  static constexpr ClassifierWording kWording{"CheckAiCSConditionValid", "csOK", "aiCSMatch"};
  if (group.aiCSCondList.empty()) return true;
  const auto states = step.cacheNode->GetExtraAiCSResult(step.extraType, step.extraIndex);
  const auto confs = step.cacheNode->GetExtraAiCSConfs(step.extraType, step.extraIndex);
  return ClassConditionsHold(group.aiCSCondList, {states[cacheIndex], confs[cacheIndex]}, kWording);
}

struct BoxAreas {
  float total = 0;
  float largest = 0;
  float smallest = 0;
};

BoxAreas AreasInside(const std::vector<RectFWithConf>& boxes, const RectF& roi) {
  BoxAreas areas;
  bool first = true;
  for (const RectFWithConf& box : boxes) {
    if (!IsRectFInside(box.rect, roi)) continue;
    const float area = Width(box.rect) * Height(box.rect);
    areas.total += area;
    areas.largest = first ? area : std::max(areas.largest, area);
    areas.smallest = first ? area : std::min(areas.smallest, area);
    first = false;
  }
  return areas;
}

bool BoxConditionsHold(const std::vector<_QBoxObjectCondition_>& conditions,
                       const std::vector<RectFWithConf>& boxes, const RectF& roi, bool crossed) {
  return ChainHolds(conditions, [&](const _QBoxObjectCondition_& condition) {
    if (!condition.num.Holds(static_cast<int32_t>(boxes.size()))) return false;
    const BoxAreas areas = AreasInside(boxes, roi);
    return condition.totalAreaRatio.Holds(areas.total) &&
           condition.biggestAreaRatio.Holds(crossed ? areas.smallest : areas.largest) &&
           condition.smallestAreaRatio.Holds(crossed ? areas.largest : areas.smallest);
  });
}

bool CheckFaceConditionValid(const _QCondition_& group, const CachedFrame& frame,
                             const RectF& roi) {
  return BoxConditionsHold(group.faceCondList, frame.faceList, roi, /*crossed=*/false);
}

// For bodies the two thresholds are crossed; configurations may be tuned to that.
bool CheckPersonConditionValid(const _QCondition_& group, const CachedFrame& frame,
                               const RectF& roi) {
  return BoxConditionsHold(group.personCondList, frame.bodyList, roi, /*crossed=*/true);
}

// A flag is compared with true, not with the configured value.
bool ValueHolds(const _QValueCondition_& condition, const CachedFrame& frame) {
  const std::string_view name = condition.name;
  const auto& [value, op] = condition.value;
  if (name == "IsFireWork") return Compare(frame.fireworksPortrait, op, true);
  if (name == "IsFlashPortrait") return Compare(frame.flashPortrait, op, true);
  if (name == "MotionRecommend") return Compare(frame.motionRecommend, op, TruncateToInt(value));
  if (name == "MicroDetectResult") return Compare(frame.microDetect, op, TruncateToInt(value));
  return false;
}

bool CheckValueConditionValid(const _QCondition_& group, const CachedFrame& frame) {
  bool match = true;
  for (size_t i = 0; i < group.valueCondList.size(); ++i) {
    const _QValueCondition_& condition = group.valueCondList[i];
    const bool res = ValueHolds(condition, frame);
    // In this list alone the operator negates the new condition instead of the answer so far.
    match = i > 0 && condition.logicalOpType == kAndAfterNot
                ? match && !res
                : Link(i, match, condition.logicalOpType, res);
  }
  return match;
}

bool CheckAbilityConditionValid(const _QCondition_& group, const std::string& abilityName) {
  return ChainHolds(group.abilityCondList,
                    [&](const auto& condition) { return condition.mode_id.Admits(abilityName); });
}

bool CheckLuxIndexConditionValid(const _QCondition_& group, int32_t luxIndex) {
  return ChainHolds(group.luxIndexCondList, [&](const auto& condition) {
    return IsValueInRange(condition.luxIndexRange, luxIndex);
  });
}

bool CheckUIZoomConditionValid(const _QCondition_& group, float uiZoomRatio) {
  return ChainHolds(group.uiZoomCondList, [&](const auto& condition) {
    return IsValueInRange(condition.uiZoomRange, uiZoomRatio);
  });
}

bool CheckLaserConditionValid(const _QCondition_& group, int32_t laserDistance) {
  return ChainHolds(group.laserCondList, [&](const auto& condition) {
    return IsValueInRange(condition.laserRange, laserDistance);
  });
}

// Here the configured value stands on the left; configurations are written for that.
bool CheckFlashConditionValid(const _QCondition_& group, int32_t flashLampSetting) {
  return ChainHolds(group.flashCondList, [&](const auto& condition) {
    const auto& [state, op] = condition.flashState;
    return Compare(state, op, flashLampSetting);
  });
}

bool LabelsHit(const _QEmbeddingCondition_& condition, const std::vector<int32_t>& hitIds) {
  bool res = false;
  for (size_t i = 0; i < condition.vlmClass.value.size(); ++i) {
    const int32_t id = condition.vlmClass.value[i];
    const bool hit = std::find(hitIds.begin(), hitIds.end(), id) != hitIds.end();
    res = Link(i, res, condition.aiLogical, hit);
    LOGV("CheckVlmEbeddingConditionValid targetId=%d, idHit=%d", id, hit);
  }
  return res;
}

bool CheckVlmEmbeddingConditionValid(const _QCondition_& group,
                                     const std::vector<int32_t>* hitIds) {
  const std::vector<_QEmbeddingCondition_>& conditions = group.embeddingCondList;
  if (!conditions.empty() && !hitIds) {
    LOGD("embeddingHitIds is nullptr, embeddingCondList size = %zu, skip!", conditions.size());
    return false;
  }
  bool match = true;
  for (size_t k = 0; k < conditions.size(); ++k) {
    const bool res = LabelsHit(conditions[k], *hitIds);
    match = Link(k, match, conditions[k].logicalOpType, res);
    LOGV("CheckVlmEbeddingConditionValid k=%zu, res=%d, embeddingMatch=%d", k, res, match);
  }
  return match;
}

// The checks on the camera's present state, which are the same for every cached frame.
struct CameraChecks {
  CameraChecks(const _QCondition_& group, const Step& step)
      : ability(CheckAbilityConditionValid(group, step.abilityName)),
        luxIndex(CheckLuxIndexConditionValid(group, step.luxIndex)),
        uiZoom(CheckUIZoomConditionValid(group, step.uiZoomRatio)),
        laser(CheckLaserConditionValid(group, step.pInArgs->laserDistance)),
        flash(CheckFlashConditionValid(group, step.pInArgs->flashLampSetting)),
        embedding(CheckVlmEmbeddingConditionValid(group, step.embeddingHitIds)) {}

  bool All() const { return ability && luxIndex && uiZoom && laser && flash && embedding; }

  bool ability, luxIndex, uiZoom, laser, flash, embedding;
};

bool FrameChecksHold(const _QCondition_& group, const Step& step, size_t cacheIndex) {
  const CachedFrame& frame = step.cacheNode->frames()[cacheIndex];
  return CheckAiSceneConditionValid(group, step, cacheIndex) &&
         CheckAiCSConditionValid(group, step, cacheIndex) &&
         CheckValueConditionValid(group, frame) &&
         CheckFaceConditionValid(group, frame, step.roi) &&
         CheckPersonConditionValid(group, frame, step.roi);
}

}  // namespace

bool IsConditionMatched(const std::vector<_QCondition_>& groups, const Step& step,
                        size_t cacheIndex) {
  const CachedFrame& frame = step.cacheNode->frames()[cacheIndex];
  bool matched = true;
  for (size_t i = 0; i < groups.size(); ++i) {
    const _QCondition_& group = groups[i];
    const bool aiScene = CheckAiSceneConditionValid(group, step, cacheIndex);
    const bool aiCS = CheckAiCSConditionValid(group, step, cacheIndex);
    const bool face = CheckFaceConditionValid(group, frame, step.roi);
    const bool person = CheckPersonConditionValid(group, frame, step.roi);
    const bool value = CheckValueConditionValid(group, frame);
    const CameraChecks camera(group, step);
    const bool holds = aiScene && aiCS && face && person && value && camera.All();
    matched = Chain(matched, group.logicalOpType, holds);

    LOGD(
        "IsConditionMatched[%zu] aiSceneMatch = %d, aiCSMatch = %d, faceMatch = %d, "
        "personMatch = %d, valueMatch = %d, abilityMatch = %d, luxIndexMatch = %d, "
        "uiZoomRatioMatch = %d",
        i, aiScene, aiCS, face, person, value, camera.ability, camera.luxIndex, camera.uiZoom);
    LOGD("laserMatch = %d, flashStateMatch = %d, tmpMatched = %d, matched = %d, ", camera.laser,
         camera.flash, holds, matched);
  }
  return matched;
}

void MatchCachedFrames(const std::vector<_QCondition_>& groups, const Step& step,
                       std::vector<bool>& hits) {
  hits.assign(step.cacheNode->GetCacheSize(), true);
  if (qel::LogEnabled(qel::kLogDebug)) {
    for (size_t i = 0; i < hits.size(); ++i) hits[i] = IsConditionMatched(groups, step, i);
    return;
  }

  // With no log to feed, the camera is checked once, and a frame only while its answer is open.
  for (const _QCondition_& group : groups) {
    const bool cameraFits = CameraChecks(group, step).All();
    for (size_t i = 0; i < hits.size(); ++i) {
      const bool ifFails = Chain(hits[i], group.logicalOpType, false);
      const bool ifHolds = Chain(hits[i], group.logicalOpType, true);
      hits[i] = ifFails || (ifHolds && cameraFits && FrameChecksHold(group, step, i));
    }
  }
}

}  // namespace tamb
