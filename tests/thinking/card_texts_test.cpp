#include <gmock/gmock.h>

#include "support/thinking_frame.h"
#include "thinking/card_titles.h"
#include "thinking/greetings.h"
#include "thinking/thinking_node.h"
#include "xml/composition_condition.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

class CardTexts : public testing::Test, protected ThinkingFrame {
 protected:
  CardTexts() {
    config.lineSep = " ";
    config.lineBreak = "\n";
    config.sentenceEnd = ".";
    config.vlmEndFlag = {".", "!"};
    marks.mode = "mode";
    marks.cardSep = "|";
    marks.cotTitleVLMSEP = ": ";
    marks.immediateSep = ",";
    marks.immediateAnd = "and";
    marks.immediateConnector = " for ";
    names.maxSize = 3;
    names.prefix.valueList = {"Try"};
    AddEntry(names.abilityList, "night", "Off").use = 0;
    names.abilityList[0].tUse = 0;
    AddEntry(names.abilityList, "night", "Night");
    AddEntry(names.abilityList, "moon", "Moon").isStar = true;
    AddEntry(names.abilityList, "macro", "Macro").cardTitle = "Close";
    AddEntry(names.colorStyleList, "warm", "Warm");
    AddEntry(names.colorStyleList, "warm", "Amber");
    AddEntry(names.spotLightList, "glow", "Glow");
    AddEntry(names.previewCOTList, "unknown", "Never");
    AddEntry(names.previewCOTList, "enableHDR", "HDR");
    AddEntry(names.previewCOTList, "enableBokeh", "Bokeh", {"depth"});
    AddEntry(names.previewCOTList, "isBacklit", "Fill", {"faces"});
    AddEntry(config.cardDescribe.compositionList, "byName", "Thirds");
    AddEntry(config.cardDescribe.compositionList, "byTitle", "Golden");
  }

  _QRecommendNodeResult_& AddZoomCard(float zoom) {
    auto mode = std::make_shared<_QBaseInfo_>();
    mode->addBeilv = 1;
    AddCard("moon").abilityInfo = mode;
    cards.back()->targetUiZoom = zoom;
    return *cards.back();
  }

  void PrepareTitles() {
    _PrepareCardTitle(*this);
    _PreapareCOTTitle(*this);
  }

  _QThinkingImmediateParam_& names = config.immediate;
  _QCommonInfoParam_& marks = config.commonInfo;
  QPreviewCOTParam& preview = host->previewCOTParam;
};

