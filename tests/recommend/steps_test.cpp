/*
 * Drives a recommendation cycle frame by frame and checks which step each frame reports, when the
 * result lists fill and what ends up on the cards. Cycle supplies the nodes, parameters and cards;
 * a test changes its configuration, frame or nodes, calls Step, and then reads the cards as text
 * through Combine or Supplement. ComposingCycle adds a composition node, which makes the cycle
 * wait for salient objects.
 */
#include <gmock/gmock.h>

#include "composition/composition_node.h"
#include "recommend/cycle.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

const std::string kItems = Modes("<Ability/>") +
                           ColorStyles("<ColorStyle key_id='c' supportAbility='default'/>") +
                           SpotLights("<SpotLight key_id='s'/>");

struct ComposingCycle : Cycle {
  ComposingCycle()
      : Cycle(kItems + R"(<CompositionConfig>
          <SODParam><SaliencyParam name='thing'/></SODParam></CompositionConfig>)") {
    nodes.compositionNode = std::make_shared<CompositionNode>(&composition);
  }

  // Built after the Cycle base, whose param and node it points into, and before the constructor
  // body, which hands its address to the node.
  _QCompositionNodeInitParam_ composition{param.cacheNode.get(), &param.xmlNode->compositionParam,
                                          &node};
};

TEST(Steps, OneNodeRunsPerFrameAndTheCardsAreBuiltOnce) {
  Cycle cycle(kItems);
  const auto listsFilled = [&] {
    return std::to_string(cycle.nodes.colorStyleNode->GetRecommendColorStyleList().size()) +
           std::to_string(cycle.nodes.spotLightNode->GetRecommendSpotLightList().size()) +
           std::to_string(cycle.nodes.modeSceneNode->GetRecommendAbilityList().size());
  };
  // The step that a frame reports, then the sizes of the style, spotlight and ability lists after
  // it. Frame 1 reports 2 and leaves "100": one style, the other lists still empty.
  const std::pair<int, const char*> expected[] = {{4, "000"}, {2, "100"}, {7, "110"},
                                                  {1, "111"}, {6, "111"}, {6, "111"}};
  for (size_t frame = 0; frame < std::size(expected); ++frame) {
    EXPECT_EQ(cycle.Step(), expected[frame].first) << "frame " << frame;
    EXPECT_EQ(listsFilled(), expected[frame].second) << "frame " << frame;
  }

  ASSERT_EQ(cycle.Combine(), Texts{"default/c/s"});
  cycle.cards[0]->title = "kept";
  // A rebuilt card would lose the changed title.
  cycle.Combine();
  EXPECT_EQ(cycle.cards.at(0)->title, "kept");
  EXPECT_EQ(cycle.Step(), 0);

  cycle.node.bBirdDetected_ = cycle.node.bRecommendAIGC_ = true;
  cycle.node.Reset();
  EXPECT_EQ(cycle.node.GetProcessStep(), 10001);
  EXPECT_TRUE(cycle.cards.empty());
  EXPECT_FALSE(cycle.node.bBirdDetected_ || cycle.node.bRecommendAIGC_);
}

TEST(Steps, CompositionWaitsForSalientObjectsAndEndsUpOnTheCard) {
  ComposingCycle cycle;
  EXPECT_EQ(cycle.Step(), 10001);
  EXPECT_EQ(cycle.Step(), 10001);
  cycle.frame.Salient({400, 400, 700, 700});
  EXPECT_EQ(cycle.Step(), 4);
  EXPECT_EQ(cycle.Supplement(), Texts{"default/c/s/thing"});
}

TEST(Steps, ATeleconverterSkipsTheComposition) {
  ComposingCycle cycle;
  // This frame still waits, as in the test above; the next gets past without any salient object.
  cycle.Step();
  cycle.frame->bTeleconverter = true;
  EXPECT_EQ(cycle.Step(), 4);
}

TEST(Steps, SwitchedOffNoRecommenderRuns) {
  Cycle cycle(kItems);
  cycle.steps.recommend = false;
  EXPECT_EQ(cycle.Step(), 6);
  EXPECT_EQ(cycle.Supplement(), Texts{});
}

TEST(Steps, AMissingNodeIsNamedAndLeavesTheCardsAlone) {
  Cycle cycle(kItems);
  cycle.nodes.spotLightNode = nullptr;
  LogCapture log(2);
  EXPECT_EQ(cycle.Step(), 6);
  EXPECT_EQ(cycle.Supplement(), Texts{});
  cycle.node.PostProcess(nullptr);
  EXPECT_THAT(log.Take(), testing::HasSubstr("RecommendNode param_->spotLightNode is nullptr!"));
}

}  // namespace
}  // namespace tamb::test
