/*
 * Feeds built frames into a cache of three and reads back what it kept: time stamps, joined class
 * lists, upright boxes, the held scene class and the count of stable flags. One frame builder
 * serves a whole test, so whatever a step sets on it stays for later frames until it is changed.
 * Rejected input is recognised by its log line and by an unchanged cache size.
 */
#include "cache/cache_node.h"

#include <gmock/gmock.h>

#include "support/frame_builder.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr QTambRect kBox{100, 200, 300, 600};
constexpr QTambRect kNoBox{};

MATCHER_P5(IsBox, left, top, right, bottom, conf, "") {
  // Stored edges are floats and the expected ones doubles; 0.7f is not equal to 0.7, so a
  // tolerance is needed.
  const auto near = [](float a, double b) { return std::abs(a - b) < 1e-6; };
  return near(arg.rect.left, left) && near(arg.rect.top, top) && near(arg.rect.right, right) &&
         near(arg.rect.bottom, bottom) && near(arg.conf, conf);
}

class Cache : public testing::Test {
 protected:
  // Needs a frame that the cache accepts. Otherwise back() would give an older frame, or be
  // undefined on an empty cache.
  const CachedFrame& Add() {
    cache.CacheInArgsInfo(frame);
    return cache.frames().back();
  }

  CacheNode cache{{/*maxSize=*/3}};
  FrameBuilder frame;
};

TEST_F(Cache, KeepsTheNewestFramesAndNothingOfThoseItDropped) {
  frame.Face(kBox).Person(kBox, kBox, kBox).ColorStyle(2, 0.5f);
  for (int second = 1; second <= 7; ++second) {
    // Subjects are gone from the fifth frame on, so a box in frames 5 to 7 could only be left over
    // from a dropped one. The colour style stays, and its class 2 reads 0, 0, 1.
    if (second == 5) frame.NoSubjects();
    frame.At(second)->microDetectResult = second;
    Add();
  }
  ASSERT_EQ(cache.GetCacheSize(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "kept frame " << i);
    const CachedFrame& cached = cache.frames()[i];
    EXPECT_EQ(cache.cachedTimestamp()[i], (5 + i) * 1'000'000);
    EXPECT_EQ(cached.cachedMicroDetect, 5 + i);
    EXPECT_THAT(cached.cachedAiCSResult, ElementsAre(0, 0, 1));
    EXPECT_TRUE(cached.cachedFaceList.empty() && cached.cachedBodyList.empty() &&
                cached.cachedBodyAFList.empty() && cached.cachedBodyFaceList.empty());
  }
}

TEST_F(Cache, JoinsTheFirstTimesSceneHdrAndWhiteBalanceClasses) {
  // Entries are packed one time after the other. The first time has two scene, one HDR and two
  // white balance classes, giving 0, 1, then 2, then 3, 4. Each 9 belongs to the second time and
  // would expose a wrong count.
  int32_t top[] = {1, 0}, twoThenOne[] = {2, 1}, oneThenTwo[] = {1, 2};
  int32_t scene[] = {0, 1, 9}, hdr[] = {2, 9, 9}, awb[] = {3, 4, 9};
  float sceneConfs[] = {.1f, .2f, 9}, hdrConfs[] = {.3f, 9, 9}, awbConfs[] = {.4f, .5f, 9};
  // clang-format off
  frame->aiSceneResult = {2, top, sceneConfs, twoThenOne, sceneConfs, scene,
                          oneThenTwo, hdrConfs, hdr, twoThenOne, awbConfs, awb};
  // clang-format on
  frame->aiCSResult = {2, oneThenTwo, awbConfs, awb};
  Add();

  LogCapture log;
  EXPECT_THAT(cache.GetExtraAiSceneResult(0, 7)[0], ElementsAre(0, 1, 2, 3, 4));
  EXPECT_THAT(cache.GetExtraAiSceneConfs(0, 7)[0], ElementsAre(.1f, .2f, .3f, .4f, .5f));
  EXPECT_THAT(cache.GetExtraAiCSConfs(0, 7)[0], ElementsAre(.4f));
  EXPECT_EQ(log.Take(), "");
  EXPECT_THAT(cache.GetExtraAiCSResult(1, 7)[0], ElementsAre(3));
  EXPECT_THAT(log.Take(), HasSubstr("extraAiCSResult empty!"));
}

