/*
 * Answers questions about stillness from the flags that the cache node holds for recent frames.
 * Each question picks a rule and a flag value to count, and _Evaluate does the rest. A positive
 * result is recorded in the cache, which then decides the answer until the rule's interval has
 * passed. Asking therefore changes state, and a disabled node answers false without touching the
 * cache.
 */
#include "stable/stable_node.h"

#include "platform/log.h"
#include "stable/motion_vectors.h"
#include "utils/frame_time.h"
#include "utils/smoothing.h"

namespace tamb {
namespace {

constexpr bool kStill = true;
constexpr bool kMoving = false;

StableList SelectStableList(const CacheNode& cache, int32_t stableType) {
  switch (stableType) {
    case kStableByMotionVectors:
      LOGD("use mm stable list");
      return cache.cachedMMStableList();
    case kStableByGyro:
      LOGD("use gyro stable list");
      return cache.cachedGyroStableList();
    // Any other type falls back to the combined list instead of failing.
    default:
      LOGD("use gyro&mm stable list");
      return cache.cachedGyroMMStableList();
  }
}

bool IsWithinInterval(const Window<int64_t>& successes, float timeInterval, int64_t now) {
  if (successes.empty()) return false;
  const float interval = SecondsBetween(successes.back(), now);
  // Strictly less: with an interval of 2 seconds and a success at 10.0, a frame at 11.5 is within
  // it and one at 12.0 is judged afresh.
  const bool within = interval < timeInterval;
  if (within) LOGD("interval = %f, timeInterval = %f invalid!", interval, timeInterval);
  return within;
}

}  // namespace

// What sets one question apart from another. The window is held by reference, so a Check is built
// for a single call.
struct StabelNode::Check {
  const char* name;
  bool hitValue;  // The frames that count towards a positive answer.
  const Window<int64_t>& successes;
  // Has to feed the same window that successes refers to, or the interval test would not see the
  // new success.
  void (CacheNode::*addSuccess)(const QTambAgentInArgs&);
  // True repeats a positive answer during the interval; false makes it a single pulse.
  bool answerWithinInterval = true;
};

// Both pointers are dereferenced here, so they must be set before the node is built.
StabelNode::StabelNode(const _QStableNodeInitParam_& initParam)
    : TambAgentAbstractNode("StabelNode"),
      param_(*initParam.stableParam),
      cache_(*initParam.cacheNode) {
  LOGD("StabelNode create ....");
}

StabelNode::~StabelNode() { LOGD("StabelNode release ...."); }

void StabelNode::SetEnable(bool enable) {
  LOGD("StabelNode enableFlag turn from %d to %d!", enableFlag, enable);
  enableFlag = enable;
}

bool StabelNode::CalculateMMStableFlag(const QTambAgentInArgs& in) const {
  // Comes first, so a missing grid means not still even when no conditions are configured; with a
  // grid and no conditions the answer is still.
  if (!CheckMotionVectorInput(in.draxoLiteBlockMV)) return false;
  if (param_.mvCondList.empty()) {
    LOGW("CalculateMMStableFlag initParam_->stableParam->mvCondList size = %d", 0);
    return true;
  }
  const bool still = MotionVectorsShowStillness(param_, in.draxoLiteBlockMV, in.image.height);
  LOGD("CalculateMMStableFlag mmStableFlag = %d", still);
  return still;
}

bool StabelNode::IsRecognizing(const QTambAgentInArgs& in) {
  if (!enableFlag) return false;
  const Check check{"IsRecognizing", kStill, cache_.GetRecognizingTimestamps(),
                    &CacheNode::AddRecognizingTimestamp, /*answerWithinInterval=*/false};
  const bool result = _Evaluate(check, param_.recognizingParam, in);
  LOGD("IsRecognizing result = %d", result);
  return result;
}

bool StabelNode::IsKeepStabel(const QTambAgentInArgs& in) {
  if (!enableFlag) return false;
  // A positive answer here comes from moving frames, not from still ones.
  const Check check{"IsKeepStabel", kMoving, cache_.GetKeepStableTimestamps(),
                    &CacheNode::AddKeepStableTimestamp};
  const bool result = _Evaluate(check, param_.keepStableParam, in);
  LOGD("IsKeepStabel result = %d", result);
  return result;
}

bool StabelNode::IsRecommanding(const QTambAgentInArgs& in, bool reRecommend) {
  if (!enableFlag) return false;
  const Check check{"IsRecommanding", kStill, cache_.GetStableTimestamps(),
                    &CacheNode::AddStableTimestamp};
  // Both rules share one list of successes, so a success under either also starts the interval of
  // the other.
  const auto& rule = reRecommend ? param_.reRecommendStableParam : param_.unStable2StableParam;
  const bool result = _Evaluate(check, rule, in);
  LOGD("IsRecommanding result = %d, reRecommend = %d!", result, reRecommend);
  return result;
}

bool StabelNode::IsRecommanded() const {
  LOGD("IsRecommanded %d", enableFlag);
  return enableFlag;
}

bool StabelNode::IsGuidingRest(const QTambAgentInArgs& in, bool finishReset) {
  if (!enableFlag) return false;
  const Check check{"IsGuidingRest", kMoving, cache_.GetUnStableTimestamps(),
                    &CacheNode::AddUnStableTimestamp};
  const auto& rule = finishReset ? param_.guidingFinishResetParam : param_.guidingResetParam;
  const bool result = _Evaluate(check, rule, in);
  LOGD("IsGuidingRest result = %d, finishReset = %d", result, finishReset);
  return result;
}

bool StabelNode::IsRest(const QTambAgentInArgs& in) {
  if (!enableFlag) return false;
  // The same list serves IsGuidingRest: a success there makes this answer true while its own
  // interval lasts, and the reverse.
  const Check check{"IsRest", kMoving, cache_.GetUnStableTimestamps(),
                    &CacheNode::AddUnStableTimestamp};
  const bool result = _Evaluate(check, param_.stable2UnStableParam, in);
  LOGD("IsRest result = %d", result);
  return result;
}

bool StabelNode::_Evaluate(const Check& check, const _QStableSmoothParam_& rule,
                           const QTambAgentInArgs& in) {
  // Returns before anything is recorded, so repeated questions do not prolong the interval.
  if (IsWithinInterval(check.successes, rule.timeInterval, in.timeStamp)) {
    return check.answerWithinInterval;
  }
  const auto flags = SelectStableList(cache_, rule.stableType);
  const auto stamps = cache_.cachedTimestampNoSkip();
  LOGD("%s cachedStableInfoList size = %zu, cachedTimestampNoSkip size = %zu", check.name,
       flags.size(), stamps.size());

  // Only the first condition decides; configurations may rely on the others being idle.
  const bool holds = !rule.smoothInfoList.empty() &&
                     CalculateOneSmoothCondition(rule.smoothInfoList.front(), stamps, flags,
                                                 /*strict=*/true, check.hitValue);
  if (holds) (cache_.*check.addSuccess)(in);
  return holds;
}

}  // namespace tamb
