// No planner gives a card a box condition, so these cards are made by hand.

#include "flow/output_regions.h"

#include "flow/flow_rig.h"
#include "xml/composition_condition.h"

namespace tamb::test {
namespace {

// Checks which image regions a set of cards asks to have classified and composed, and which place
// in those lists each card gets back. A test fills the list through Add, then Request runs
// RequestCardRegions, which returns JSON and writes indexes and send counts into the cards. The
// counts carry over between calls, so repeated Requests in one test are successive requests and
// their order matters.
struct Regions : testing::Test {
  Regions() { creative.compositionType = kCreativeComposition; }

  _QRecommendNodeResult_& Add(const _QCompositionBoxConidtion_* condition, RectF box) {
    // The list holds a pointer to a card on the heap, so the returned reference stays valid when
    // later calls grow the list.
    _QRecommendNodeResult_& card = *cards.emplace_back(std::make_shared<_QRecommendNodeResult_>());
    card.compositionBoxConidtion = condition;
    card.compositionResult.compositionBox = box;
    return card;
  }

  std::string Request(int32_t orientation = 0) {
    Json::Value composition;
    hasComposition = RequestCardRegions(cards, param, orientation, composition);
    return TextOf(composition);
  }

  _QCompositionBoxConidtion_ classic, creative;
  _QCompositionAIParam_ param;
  CardList cards;
  bool hasComposition = false;
};

// The classic card is classified on the whole image but composed on its own box. The last two
// boxes differ by 0.00005 in one edge, so they share one entry and index 1.
TEST_F(Regions, AreListedOnceInTheSensorsOrientationAndCardsKeepTheirPlaces) {
  Add(nullptr, {0, 0, 0.5f, 0.5f});
  Add(&classic, {0.5f, 0.5f, 1, 1});
  Add(&creative, {0.125f, 0.25f, 0.5f, 0.75f});
  Add(&creative, {0.125f, 0.25f, 0.50005f, 0.75f});

  // Turned back by 90 degrees, (l, t, r, b) is (t, 1 - r, b, 1 - l); written as l, r, t, b.
  EXPECT_EQ(Request(90),
            R"({"AiCSDetectROI":[[0.0,1.0,0.0,1.0],[0.25,0.75,0.5,0.875]],)"
            R"("AiSceneDetectROI":[[0.0,1.0,0.0,1.0],[0.25,0.75,0.5,0.875]],)"
            R"("RunCompositionROI":[[0.5,1.0,0.0,0.5],[0.25,0.75,0.5,0.875],[0,1,0,1]]})");
  EXPECT_TRUE(hasComposition);
  const int classified[] = {-1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cards[i]->aiSceneResultIndex, classified[i]) << i;
    EXPECT_EQ(cards[i]->aiCSResultIndex, classified[i]) << i;
    EXPECT_EQ(cards[i]->compositionResult.compositionIndex, classified[i]) << i;
  }
}

// A limit of 2 ends the list after two sends with kGreaterEqual, but after three with kGreater,
// since the count must pass 2.
TEST_F(Regions, EachListStopsAtItsOwnLimit) {
  param.aiCSTime = {2, kGreaterEqual};
  param.aiCompositionTime = {2, kGreater};
  const auto& card = Add(&classic, kWholeImage);
  const std::string composed = R"("RunCompositionROI":[[0.0,1.0,0.0,1.0],[0,1,0,1]]})";

  EXPECT_THAT(Request(), HasSubstr("AiSceneDetectROI"));
  EXPECT_EQ(Request(), R"({"AiCSDetectROI":[[0.0,1.0,0.0,1.0]],)" + composed);
  EXPECT_EQ(Request(), "{" + composed);
  EXPECT_EQ(Request(), R"({"RunCompositionROI":[[0,1,0,1]]})");
  EXPECT_FALSE(hasComposition);
  EXPECT_EQ(card.aiSceneSendCount, 1);
  EXPECT_EQ(card.aiCSSendCount, 2);
  EXPECT_EQ(card.compositionResult.compositionSendCount, 3);
}

TEST_F(Regions, AStoppedCardIsCountedUpToTheCapWhileAnotherIsLive) {
  param.aiSceneTime = {5, kGreaterEqual};
  auto& stopped = Add(&creative, {0, 0, 0.5f, 0.5f});
  // Past the limit of 5 and one below the cap: the first request brings the count to 10000 and the
  // second must leave it there.
  stopped.aiSceneSendCount = 9999;
  Add(&classic, kWholeImage);
  for (int i = 0; i < 2; ++i) {
    EXPECT_THAT(Request(), HasSubstr(R"("AiSceneDetectROI":[[0.0,1.0,0.0,1.0]],)"))
        << "request " << i;
    EXPECT_EQ(stopped.aiSceneSendCount, 10000) << "request " << i;
  }
  EXPECT_EQ(stopped.aiSceneResultIndex, -1);
}

}  // namespace
}  // namespace tamb::test
