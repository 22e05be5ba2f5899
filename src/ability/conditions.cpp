// Conditions are evaluated for a batch of frames at once, one bit each, so that a long history
// costs little more than its comparisons. While the log is on a batch is a single frame, and the
// log tells its partial results.
#include "ability/conditions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cache/cache_node.h"
#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"

namespace tamb {

// Three boxes of which one, with area 0.1, lies in the region give a count of 3 and 0.1 for each
// of the areas. With none inside, the areas stay 0.
struct BoxMeasures {
  int32_t count = 0;  // Of all boxes; the areas are of those inside the region.
  float total = 0;
  float largest = 0;
  float smallest = 0;
};

// A classifier's verdict, by class id.
struct ClassResults {
  // Borrowed, not owned: the vectors behind both pointers must outlive this. `count` bounds both
  // arrays.
  const int32_t* states;
  const float* confs;
  size_t count;
};

// What all items ask of a frame, worked out once per step.
struct MeasuredFrame {
  ClassResults aiScene, aiCS;
  BoxMeasures faces, bodies;
  const CachedFrame* cached;
};

namespace {

using Batch = ArrayView<MeasuredFrame>;

// Bit i answers for frame i of the batch; the bits beyond it mean nothing.
using Bits = uint64_t;
constexpr Bits kNone = 0;
constexpr Bits kAll = ~kNone;
// One frame for each bit of Bits; in a larger batch the shifts in Where would push frames out.
constexpr size_t kBatchSize = 64;

int First(Bits bits) { return static_cast<int>(bits & 1); }

// The frames whose measure passes the threshold.
template <typename T, typename Measure>
Bits Where(Batch batch, Measure measure, int32_t relationOpType, T threshold) {
  return WithRelation(relationOpType, [&](auto relation) {
    Bits bits = kNone;
    // Goes from the last frame to the first, so that frame 0 ends up in bit 0. Measures {5, 1, 7}
    // that must exceed 3 build up 1, 10 and 101. An empty batch gives kNone.
    for (size_t i = batch.size(); i-- > 0;)
      bits = bits << 1 | Bits{relation(measure(batch[i]), threshold)};
    return bits;
  });
}

// Chain, for every frame of a batch.
Bits ChainBits(Bits soFar, int32_t logicalOpType, Bits next) {
  // With soFar 1100 and next 1010, kOr gives 1110, kAndAfterNot 0010 and any other operator, as an
  // and, 1000. The inversion also sets bits beyond the batch, one reason why those must not be
  // read.
  if (logicalOpType == kOr) return soFar | next;
  return (logicalOpType == kAndAfterNot ? ~soFar : soFar) & next;
}

// The first link of a list sets the answer, whatever its operator.
Bits Link(size_t index, Bits soFar, int32_t logicalOpType, Bits next) {
  return index == 0 ? next : ChainBits(soFar, logicalOpType, next);
}

// Joins the conditions of one kind, each by its own operator. An empty list holds.
template <typename Condition, typename Evaluate>
Bits ChainList(const std::vector<Condition>& conditions, Evaluate evaluate) {
  // Works strictly from left to right, without precedence: A, or B, and C means (A or B) and C.
  // Every condition is evaluated, even where the answer can no longer change.
  Bits match = kAll;
  for (size_t i = 0; i < conditions.size(); ++i)
    match = Link(i, match, conditions[i].logicalOpType, evaluate(conditions[i]));
  return match;
}

// For conditions on the camera's present state, whose answer is the same for every frame.
template <typename Condition, typename Test>
Bits ChainTests(const std::vector<Condition>& conditions, Test holds) {
  return ChainList(conditions, [&](const Condition& c) { return holds(c) ? kAll : kNone; });
}

// One of the host's two classifiers, and how the log speaks of it.
struct Classifier {
  ClassResults MeasuredFrame::*results;
  const char* check;
  const char* state;
  const char* match;
};

// A class that a frame does not have measures NaN, which passes no relation.
Bits MatchClasses(const _QAiClassCondition_& condition, Batch batch, const Classifier& classifier) {
  const auto results = classifier.results;
  // Starts from none, so a condition that lists no class fails, while an empty list of conditions
  // holds.
  Bits res = kNone;
  for (size_t i = 0; i < condition.aiClass.value.size(); ++i) {
    // A negative id becomes a huge number here and so counts as a class that the frame does not
    // have.
    const auto id = static_cast<size_t>(condition.aiClass.value[i]);
    const auto state = [=](const MeasuredFrame& frame) {
      return id < (frame.*results).count ? static_cast<float>((frame.*results).states[id]) : NAN;
    };
    const auto conf = [=](const MeasuredFrame& frame) {
      return id < (frame.*results).count ? (frame.*results).confs[id] : NAN;
    };
    // The class's relation is applied to its state and 1, so an equality asks for a state of
    // exactly 1. The confidences are paired with the classes by position: `aiConf.value` must be
    // at least as long as `aiClass.value`.
    const Bits stateOK = Where(batch, state, condition.aiClass.relationOpType, 1.0f);
    const Bits confOK =
        Where(batch, conf, condition.aiConf.relationOpType, condition.aiConf.value[i]);
    // `aiLogical` links the classes of one condition, `logicalOpType` the conditions of a list.
    // With classes 4 and 9 under kOr, it is enough that one of them passes both its tests in a
    // frame.
    res = Link(i, res, condition.aiLogical, stateOK & confOK);
    LOGV("%s %s = %d, confOK = %d, res = %d", classifier.check, classifier.state, First(stateOK),
         First(confOK), First(res));
  }
  return res;
}

Bits MatchClassConditions(const std::vector<_QAiClassCondition_>& conditions, Batch batch,
                          const Classifier& classifier) {
  Bits match = kAll;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const Bits res = MatchClasses(conditions[i], batch, classifier);
    match = Link(i, match, conditions[i].logicalOpType, res);
    LOGV("%s res = %d, %s = %d", classifier.check, First(res), classifier.match, First(match));
  }
  return match;
}

Bits CheckAiSceneConditionValid(const _QCondition_& group, Batch batch) {
  return MatchClassConditions(
      group.aiSceneCondList, batch,
      {&MeasuredFrame::aiScene, "CheckAiSceneConditionValid", "sceneOK", "aiSceneMatch"});
}

Bits CheckAiCSConditionValid(const _QCondition_& group, Batch batch) {
  return MatchClassConditions(
      group.aiCSCondList, batch,
      {&MeasuredFrame::aiCS, "CheckAiCSConditionValid", "csOK", "aiCSMatch"});
}

// All four measures must pass in the same frame. A frame without boxes in the region has areas of
// 0, which are compared like any others, so an upper limit such as 0.3 passes there.
Bits MatchBoxConditions(const std::vector<_QBoxObjectCondition_>& conditions, Batch batch,
                        BoxMeasures MeasuredFrame::*boxes, bool crossed) {
  const auto passes = [&](auto measure, const auto& threshold) {
    const auto of = [=](const MeasuredFrame& frame) { return frame.*boxes.*measure; };
    return Where(batch, of, threshold.relationOpType, threshold.value);
  };
  // If crossed, a `biggestAreaRatio` that asks for more than 0.3 is put to the smallest box, so
  // each box inside the region has to be larger than that.
  return ChainList(conditions, [&](const _QBoxObjectCondition_& c) {
    return passes(&BoxMeasures::count, c.num) & passes(&BoxMeasures::total, c.totalAreaRatio) &
           passes(&BoxMeasures::largest, crossed ? c.smallestAreaRatio : c.biggestAreaRatio) &
           passes(&BoxMeasures::smallest, crossed ? c.biggestAreaRatio : c.smallestAreaRatio);
  });
}

Bits CheckFaceConditionValid(const _QCondition_& group, Batch batch) {
  return MatchBoxConditions(group.faceCondList, batch, &MeasuredFrame::faces, /*crossed=*/false);
}

// For bodies the two thresholds are crossed; configurations may be tuned to that.
Bits CheckPersonConditionValid(const _QCondition_& group, Batch batch) {
  return MatchBoxConditions(group.personCondList, batch, &MeasuredFrame::bodies, /*crossed=*/true);
}

// A flag is compared with true, not with the configured value.
Bits MatchValue(const _QValueCondition_& condition, Batch batch) {
  const auto passes = [&](auto detector, auto threshold) {
    const auto of = [=](const MeasuredFrame& frame) { return frame.cached->*detector; };
    return Where(batch, of, condition.value.relationOpType, threshold);
  };
  const std::string_view name = condition.name;
  const int32_t value = TruncateToInt(condition.value.value);
  if (name == "IsFireWork") return passes(&CachedFrame::cachedFireworksPortrait, true);
  if (name == "IsFlashPortrait") return passes(&CachedFrame::cachedFlashPortrait, true);
  if (name == "MotionRecommend") return passes(&CachedFrame::cachedMotionRecommend, value);
  if (name == "MicroDetectResult") return passes(&CachedFrame::cachedMicroDetect, value);
  // An unknown name holds in no frame. Joined by kAndAfterNot behind another condition, it leaves
  // the answer as it was.
  return kNone;
}

Bits CheckValueConditionValid(const _QCondition_& group, Batch batch) {
  Bits match = kAll;
  for (size_t i = 0; i < group.valueCondList.size(); ++i) {
    // With match 1100 and res 1010, kAndAfterNot leaves 0100 here, where ChainBits would give
    // 0010. The first condition has nothing before it to join, so its operator is ignored.
    const int32_t op = group.valueCondList[i].logicalOpType;
    const Bits res = MatchValue(group.valueCondList[i], batch);
    // In this list alone the operator negates the new condition instead of the answer so far.
    match = i > 0 && op == kAndAfterNot ? match & ~res : Link(i, match, op, res);
  }
  return match;
}

Bits CheckAbilityConditionValid(const _QCondition_& group, const std::string& abilityName) {
  return ChainTests(group.abilityCondList,
                    [&](const auto& c) { return c.mode_id.Admits(abilityName); });
}

Bits CheckLuxIndexConditionValid(const _QCondition_& group, int32_t luxIndex) {
  return ChainTests(group.luxIndexCondList,
                    [&](const auto& c) { return IsValueInRange(c.luxIndexRange, luxIndex); });
}

Bits CheckUIZoomConditionValid(const _QCondition_& group, float uiZoomRatio) {
  return ChainTests(group.uiZoomCondList,
                    [&](const auto& c) { return IsValueInRange(c.uiZoomRange, uiZoomRatio); });
}

Bits CheckLaserConditionValid(const _QCondition_& group, int32_t laserDistance) {
  return ChainTests(group.laserCondList,
                    [&](const auto& c) { return IsValueInRange(c.laserRange, laserDistance); });
}

// Here the configured value stands on the left; configurations are written for that.
Bits CheckFlashConditionValid(const _QCondition_& group, int32_t flashLampSetting) {
  // A configured 2 with a greater-than relation holds for a lamp setting of 1 and fails for 3.
  return ChainTests(group.flashCondList, [&](const auto& c) {
    return Compare(c.flashState.value, c.flashState.relationOpType, flashLampSetting);
  });
}

// The hits belong to the step and not to a frame, so a label answers for the whole batch. A
// condition without labels fails.
Bits MatchLabels(const _QEmbeddingCondition_& condition, const std::vector<int32_t>& hitIds) {
  Bits res = kNone;
  for (size_t i = 0; i < condition.vlmClass.value.size(); ++i) {
    const int32_t id = condition.vlmClass.value[i];
    const bool hit = std::find(hitIds.begin(), hitIds.end(), id) != hitIds.end();
    res = Link(i, res, condition.aiLogical, hit ? kAll : kNone);
    LOGV("CheckVlmEbeddingConditionValid targetId=%d, idHit=%d", id, hit);
  }
  return res;
}

Bits CheckVlmEbeddingConditionValid(const _QCondition_& group, const std::vector<int32_t>* hitIds) {
  const std::vector<_QEmbeddingCondition_>& conditions = group.embeddingCondList;
  // Has to come before the loop, which dereferences `hitIds`. A group that asks for labels fails
  // while there are no answers; for one that does not, null is no matter and the check holds.
  if (!conditions.empty() && !hitIds) {
    LOGD("embeddingHitIds is nullptr, embeddingCondList size = %zu, skip!", conditions.size());
    return kNone;
  }
  Bits match = kAll;
  for (size_t k = 0; k < conditions.size(); ++k) {
    const Bits res = MatchLabels(conditions[k], *hitIds);
    match = Link(k, match, conditions[k].logicalOpType, res);
    LOGV("CheckVlmEbeddingConditionValid k=%zu, res=%d, embeddingMatch=%d", k, First(res),
         First(match));
  }
  return match;
}

// Evaluates each group and joins the groups from left to right. An item without groups holds in
// every frame. The groups are chained without Link, so even the first one's operator counts:
// joined to kAll, a plain and gives the group's own answer, and kOr gives all frames.
Bits IsConditionMatched(const std::vector<_QCondition_>& groups,
                        const _QAbilityNodeProcessParam_& param, Batch batch) {
  Bits matched = kAll;
  for (size_t i = 0; i < groups.size(); ++i) {
    const _QCondition_& group = groups[i];
    const Bits aiScene = CheckAiSceneConditionValid(group, batch);
    const Bits aiCS = CheckAiCSConditionValid(group, batch);
    const Bits face = CheckFaceConditionValid(group, batch);
    const Bits person = CheckPersonConditionValid(group, batch);
    const Bits value = CheckValueConditionValid(group, batch);
    const Bits ability = CheckAbilityConditionValid(group, param.abilityName);
    const Bits lux = CheckLuxIndexConditionValid(group, param.luxIndex);
    const Bits zoom = CheckUIZoomConditionValid(group, param.uiZoomRatio);
    const Bits laser = CheckLaserConditionValid(group, param.pInArgs->laserDistance);
    const Bits flash = CheckFlashConditionValid(group, param.pInArgs->flashLampSetting);
    const Bits labels = CheckVlmEbeddingConditionValid(group, param.embeddingHitIds);
    // A kind without conditions is kAll and drops out, so a group is bound only by the kinds it
    // lists. All kinds are worked out before this line, which lets the log tell each result.
    const Bits holds =
        aiScene & aiCS & face & person & value & ability & lux & zoom & laser & flash & labels;
    matched = ChainBits(matched, group.logicalOpType, holds);

    LOGD(
        "IsConditionMatched[%zu] aiSceneMatch = %d, aiCSMatch = %d, faceMatch = %d, "
        "personMatch = %d, valueMatch = %d, abilityMatch = %d, luxIndexMatch = %d, "
        "uiZoomRatioMatch = %d",
        i, First(aiScene), First(aiCS), First(face), First(person), First(value), First(ability),
        First(lux), First(zoom));
    LOGD("laserMatch = %d, flashStateMatch = %d, tmpMatched = %d, matched = %d, ", First(laser),
         First(flash), First(holds), First(matched));
  }
  return matched;
}

ClassResults ViewClasses(const std::vector<int32_t>& states, const std::vector<float>& confs) {
  // The shorter of the two sets the count, so a class with a state but no confidence is treated as
  // absent.
  return {states.data(), confs.data(), std::min(states.size(), confs.size())};
}

BoxMeasures MeasureBoxes(const std::vector<RectFWithConf>& boxes, const RectF& roi) {
  BoxMeasures measures{static_cast<int32_t>(boxes.size())};
  // Without this flag the initial 0 would win as the smallest area: boxes of 0.2 and 0.05 must
  // give 0.05.
  bool first = true;
  for (const RectFWithConf& box : boxes) {
    if (!IsRectFInside(box.rect, roi)) continue;
    const float area = Width(box.rect) * Height(box.rect);
    measures.total += area;
    measures.largest = first ? area : std::max(measures.largest, area);
    measures.smallest = first ? area : std::min(measures.smallest, area);
    first = false;
  }
  return measures;
}

}  // namespace

