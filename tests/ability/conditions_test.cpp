/*
 * Checks which cached frames satisfy conditions written as XML. A Scene turns the XML into a
 * configuration, caches one frame and lets ConditionEvaluator answer for the conditions of the
 * first ability. The table tests build a new Scene for each row, so rows share no state, while the
 * remaining ones change param or the cache before they ask.
 */
#include "ability/conditions.h"

#include <gmock/gmock.h>

#include "support/recommender_step.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

// One frame that has something for every kind of condition to look at.
struct Scene : RecommenderStep {
  explicit Scene(const std::string& groups)
      : RecommenderStep(Modes("<Ability>" + groups + "</Ability>")) {
    // In a frame of 1000 by 1000 the boxes cover 0.1 and 0.5 of the area, 0.6 together. The area
    // thresholds below are chosen around these numbers.
    constexpr QTambRect kTenth{0, 0, 200, 500}, kHalf{500, 0, 1000, 1000};
    frame.Scene(1, 0.9f).Scene(2, 0.3f).Scene(3, 0.9f, /*state=*/0).ColorStyle(5, 0.7f);
    frame.Face(kTenth).Face(kHalf).Person(kTenth, kTenth, kTenth).Person(kHalf, kHalf, kHalf);
    frame->isFireworksPortrait = true;
    frame->microDetectResult = 2;
    frame->draxoAsyncResult.motionRecommend = 1;
    frame->laserDistance = 300;
    frame->flashLampSetting = 2;
    // The evaluator reads cached frames, so the frame must be complete by now. What follows is
    // read from param itself and may come later.
    Cache();
    param.abilityName = "night";
    param.luxIndex = 100;
    param.uiZoomRatio = 2;
    // The pointer leads into this very object, so a copied Scene would still refer to the hitIds
    // of its source.
    param.embeddingHitIds = &hitIds;
  }

  // Answers come in the order of caching, oldest frame first.
  HitHistory Hits() const {
    HitHistory hits;
    ConditionEvaluator(param).MatchCachedFrames(
        param.xmlNode->abilityRecommednParam.infoList.at(0)->conditions, hits);
    return hits;
  }

  // The constructor caches a single frame, so index 0 is that frame unless a test refills the
  // cache.
  bool Matches() const { return Hits().at(0); }

  const std::vector<int32_t> hitIds{7, 9};
};

struct Case {
  std::string xml;
  bool holds;
};

void ExpectOfOneGroup(const std::vector<Case>& cases) {
  for (const auto& [xml, holds] : cases) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(Scene("<Condition>" + xml + "</Condition>").Matches(), holds);
  }
}

// Scene 1 passes with confidence 0.9, scene 2 fails with 0.3 against 0.5, and scene 3 fails in
// spite of 0.9 because its state is 0. When one of two classes fits, ai_logical 0 rejects the
// pair, while 2 or no ai_logical accepts it. A condition that names no class fails.
TEST(Conditions, ClassesNeedTheirStateAndConfidence) {
  ExpectOfOneGroup({
      {"<AiSceneCondition ai_cls='1@4' ai_conf='0.5@0'/>", true},
      {"<AiSceneCondition ai_cls='2@4' ai_conf='0.5@0'/>", false},
      {"<AiSceneCondition ai_cls='3@4' ai_conf='0.5@0'/>", false},
      {"<AiSceneCondition ai_cls='3@2' ai_conf='0.5@0'/>", true},
      {"<AiSceneCondition ai_cls='2,1@4' ai_conf='0.5,0.5@0'/>", true},
      {"<AiSceneCondition ai_cls='2,1@4' ai_conf='0.5,0.5@0' ai_logical='0'/>", false},
      {"<AiSceneCondition ai_cls='2,1@4' ai_conf='0.5,0.5@0' ai_logical='2'/>", true},
      {"<AiSceneCondition ai_cls='-1,999@3' ai_conf='1,1@3'/>", false},
      {"<AiSceneCondition/>", false},
      {"<AiCSCondition ai_cls='5@4' ai_conf='0.5@0'/>", true},
      {"<AiCSCondition ai_cls='1@4' ai_conf='0.5@0'/>", false},
  });
}

TEST(Conditions, AreaThresholdsAreCrossedForBodiesOnly) {
  const std::string straight =
      " num='2' t_area_ratio='0.55@0' b_area_ratio='0.3@0' s_area_ratio='0.3@2'/>";
  const std::string crossed =
      " num='2' t_area_ratio='0.55@0' b_area_ratio='0.3@2' s_area_ratio='0.3@0'/>";
  ExpectOfOneGroup({
      {"<FaceCondition" + straight, true},
      {"<FaceCondition" + crossed, false},
      {"<PersonCondition" + straight, false},
      {"<PersonCondition" + crossed, true},
      {"<FaceCondition num='1' t_area_ratio='0@1' b_area_ratio='0@1' s_area_ratio='0@1'/>", false},
      {"<FaceCondition num='2' t_area_ratio='0.7@1' b_area_ratio='0@1' s_area_ratio='0@1'/>",
       false},
  });
}

TEST(Conditions, BoxesOutsideTheRegionAreCountedButHaveNoArea) {
  Scene scene("<Condition><FaceCondition num='2'/></Condition>");
  EXPECT_FALSE(scene.Matches());
  // The strip from 0.3 to 0.4 lies between the two boxes and touches neither. Both still count
  // towards num, but their areas become 0, which the default thresholds accept.
  scene.param.roi = {0.3f, 0, 0.4f, 1};
  EXPECT_TRUE(scene.Matches());
}