TEST_F(Cache, KeepsOnlyValidBoxesTurnedUpright) {
  frame.Face(kNoBox).Face(kBox, 750);
  frame.Person(kBox, kBox, kBox, /*objectCls=*/5);
  // One empty box of the three is enough to drop the person from all the body lists.
  frame.Person(kNoBox, kBox, kBox).Person(kBox, kNoBox, kBox).Person(kBox, kBox, kNoBox);
  frame.Person({0, 0, 500, 900}, {0, 0, 500, 400}, {0, 0, 100, 100});
  // Half a turn maps x to 1 - x and y to 1 - y, so the edges swap roles: left 0.1 and right 0.3 of
  // kBox become right 0.9 and left 0.7.
  frame->orientation = 180;

  const CachedFrame& cached = Add();
  EXPECT_THAT(cached.cachedFaceList, ElementsAre(IsBox(0.7, 0.4, 0.9, 0.8, 0.75)));
  EXPECT_THAT(cached.cachedBodyList, ElementsAre(IsBox(0.5, 0.1, 1, 1, 1)));
  EXPECT_THAT(cached.cachedBodyAFList, ElementsAre(IsBox(0.5, 0.6, 1, 1, 1)));
  EXPECT_THAT(cached.cachedBodyFaceList, ElementsAre(IsBox(0.9, 0.9, 1, 1, 1)));
}