TEST_F(CardTexts, TitlesAreMadeOfTheItemsNames) {
  preview.enableBokeh = preview.isBacklit = true;
  const struct {
    const char *mode, *style, *spotLight, *title;
    Texts lines;
    const char* cotTitle;
  } cases[] = {{"night", "warm", "", "Warm|Night", {"Warm", "Night"}, "Warm Night"},
               {"night", "warm", "glow", "Glow|Night", {"Glow", "Amber", "Night"}, "Warm Night"},
               {"night", "", "", "Night mode", {"Night"}, "Bokeh Night"},
               {"moon", "warm", "", "Moon", {"Warm", "Moon"}, "Moon"},
               {"macro", "warm", "", "Warm|Close", {"Warm", "Close"}, "Close"},
               {"other", "", "", "", {}, "Bokeh"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    _QRecommendNodeResult_& card = AddCard(c.mode, c.style);
    card.spotLightID = c.spotLight;
    PrepareTitles();
    EXPECT_EQ(card.title, c.title);
    EXPECT_EQ(card.cardDescribe, c.lines);
    EXPECT_EQ(card.cotTitle, c.cotTitle);
  }
}

TEST_F(CardTexts, TitlesCarryTheirMarkersAndTheCompositionAndAreKept) {
  marks.card = "card";
  marks.cardS = "[", marks.cardE = "]", marks.cardSS = "<", marks.cardSE = ">";
  marks.cotS = "{", marks.cotE = "}", marks.cotSS = "(", marks.cotSE = ")", marks.cotSep = "+";
  _QRecommendNodeResult_& card = AddZoomCard(2);
  card.compositionResult.hasBestROI = true;
  card.compositionResult.compositionName = "byName";
  card.compositionResult.title = "byTitle";
  PrepareTitles();
  card.abilityID = "night";
  PrepareTitles();
  EXPECT_EQ(card.title, "[<Moon>|<Thirds> card]");
  EXPECT_EQ(card.cotTitle, "{(Moon)+(Golden) card}");
  EXPECT_THAT(card.cardDescribe, ElementsAre("Moon", "Thirds"));

  _QRecommendNodeResult_& unnamed = AddCard("night");  // Its composition has no entry.
  unnamed.compositionResult.hasBestROI = true;
  PrepareTitles();
  EXPECT_EQ(unnamed.title, "[<Night mode>|<> card]");
  EXPECT_EQ(unnamed.cotTitle, "{(Night mode)+() card}");
  EXPECT_THAT(unnamed.cardDescribe, ElementsAre("Night"));
}

// Only the first feature in use that the preview has goes into it; noise reduction it always has.
TEST_F(CardTexts, ChainOfThoughtTitleNamesOneFeatureOfThePreview) {
  preview.enableBokeh = preview.isBacklit = true;
  names.previewCOTList.clear();
  AddEntry(names.previewCOTList, "enableBokeh", "Blur").use = 0;
  AddEntry(names.previewCOTList, "enableHDR", "HDR");
  AddEntry(names.previewCOTList, "denoise", "Clean");
  AddEntry(names.previewCOTList, "isBacklit", "Fill");
  _QRecommendNodeResult_& card = AddCard("night");
  PrepareTitles();
  EXPECT_EQ(card.cotTitle, "Clean Night");
}

TEST_F(CardTexts, FocalLengthComesFromTheLensThatServesTheZoom) {
  config.focalLength = {25, {"mm"}};
  lenses = {{23, 70, 999}, {1, 3}};
  const struct {
    float zoom;
    const char *targetMM, *label;
  } cases[] = {{5, "", "117mm"},  {3, "", "70mm"},     {1.5, "", "35mm"},
               {0.5, "", "13mm"}, {5, "120", "120mm"}, {1e30f, "", "2147483647mm"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    AddZoomCard(c.zoom).targetMM = c.targetMM;
    PrepareTitles();
    EXPECT_EQ(cards.back()->title, " Moon");
    EXPECT_THAT(cards.back()->cardDescribe, ElementsAre(c.label, "Moon"));
    EXPECT_EQ(cards.back()->cotTitle, std::string(c.label) + " Moon");
  }
  AddZoomCard(-1);  // The item gives no zoom, and no length.
  PrepareTitles();
  EXPECT_THAT(cards.back()->cardDescribe, ElementsAre("Moon"));
  EXPECT_EQ(cards.back()->cotTitle, "Moon");
  bTeleconverter = true;
  AddZoomCard(5);
  PrepareTitles();
  EXPECT_THAT(cards.back()->cardDescribe, ElementsAre("Moon"));
  EXPECT_EQ(cards.back()->cotTitle, "Moon");
}

TEST_F(CardTexts, EffectiveGreetingListsThePreviewsFeatures) {
  marks.immediateS = "[", marks.immediateE = "]", marks.immediateSS = "<", marks.immediateSE = ">";
  EXPECT_EQ(_PreapareEffectiveGreetings(*this, true), "Try].");
  preview.enableHDR = preview.enableBokeh = preview.isBacklit = true;
  const struct {
    int maxSize, prefixFirst;
    bool hasAnswers;
    const char* text;
  } cases[] = {{3, 1, true, "Try [<HDR>,<Bokeh> and <Fill>] for depth."},
               {4, 1, false, "Try [<HDR>,<Bokeh>,<Fill>]."},
               {2, 0, false, "[<HDR>,<Bokeh>] Try."},
               {1, 2, true, "<HDR>]."},
               {0, 0, true, ""}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    names.maxSize = c.maxSize;
    marks.immediatePrefixFrist = c.prefixFirst;
    EXPECT_EQ(_PreapareEffectiveGreetings(*this, c.hasAnswers), c.text);
  }
}

TEST_F(CardTexts, ImmediateGreetingNamesOnlyEffectiveOrPickedCards) {
  preview.enableBokeh = true;
  AddCard("night", "warm").effective = true;
  AddCard("other", "warm").effective = true;
  AddCard("night", "warm");
  AddCard("macro");
  pickedIndex = 3;
  _PreapareImmediateGreetings(*this);
  EXPECT_EQ(cards[0]->immediateGreetings, "");

  pickedIndex = -1;
  _PreapareImmediateGreetings(*this);
  Texts greetings;
  for (const auto& card : cards) greetings.push_back(card->immediateGreetings);
  EXPECT_THAT(greetings,
              ElementsAre("Try Night mode.", "Try Warm,Bokeh.", "Try Bokeh.", "Try Close."));
}

TEST_F(CardTexts, RecommendGreetingJoinsTitlesAndAnswers) {
  config.recommend.prefix.valueList = {"Look"};
  config.recommend.templateData = "step back";
  const _QCompositionBoxConidtion_ classic;
  const struct {
    int type;
    Texts answers;
    int composed;
    const char* text;
  } cases[] = {{2, {"hi"}, 0, "Look"},
               {2, {"hi", "a cat"}, 0, "Look\nA: a cat.step back"},
               {2, {"hi", "a cat!", "go low"}, 1, "Look\nA: a cat!\nB: go low"},
               {2, {"hi", "", "go low"}, -1, "Look\n"},
               {2, {"hi", "a cat", ""}, 1, "Look\nA: a cat."},
               {1, {"hi", "a cat", "go low"}, 0, "Look\nA: a cat."}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    cards.clear();
    AddCard("a").cotTitle = "A";
    AddCard("b").cotTitle = "B";
    cards[0]->greeting = "kept";
    if (c.composed >= 0) cards[c.composed]->compositionBoxConidtion = &classic;
    config.dynamicPromptParam.useDynamicType = c.type;
    PrepareRecommendGreetings(*this, c.answers);
    EXPECT_EQ(cards[0]->greeting, "kept");
    EXPECT_EQ(cards[1]->greeting, c.text);
  }
}

TEST_F(CardTexts, TextsAreWrittenOnEnteringAState) {
  config.unstableDescribe = "hold still";
  config.recognizing = {"looking"};
  config.recognizingDescribe = "one moment";
  _QRecommendNodeResult_& card = AddCard("night");
  ThinkingNode node({}, false);
  const auto frameIn = [&](AgentState state) {
    lastAgentState = std::exchange(agentState, state);
    node.Process(*this);
    return node.GetThinking() + "/" + node.GetDescribe();
  };
  EXPECT_EQ(frameIn(AgentState::kUnstable), "/hold still");
  EXPECT_EQ(frameIn(AgentState::kRecognizing), "looking/one moment");
  config.recognizingDescribe = "changed";
  EXPECT_EQ(frameIn(AgentState::kRecognizing), "looking/one moment");
  EXPECT_EQ(card.title, "");

  EXPECT_EQ(frameIn(AgentState::kRecommended), "DoNotShowThinking/");
  EXPECT_EQ(card.title, "Night mode");
  EXPECT_EQ(node.GetEffectiveGreetings(), "Try.");
  EXPECT_EQ(card.immediateGreetings, "");
  frameIn(AgentState::kRecommended);
  EXPECT_EQ(card.immediateGreetings, "Try.");

  preview.enableHDR = true;
  current_interaction_turn = 1;
  frameIn(AgentState::kRecommended);
  EXPECT_EQ(node.GetEffectiveGreetings(), "Try HDR.");
}

}  // namespace
}  // namespace tamb::test