// An op_type of 2 negates the detector that carries it: fireworks without flash portrait holds,
// fireworks without fireworks cannot. An unknown name fails, and so does 1e30, a threshold far
// beyond the int32_t range.
TEST(Conditions, DetectorValues) {
  const std::string fireworks = "<ValueCondition name='IsFireWork' value='0@1'/>";
  ExpectOfOneGroup({
      {fireworks, true},
      {"<ValueCondition name='IsFireWork' value='0@0'/>", false},
      {"<ValueCondition name='IsFlashPortrait' value='0@4'/>", false},
      {"<ValueCondition name='MicroDetectResult' value='2.9@4'/>", true},
      {"<ValueCondition name='MotionRecommend' value='2@2'/>", true},
      {"<ValueCondition name='MotionRecommend' value='1e30@1'/>", false},
      {"<ValueCondition name='Other' value='0@1'/>", false},
      {fireworks + "<ValueCondition name='IsFlashPortrait' op_type='2'/>", true},
      {fireworks + "<ValueCondition name='IsFireWork' op_type='2'/>", false},
  });
}

// Ranges include their lower end and exclude the upper: a lux index of 100 fits 100:101 but not
// 0:100. For laser ranges op_type 2 negates the answer so far, not the range that carries it. At
// 300 the range 0:1 fails, is negated to true and joins the true 300:400. A sole range has nothing
// before it and counts as it is.
TEST(Conditions, CameraState) {
  ExpectOfOneGroup({
      {"<AbilityCondition mode_id='day,night@5'/>", true},
      {"<AbilityCondition mode_id='day,night@6'/>", false},
      {"<LuxIndexCondition lux_index='100:101'/>", true},
      {"<LuxIndexCondition lux_index='0:100'/>", false},
      {"<UIZoomCondition ui_zoom='0:1'/>", false},
      {"<UIZoomCondition ui_zoom='0:1'/><UIZoomCondition ui_zoom='2:3' op_type='1'/>", true},
      {"<LaserCondition laser='100:300'/>", false},
      {"<LaserCondition laser='0:1'/><LaserCondition laser='300:400' op_type='2'/>", true},
      {"<LaserCondition laser='300:400' op_type='2'/>", true},
      {"<FlashCondition flash_state='1@0'/>", false},
      {"<FlashCondition flash_state='3@0'/>", true},
      {"<EmbeddingCondition vlm_cls='3,7'/>", true},
      {"<EmbeddingCondition vlm_cls='3,7' ai_logical='0'/>", false},
      {"<EmbeddingCondition/>", false},
  });
}

TEST(Conditions, LabelsFailWhenTheModelHitNone) {
  Scene scene("<Condition><EmbeddingCondition vlm_cls='7'/></Condition>");
  scene.param.embeddingHitIds = nullptr;
  EXPECT_FALSE(scene.Matches());
}

TEST(Conditions, EveryGroupJoinsAnAnswerThatStartsTrue) {
  const auto group = [](int priority, int op, bool holds) {
    return "<Condition priority='" + std::to_string(priority) + "' op_type='" + std::to_string(op) +
           "'>" + (holds ? "" : "<FaceCondition num='9'/>") + "</Condition>";
  };
  // The operator applies to the first group too. kAndAfterNot negates the answer so far and then
  // joins the group: from true it gives false whatever the group says, while after a failed group
  // it gives the answer of the new one.
  const Case cases[] = {
      {"", true},
      {group(1, kOr, false), true},
      {group(1, kAndAfterNot, true), false},
      {group(1, kOr, true) + group(2, kAnd, false), false},
      {group(1, kAnd, false) + group(2, kOr, true), true},
      {group(1, kAnd, false) + group(2, kAndAfterNot, true), true},
      {group(1, kAnd, false) + group(2, kAndAfterNot, false), false},
  };
  for (const auto& [xml, holds] : cases) EXPECT_EQ(Scene(xml).Matches(), holds) << xml;
}

TEST(Conditions, EveryFrameOfALongHistoryGetsItsOwnAnswerWithOrWithoutTheLog) {
  Scene scene(R"(<Condition><AiSceneCondition ai_cls='1@4'/></Condition>
      <Condition op_type='2'><ValueCondition name='MicroDetectResult' value='1@1'/></Condition>)");
  // Drops the frame that the constructor cached, so that answers and expected values start at the
  // same index.
  scene.param.cacheNode->Clear();
  HitHistory expected;
  for (int i = 0; i < 150; ++i) {
    scene.frame.Scene(1, 0.9f, /*state=*/i % 3 == 0)->microDetectResult = i % 5;
    scene.Cache();
    // The first group holds when the state is 1, and the second negates that before it asks for a
    // detector value of at least 1. So frame 1 matches, frame 3 fails by its state and frame 5 by
    // its value of 0.
    expected.push_back(i % 3 != 0 && i % 5 != 0);
  }
  for (const int level : {0, 5}) {
    const LogCapture log(level);
    EXPECT_EQ(scene.Hits(), expected) << "at log level " << level;
  }
}

// The scene check fails first, yet the flash check must still report its own 0. Stopping at the
// first failure would give the same answer but lose that. Kinds without a condition are logged as
// 1.
TEST(Conditions, TheLogShowsEveryCheckEvenAfterOneFailed) {
  Scene scene("<Condition><AiSceneCondition/><FlashCondition flash_state='0'/></Condition>");
  LogCapture log;
  scene.Hits();
  EXPECT_THAT(
      log.Take(),
      testing::AllOf(testing::HasSubstr("IsConditionMatched[0] aiSceneMatch = 0, aiCSMatch = 1"),
                     testing::HasSubstr(
                         "laserMatch = 1, flashStateMatch = 0, tmpMatched = 0, matched = 0, ")));
}

}  // namespace
}  // namespace tamb::test