TEST_F(Cache, LogsAFrameInTheOrderOfItsParts) {
  LogCapture log;
  frame.Face(kNoBox);
  Add();
  const std::string text = log.Take();
  size_t at = 0;
  for (const char* line :
       {"_CachedAiSceneResult", "nowAiSceneType change", "cachedAiSceneResult size = 1",
        "CachedAiCSResult", "cachedAiCSResult size = 1", "rectF", "objectNum = 0",
        "CacheInArgsInfo size = 1"}) {
    // Each search resumes at the previous hit, so a text found only further up in the log fails.
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST_F(Cache, ClampsCountsAndTakesNullArraysAsEmpty) {
  for (int i = 0; i < kQMaxFaces; ++i) frame.Face(kBox).Person(kBox, kBox, kBox);
  frame->fdDetectResult.faceNum = frame->modResults.objectNum = INT32_MAX;
  // Without scene classes and HDR counts, only the white balance part is left to join.
  frame->aiSceneResult.aiSceneTypes = frame->aiSceneResult.hdrTypeNum = nullptr;

  const CachedFrame& cached = Add();
  EXPECT_EQ(cached.cachedFaceList.size(), 10u);
  EXPECT_EQ(cached.cachedBodyList.size(), 10u);
  EXPECT_EQ(cached.cachedAiSceneResult.size(), 1u);
}

TEST_F(Cache, AFrameWithoutClassesIsNotCached) {
  LogCapture log;
  frame->aiCSResult.aiCSTypeNum[0] = 0;
  cache.CacheInArgsInfo(frame);
  EXPECT_THAT(log.Take(), HasSubstr("pInArgs->csResult.aiCSTypeNum[0] = 0 invalid!"));
  frame->aiSceneResult.aiSceneTimes = -1;
  cache.CacheInArgsInfo(frame);
  EXPECT_THAT(log.Take(), HasSubstr("pInArgs->aiSceneResult.aiSceneTimes = -1 invalid!"));
  EXPECT_EQ(cache.GetCacheSize(), 0);
}

TEST_F(Cache, TheSceneClassIsHeldUntilItIsBeatenEvenAcrossAClear) {
  // The order of the steps matters, as each starts from the class held by the one before. The held
  // class competes with its confidence in the new frame: in the tie, 2 stays, now at 0.6 instead
  // of 0.7. In the fifth step only class 0 is present, and its 0.3 does not beat the 0.4 of class
  // 2. When the host names the held class, the old 0.4 is kept and the new 0.1 ignored.
  const struct {
    const char* why;
    int32_t states[3];
    float confs[3];
    int32_t hostsTop;
    std::pair<int32_t, float> held;
  } steps[] = {
      {"nothing present", {0, 0, 0}, {.3f, .6f, .6f}, -1, {-1, 0}},
      {"first of equal maxima", {1, 1, 1}, {.3f, .6f, .6f}, -1, {1, .6f}},
      {"beaten", {1, 1, 1}, {.3f, .6f, .7f}, 2, {2, .7f}},
      {"a tie", {1, 1, 1}, {.3f, .6f, .6f}, 1, {2, .6f}},
      {"absent but unbeaten", {1, 0, 0}, {.3f, .9f, .4f}, 0, {2, .4f}},
      {"the host agrees", {1, 1, 1}, {.9f, .9f, .1f}, 2, {2, .4f}},
  };
  for (const auto& step : steps) {
    for (int id = 0; id < 3; ++id) frame.Scene(id, step.confs[id], step.states[id]);
    frame->aiSceneResult.aiSceneType[0] = step.hostsTop;
    cache.Clear();
    const CachedFrame& cached = Add();
    EXPECT_EQ(std::pair(cached.cachedAiSceneType, cached.cachedAiSceneConf), step.held) << step.why;
  }
}

TEST_F(Cache, AFrameCountsTheNewestStableFlags) {
  EXPECT_EQ(Add().cachedStableCount, 0);
  // The count is taken when a frame is cached, so the flags have to come first. One call can move
  // it by more than one: from 0 to 3 here.
  cache.CacheStableInfoWithTimestamp(true, frame.Still());
  EXPECT_EQ(Add().cachedStableCount, 3);
  cache.CacheStableInfoWithTimestamp(true, frame.Moving());
  EXPECT_EQ(Add().cachedStableCount, 1);
}

TEST_F(Cache, ClearEmptiesEveryWindow) {
  Add();
  cache.CacheStableInfoWithTimestamp(true, frame);
  cache.AddRecognizingTimestamp(frame);
  cache.AddKeepStableTimestamp(frame);
  cache.AddStableTimestamp(frame);
  cache.AddUnStableTimestamp(frame);
  cache.Clear();
  EXPECT_EQ(cache.GetCacheSize(), 0);
  EXPECT_TRUE(cache.cachedTimestampNoSkip().empty());
  EXPECT_TRUE(cache.GetRecognizingTimestamps().empty());
  EXPECT_TRUE(cache.GetKeepStableTimestamps().empty());
  EXPECT_TRUE(cache.GetStableTimestamps().empty());
  EXPECT_TRUE(cache.GetUnStableTimestamps().empty());
}

TEST_F(Cache, WithoutASizeNoFlagsAreKeptAndFramesStayBounded) {
  CacheNode sizeless({0});
  LogCapture log;
  sizeless.CacheStableInfoWithTimestamp(true, frame);
  EXPECT_THAT(log.Take(), HasSubstr("_IsInitParamValid initParam_->maxSize = 0 invalid!"));
  EXPECT_TRUE(sizeless.cachedTimestampNoSkip().empty());
  // With a size of 0 the frame window still ends up holding one frame.
  for (int i = 0; i < 3; ++i) sizeless.CacheInArgsInfo(frame);
  EXPECT_EQ(sizeless.GetCacheSize(), 1);
}

}  // namespace
}  // namespace tamb::test