// Measures the frames up front, so that the items need only comparisons. The measured frames point
// into the cache, which must therefore not change while this evaluator is in use.
ConditionEvaluator::ConditionEvaluator(const _QAbilityNodeProcessParam_& processParam)
    : processParam_(processParam) {
  const CacheNode& cache = *processParam.cacheNode;
  const int32_t type = processParam.extraType;
  const int32_t index = processParam.extraIndex;
  const auto sceneStates = cache.GetExtraAiSceneResult(type, index);
  const auto sceneConfs = cache.GetExtraAiSceneConfs(type, index);
  const auto styleStates = cache.GetExtraAiCSResult(type, index);
  const auto styleConfs = cache.GetExtraAiCSConfs(type, index);

  frames_.reserve(cache.frames().size());
  // The histories are read by the frame's index, so each needs an entry for every cached frame.
  for (size_t i = 0; i < cache.frames().size(); ++i) {
    const CachedFrame& frame = cache.frames()[i];
    frames_.push_back({ViewClasses(sceneStates[i], sceneConfs[i]),
                       ViewClasses(styleStates[i], styleConfs[i]),
                       MeasureBoxes(frame.cachedFaceList, processParam.roi),
                       MeasureBoxes(frame.cachedBodyList, processParam.roi), &frame});
  }
}

// Defined here, where MeasuredFrame is complete, as destroying `frames_` needs.
ConditionEvaluator::~ConditionEvaluator() = default;

void ConditionEvaluator::MatchCachedFrames(const std::vector<_QCondition_>& groups,
                                           HitHistory& hits) const {
  const size_t batchSize = qel::LogEnabled(qel::kLogDebug) ? 1 : kBatchSize;
  hits.resize(frames_.size());
  for (size_t start = 0; start < frames_.size(); start += batchSize) {
    // 150 frames make batches of 64, 64 and 22, or 150 of one frame while the log is on.
    const Batch batch(&frames_[start], std::min(batchSize, frames_.size() - start));
    const Bits matched = IsConditionMatched(groups, processParam_, batch);
    // Reads only as many bits as the batch has frames; 101 for three frames gives the hits 1, 0,
    // 1.
    for (size_t i = 0; i < batch.size(); ++i) hits[start + i] = First(matched >> i);
  }
}

}  // namespace tamb
