/*
 * Runs the mode, colour style and spot light nodes on cached frames and compares the keys that
 * they recommend. A RecommenderStep turns XML into param and caches its frame on request; Process
 * reads param and leaves the result in the node, where the getters find it until a later Process
 * or Reset. Preferences adds a heat history, with which the style node reorders its matches and
 * may add styles that did not match.
 */
#include <gmock/gmock.h>

#include "ability/color_style_node.h"
#include "ability/mode_scene_node.h"
#include "ability/spot_light_node.h"
#include "support/recommender_step.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

TEST(Recommenders, OrderByPriorityThenByFramesHit) {
  RecommenderStep step(SpotLights("<SpotLight key_id='brief' priority='2'>" + WhenScene(2) +
                                  "</SpotLight>" + "<SpotLight key_id='steady' priority='2'>" +
                                  WhenScene(1) + "</SpotLight>" +
                                  "<SpotLight key_id='urgent' priority='1'>" + WhenScene(2) +
                                  "</SpotLight>" + "<SpotLight key_id='absent'>" + WhenScene(3) +
                                  "</SpotLight>" + "<SpotLight key_id='closed' use='3'/>"));
  SpotLightNode node;
  node.Process(&step.param);
  EXPECT_EQ(KeysOf(node.GetRecommendSpotLightList()), Texts{}) << "no frame is cached yet";

  // Scenes accumulate in the frame, so the later five frames show scene 1 as well as 2. "steady"
  // is hit by 8 frames and "brief" by 5, which decides between equal priorities. "urgent" also has
  // 5 but comes first by priority 1. "closed" has no condition to fail and is still left out,
  // because of its use.
  step.frame.Scene(1, 1);
  step.Cache(3);
  step.frame.Scene(2, 1);
  step.Cache(5);
  node.Process(&step.param);
  EXPECT_EQ(KeysOf(node.GetRecommendSpotLightList()), (Texts{"urgent", "steady", "brief"}));
}

// Both items match all three cached frames, which is enough for a threshold of 1 but not for 5.
// "strict" fails by its first rule although the second would pass, and "lenient" passes although
// its second would fail. A style with no rule of its own, in a section that gives none, is not
// recommended.
TEST(Recommenders, TheFirstOfAnItemsOwnSmoothingRulesDecides) {
  const auto item = [](const std::string& key, const std::string& first,
                       const std::string& second) {
    const std::string rule = "<SmoothCondition w_size='9' s_type='2' priority=";
    return "<SpotLight key_id='" + key + "'><SelfSmooth>" + rule + "'1' s_th='" + first + "@1'/>" +
           rule + "'2' s_th='" + second + "@1'/></SelfSmooth></SpotLight>";
  };
  RecommenderStep step(SpotLights(item("strict", "5", "1") + item("lenient", "1", "5")) +
                       "<ColorStyleConfig><ColorStyle key_id='no rule'/></ColorStyleConfig>");
  step.Cache(3);
  SpotLightNode spotLights;
  ColorStyleNode styles;
  spotLights.Process(&step.param);
  styles.Process(&step.param);
  EXPECT_EQ(KeysOf(spotLights.GetRecommendSpotLightList()), Texts{"lenient"});
  EXPECT_EQ(KeysOf(styles.GetRecommendColorStyleList()), Texts{});
}

TEST(Recommenders, SwitchedOffOnlyTheDefaultModeRemains) {
  RecommenderStep step(Modes("<Ability key_id='a'/><Ability key_id='default' use='3'/>") +
                       ColorStyles("<ColorStyle/>") + SpotLights("<SpotLight/>"));
  step.Cache();
  step.param.enable = false;
  ModeSceneNode modes;
  ColorStyleNode styles;
  SpotLightNode spotLights;
  // The cast gives both elements one type, without which the list could not be deduced. Results
  // are compared after both rounds, so they show the state that the disabled param leaves behind.
  for (const auto* param : {static_cast<_QAbilityNodeProcessParam_*>(nullptr), &step.param}) {
    modes.Process(param);
    styles.Process(param);
    spotLights.Process(param);
  }
  EXPECT_EQ(KeysOf(modes.GetRecommendAbilityList()), Texts{"default"});
  EXPECT_EQ(KeysOf(styles.GetRecommendColorStyleList()), Texts{});
  EXPECT_EQ(KeysOf(spotLights.GetRecommendSpotLightList()), Texts{});
}

TEST(ModeSceneNode, KeepsItsResultForTheCycleAndItsTopModeBeyond) {
  RecommenderStep step(
      Modes("<Ability key_id='night'>" + WhenScene(9) + "</Ability><Ability use='3'/>"));
  step.frame.Scene(9, 1);
  step.Cache();
  ModeSceneNode node;
  EXPECT_EQ(node.GetTopKeyId(), "default");
  node.Process(&step.param);

  // With the cache empty a new evaluation could not find "night", so its presence below proves
  // that the second Process kept the earlier result.
  step.param.cacheNode->Clear();
  node.Process(&step.param);
  EXPECT_EQ(KeysOf(node.GetRecommendAbilityList()), Texts{"night"});

  // Reset lets Process evaluate again, and without frames the default is all that remains. The top
  // key outlives both steps: "default" does not replace "night".
  node.Reset();
  node.Process(&step.param);
  EXPECT_EQ(KeysOf(node.GetRecommendAbilityList()), Texts{"default"});
  EXPECT_EQ(node.GetTopKeyId(), "night");
}

