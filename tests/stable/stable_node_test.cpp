/*
 * Drives the stability checks with hand-made samples. Hold puts a sample into the cache, a test
 * edits the rules in param, and the node, which has pointers to both, is asked for its answer. The
 * first tests cover the checks that smooth cached samples over a window, and the later ones how
 * motion vectors and their conditions give the still flag.
 */
#include "stable/stable_node.h"

#include <gmock/gmock.h>

#include <functional>

#include "support/frame_builder.h"
#include "support/sandbox.h"
#include "utils/smoothing.h"

namespace tamb::test {
namespace {

using testing::HasSubstr;

// A ratio of at least 1 needs a hit in every sample of the window. Until the window is full, the
// answer is false.
_QSmoothCondition_ AllOfTheLast(float frames) {
  _QSmoothCondition_ cond;
  cond.windowSize.value = frames;
  cond.smoothType.value = kSmoothByRatio;
  cond.threshold = {1, kGreaterEqual};
  return cond;
}

_QDraxoLiteMVCondition_ Blocks(_QRelationValue_<int32_t> count, _QRelationValue_<int32_t> pixels,
                               int32_t logicalOpType = kAnd) {
  // The struct takes the pixels before the count, the reverse of the parameters.
  return {{"", logicalOpType}, pixels, count};
}

class Stability : public testing::Test {
 protected:
  void Hold(bool still) { cache.CacheStableInfoWithTimestamp(still, frame.Still(still)); }

  _QStableParam_ param;
  CacheNode cache{{}};
  StabelNode node{{&param, &cache}};
  FrameBuilder frame;
};

TEST_F(Stability, EachCheckUsesItsOwnRuleHitValueAndInterval) {
  // wantsStill is the sample that makes the rule hit, and withinInterval is the answer while the
  // interval after a hit still runs: only IsRecognizing turns false then.
  const struct {
    _QStableSmoothParam_& rule;
    std::function<bool()> ask;
    bool wantsStill;
    bool withinInterval;
    const char* log;
  } checks[] = {
      {param.recognizingParam, [&] { return node.IsRecognizing(frame); }, true, false,
       "IsRecognizing result = 1"},
      {param.keepStableParam, [&] { return node.IsKeepStabel(frame); }, false, true,
       "IsKeepStabel result = 1"},
      {param.unStable2StableParam, [&] { return node.IsRecommanding(frame, false); }, true, true,
       "IsRecommanding result = 1, reRecommend = 0!"},
      {param.reRecommendStableParam, [&] { return node.IsRecommanding(frame, true); }, true, true,
       "IsRecommanding result = 1, reRecommend = 1!"},
      {param.guidingResetParam, [&] { return node.IsGuidingRest(frame, false); }, false, true,
       "IsGuidingRest result = 1, finishReset = 0"},
      {param.guidingFinishResetParam, [&] { return node.IsGuidingRest(frame, true); }, false, true,
       "IsGuidingRest result = 1, finishReset = 1"},
      {param.stable2UnStableParam, [&] { return node.IsRest(frame); }, false, true,
       "IsRest result = 1"},
  };
  LogCapture log;
  for (const auto& check : checks) {
    SCOPED_TRACE(check.log);
    // Assigned in place, so check.rule still refers to the rule inside param. The other rules are
    // emptied, so their settings cannot cause the hit.
    param = {};
    cache.Clear();
    check.rule.smoothInfoList = {AllOfTheLast(2)};
    check.rule.timeInterval = 2;

    frame.At(10);
    Hold(check.wantsStill);
    EXPECT_FALSE(check.ask()) << "the window is not full";
    Hold(check.wantsStill);

    node.SetEnable(false);
    log.Take();
    EXPECT_FALSE(check.ask()) << "the dwell gate is closed";
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(node.IsRecommanded());

    node.SetEnable(true);
    EXPECT_TRUE(node.IsRecommanded());
    EXPECT_TRUE(check.ask());
    EXPECT_THAT(log.Take(), HasSubstr(check.log));

    // From here on smoothing would give the opposite of the held answer.
    frame.At(11);
    if (check.withinInterval) Hold(!check.wantsStill);
    EXPECT_EQ(check.ask(), check.withinInterval);
    // The hit was at 10, so at 11 the interval of 2 was still running. Now it is over and
    // smoothing decides again.
    frame.At(12);
    EXPECT_EQ(check.ask(), !check.withinInterval);
  }
}

TEST_F(Stability, OnlyTheTwoResetChecksShareTheirInterval) {
  param.stable2UnStableParam.smoothInfoList = {AllOfTheLast(1)};
  param.guidingResetParam.timeInterval = param.keepStableParam.timeInterval =
      param.unStable2StableParam.timeInterval = 2;
  Hold(false);
  ASSERT_TRUE(node.IsRest(frame));
  // This rule has an interval but no conditions, so its true answer can only come from the hit of
  // IsRest.
  EXPECT_TRUE(node.IsGuidingRest(frame, false));
  EXPECT_FALSE(node.IsKeepStabel(frame));
  EXPECT_FALSE(node.IsRecommanding(frame, false));
}

TEST_F(Stability, OnlyTheFirstConditionDecides) {
  Hold(true);
  auto& conditions = param.recognizingParam.smoothInfoList;
  EXPECT_FALSE(node.IsRecognizing(frame));
  // Only one sample is cached, so a window of 5 is not full and a window of 1 is.
  conditions = {AllOfTheLast(5), AllOfTheLast(1)};
  EXPECT_FALSE(node.IsRecognizing(frame));
  conditions = {AllOfTheLast(1), AllOfTheLast(5)};
  EXPECT_TRUE(node.IsRecognizing(frame));
}

TEST_F(Stability, TheStableTypeChoosesTheSensor) {
  param.recognizingParam.smoothInfoList = {AllOfTheLast(1)};
  for (const bool gyro : {false, true}) {
    for (const bool mm : {false, true}) {
      cache.CacheStableInfoWithTimestamp(mm, frame.Still(gyro));
      for (const auto& [type, still] :
           {std::pair(1, gyro), {2, mm}, {3, gyro && mm}, {0, gyro && mm}}) {
        // Type 1 asks the gyro, 2 the flag handed to the cache, and both 3 and 0 need the two
        // together.
        param.recognizingParam.stableType = type;
        EXPECT_EQ(node.IsRecognizing(frame), still) << type << ": " << gyro << mm;
      }
    }
  }
}

TEST_F(Stability, OnlyInteriorBlocksAreCountedWithTheirSignAgainstTheImageHeight) {
  // A height of 1000 turns the inner values into 6, 5, 4 and -9000 pixels. Against 5, one is
  // greater, one is equal and two are less. The 9s at the edges would raise the count for kGreater
  // if they were included.
  frame.Picture(8, 1000);
  frame.MotionVectors(3, 6,
                      {9, 9, 9, 9, 9, 9,                  //
                       9, 0.006f, 0.005f, 0.004f, -9, 9,  //
                       9, 9, 9, 9, 9, 9});
  param.mvCondHead.logicalOpType = 2;
  for (const auto& [relation, blocks] :
       {std::pair(kGreater, 1), {kGreaterEqual, 2}, {kLess, 2}, {kLessEqual, 3}, {kEqual, 1}}) {
    param.mvCondList = {Blocks({blocks, kEqual}, {5, relation})};
    EXPECT_TRUE(node.CalculateMMStableFlag(frame)) << relation;
  }

  param.mvCondList = {Blocks({0, kEqual}, {5, kLess})};
  EXPECT_FALSE(node.CalculateMMStableFlag(frame));
  // A grid with a side of 2 has no inner block, so the count is 0, as the condition asks.
  EXPECT_TRUE(node.CalculateMMStableFlag(frame.MotionVectors(2, 9, {})));
}

TEST_F(Stability, MotionConditionsChainAndTheModeSaysWhatTheyDescribe) {
  const auto met = [](int32_t op) { return Blocks({0, kGreaterEqual}, {}, op); };
  const auto unmet = [](int32_t op) { return Blocks({0, kLess}, {}, op); };
  // kAndAfterNot negates the result so far and then joins its own condition with "and". In the
  // last case met or unmet is true, its negation is false, and so the chain is false.
  const struct {
    std::vector<_QDraxoLiteMVCondition_> conditions;
    bool chained;
  } cases[] = {{{met(kAndAfterNot)}, true},
               {{unmet(kOr)}, false},
               {{met(kAnd), unmet(kAnd)}, false},
               {{met(kAnd), unmet(kOr)}, true},
               {{unmet(kAnd), met(kAndAfterNot)}, true},
               {{met(kAnd), unmet(kOr), met(kAndAfterNot)}, false}};
  for (const auto& c : cases) {
    param.mvCondList = c.conditions;
    for (const auto& [mode, still] : {std::pair(0, !c.chained), {1, true}, {2, c.chained}}) {
      // With mode 0 the conditions describe motion, with 2 stillness, and 1 gives still whatever
      // they say.
      param.mvCondHead.logicalOpType = mode;
      EXPECT_EQ(node.CalculateMMStableFlag(frame), still) << &c - cases << ", mode " << mode;
    }
  }
}

TEST_F(Stability, NoConditionsMeanStillButNoVectorsMeanMoving) {
  EXPECT_TRUE(node.CalculateMMStableFlag(frame.Moving()));
  // The list of conditions is still empty, so missing vectors outweigh the lack of conditions.
  frame.Still()->draxoLiteBlockMV.verNum = 0;
  EXPECT_FALSE(node.CalculateMMStableFlag(frame));
  frame.Still()->draxoLiteBlockMV.mvData = nullptr;
  EXPECT_FALSE(node.CalculateMMStableFlag(frame));
}

}  // namespace
}  // namespace tamb::test