// Styles 1 and 2 match. The user likes style 3, and style 2 for food.
struct Preferences : RecommenderStep {
  explicit Preferences(const std::string& prune = "hard_max='9'")
      : RecommenderStep(ColorStyles(R"(<ColorStyle key_id='1'/><ColorStyle key_id='2'/>
                                       <ColorStyle key_id='3' use='3'/>)") +
                        "<Echo><Prune " + prune + "/><PositiveCount threshold='2'/></Echo>" +
                        R"(<Thinking><CardDescribe>
                 <ColorStyle key_id='1' key_name='warm'/><ColorStyle key_id='2' key_name='rich'/>
                 <ColorStyle key_id='3' key_name='mono'/><ColorStyle key_id='4' key_name='gone'/>
               </CardDescribe></Thinking>)") {
    // The first cached frame holds scenes 4 and 5, the second 4, 5 and 9. The difference shows
    // which frame the ranking uses.
    frame.Scene(4, 1).Scene(5, 1);
    Cache();
    frame.Scene(9, 1);
    Cache();
    param.runEcho = true;
    // Members are initialised before this body runs, so history is ready although it is declared
    // further down. The pointer refers to this object's own text, which makes copies of a
    // Preferences unusable.
    param.echoHeatState = history.c_str();
  }

  Texts Recommend() {
    node.Process(&param);
    return KeysOf(node.GetRecommendColorStyleList());
  }

  const std::string history = HeatStateText(
      R"({"H_global": {"warm": 0.1, "rich": 0.1, "mono": 0.5, "gone": 0.4, "strange": 0.3},)"
      R"( "H_scene": {"美食": {"rich": 0.5}, "夜景": {"warm": 1}},)"
      R"( "positive_count": {"mono": 2, "rich": 1}})");
  ColorStyleNode node;
};

TEST(ColorStyleNode, RanksByPreferenceInTheOldestFramesScene) {
  Preferences user;
  // Scores: rich 0.568, warm 0.433, mono 0.1375, gone 0.11, strange 0.0825.
  EXPECT_EQ(user.Recommend(), (Texts{"2", "1", "3"}));
  // The names list the whole ranking, while the keys above list less: "gone" has a card but no
  // configured style, and "strange" has no card. "mono" becomes key 3 even though that style did
  // not match.
  EXPECT_EQ(user.node.GetEchoResultNames(), (Texts{"rich", "warm", "mono", "gone", "strange"}));
  EXPECT_THAT(user.node.GetHitSceneTypeIndices(), testing::ElementsAre(4, 5));
  // The feedback for "mono" reaches the threshold of 2, and the 1 for "rich" does not.
  EXPECT_TRUE(user.node.IsFromEcho("3"));
  EXPECT_FALSE(user.node.IsFromEcho("2"));

  user.node.Reset();
  EXPECT_FALSE(user.node.IsFromEcho("3"));
  EXPECT_TRUE(user.node.GetEchoResultNames().empty());
  EXPECT_TRUE(user.node.GetHitSceneTypeIndices().empty());
}

// Each user lacks one thing that ranking needs: the switch, the history, a readable history or a
// usable hard_max. The matches must then come out as if there were no ranking.
TEST(ColorStyleNode, KeepsTheMatchedOrderWhenItCannotRank) {
  Preferences off, noHistory, badHistory, badTuning("hard_max='-1'");
  off.param.runEcho = false;
  noHistory.param.echoHeatState = nullptr;
  badHistory.param.echoHeatState = "[]";
  LogCapture log(1);
  // The first element names std::pair and so fixes the type for the rest. The users go in by
  // pointer, since a copy would keep pointing into its source.
  for (const auto& [user, name] : {std::pair{&off, "off"},
                                   {&noHistory, "no history"},
                                   {&badHistory, "bad history"},
                                   {&badTuning, "bad tuning"}})
    EXPECT_EQ(user->Recommend(), (Texts{"1", "2"})) << name;
  EXPECT_THAT(log.Take(), testing::HasSubstr("eng.decide failed"));
}

// Here the ranking itself succeeds, so there is no return to the matched order: without cards no
// name leads to a key, and the list is empty.
TEST(ColorStyleNode, DropsRankedNamesThatItCannotTieToAKey) {
  Preferences user;
  user.param.cardDescribe = nullptr;
  EXPECT_EQ(user.Recommend(), Texts{});
}

}  // namespace
}  // namespace tamb::test
