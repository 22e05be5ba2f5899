#include "thinking/prompts.h"

#include <gtest/gtest.h>

#include "support/config.h"
#include "support/sandbox.h"
#include "support/thinking_frame.h"
#include "thinking/prompt_pieces.h"
#include "xml/composition_condition.h"

namespace tamb::test {
namespace {

class Prompts : public testing::Test, protected ThinkingFrame {
 protected:
  Prompts() {
    config.lineSep = "/";
    config.commonInfo.mode = " mode";
    AddEntry(config.immediate.colorStyleList, "0", "Natural").use = 0;
    AddEntry(config.immediate.colorStyleList, "warm", "Warm");
    AddEntry(config.immediate.abilityList, "night", "Night");
    AddEntry(config.immediate.abilityList, "moon", "Moon").isStar = true;
    prompt.defaultColorStyle = "0";
    prompt.defaultCompositionName = "Centred";
    prompt.ability2Prompt = {{{"night", "at night"}, {"tool_03_2", "portrait"}}, "auto"};
    prompt.colorStyle2Prompt = {{{"warm", "warm tones"}}, "plain"};
    prompt.connectorStr = "+";
  }

  static void Compose(_QRecommendNodeResult_& card) {
    card.compositionResult.hasBestROI = true;
    card.compositionResult.title = "Thirds";
    card.compositionResult.compositionName = "thirds";
  }

  _QDynamicPromptParam_& prompt = config.dynamicPromptParam;
};

TEST_F(Prompts, ReplaceAllMakesOnePassAndSkipsEmptyValues) {
  std::string text = "<a> and <a><b>";
  ReplaceAll(text, "<a>", "[<a>]");
  ReplaceAll(text, "<b>", "");
  ReplaceAll(text, "", "x");
  EXPECT_EQ(text, "[<a>] and [<a>]<b>");
}

TEST_F(Prompts, ParadigmIsDrawnByWeight) {
  const std::vector<_QParadigm_> paradigms = {{"a", 1}, {"b", 0}, {"c", 3}};
  EXPECT_EQ(PickParadigm(paradigms, 0.25f), "a");
  EXPECT_EQ(PickParadigm(paradigms, 0.26f), "c");
  EXPECT_EQ(PickParadigm({{"a", -1}, {"b", 0}}, 0.9f), "a");
}

TEST_F(Prompts, Type2FillsTheParadigmAndTheKnownFacts) {
  prompt.promptTemplate2 = "<paradigm>: <festival> <season> <time_period> <city> <season>";
  const KnownInfo info{"春节", "冬", "夜晚", "%s<city>"};
  EXPECT_EQ(_DynamicPrompt2Process(prompt, info), "<paradigm>: 春节 冬 夜晚 %s<city> 冬");
  prompt.paradigms = {{"poem in <season>", 2}};
  EXPECT_EQ(_DynamicPrompt2Process(prompt, info), "poem in 冬: 春节 冬 夜晚 %s<city> 冬");
}

TEST_F(Prompts, Types0And1FillTheirOwnTemplatesInDeviceTime) {
  const ScopedProperty zone("TZ", "EAST-8");
  hostTimeStamp = 1'748'721'600'000'000;  // 20:00 UTC on 31 May, so 04:00 on 1 June.
  prompt.promptTemplate = "$s $d $t $1 $2 X";
  prompt.promptTemplate1 = "X $2 $1 $t $d $s";
  prompt.season = {{{{3, 6}, "spring"}, {{6, 9}, "summer"}}, "winter", "$s"};
  prompt.dayTime = {{{{4, 5}, "dawn"}}, "day", "$d"};
  prompt.aiSceneTag.replace = "$t";
  prompt.aiSceneTag.nameDefault = "scene";
  prompt.firstReplace = "$1";
  prompt.secondReplace = "$2";
  prompt.replacePairs = {{"X", "Y"}, {"Y", "Z"}};
  prompt.replacePairs1 = {{"X", "W"}};

  EXPECT_EQ(_DynamicPrompt0Process(*this), "summer dawn scene NaturalCentred Centred Z");
  EXPECT_EQ(_DynamicPrompt1Process(*this), "W auto+plain auto+plain scene dawn summer");

  prompt.season.useType = 2;
  prompt.dayTime.useType = prompt.aiSceneTag.useType = prompt.firstUseType = 0;
  EXPECT_EQ(_DynamicPrompt1Process(*this), "W $2 $1 $t $d winter");
}

TEST_F(Prompts, SceneTagsFollowTheLabelsAcrossAllThreeClassifiers) {
  int32_t two = 2, one = 1, sceneTypes[] = {1, 0}, present = 1;
  float sceneConfs[] = {0.5f, 0.99f}, hdrConf = 0.4f, awbConf = 0.9f;
  const QAiSceneResult scene{1,    nullptr,  nullptr,  &two, sceneConfs, sceneTypes,
                             &one, &hdrConf, &present, &one, &awbConf,   &present};
  _QAiSceneTagParam_ tags{{-1, 4, 3, 1, 2, 0},
                          {0, 0, 0.5f, 0.5f, 0.5f, 0.5f},
                          {"below", "beyond", "lamp", "absent", "faint", "sky"},
                          "none",
                          "",
                          "&",
                          5};
  tags.sortedByConf = 1;
  const LogCapture log;
  EXPECT_EQ(SceneTagPiece(tags, scene), "lamp&sky");
  tags.maxNum = 1;
  EXPECT_EQ(SceneTagPiece(tags, scene), "lamp");
  QAiSceneResult noTimes = scene;
  noTimes.aiSceneTimes = 0;
  EXPECT_EQ(SceneTagPiece(tags, noTimes), "none");
  tags.names.pop_back();
  EXPECT_EQ(SceneTagPiece(tags, scene), "none");
}

// A tag read without a count names no class, so its default stands for the scene.
TEST_F(Prompts, SceneTagWithoutACountGivesItsDefaultName) {
  host.Scene(2, 0.9f);
  const auto promptOf = [&](const std::string& count) {
    const std::string tag = "<AiSceneTag default='a scene' replace='[scene]' " + count +
                            "><Label value='2'/><Conf value='0.5'/><Name value='a lamp'/>"
                            "</AiSceneTag>";
    config = LoadConfig("<Thinking><DynamicPrompt use='0'><Template value='In [scene].'/>" + tag +
                        "</DynamicPrompt></Thinking>")
                 ->thinkingParam;
    return _DynamicPrompt0Process(*this);
  };
  const LogCapture log;
  EXPECT_EQ(promptOf(""), "In a scene.");
  EXPECT_EQ(promptOf("max_num='1'"), "In a lamp.");
}

TEST_F(Prompts, FirstPieceNamesTheFirstCard) {
  prompt.addCSAbility = {"night"};
  prompt.addCompositionAbility = {"moon"};
  const struct {
    const char *mode, *style;
    bool composed;
    int language;
    const char *type0, *type1;
  } cases[] = {{"night", "warm", true, 0, "Warm/NightThirds", "at night+warm tones"},
               {"night", "0", false, 0, "Night modeCentred", "at night+plain"},
               {"moon", "warm", true, 0, "MoonThirds", "auto+Thirds"},
               {"other", "warm", false, 1, "WarmCentred", "auto+plain"},
               {"other", "", false, 0, "NaturalCentred", "auto"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    cards.clear();
    AddCard(c.mode, c.style);
    if (c.composed) Compose(*cards[0]);
    config.languageType = c.language;
    EXPECT_EQ(FirstPiece0(config, cards), c.type0);
    EXPECT_EQ(FirstPiece1(config, cards), c.type1);
  }
}

TEST_F(Prompts, SecondPieceIsTheFirstClassicComposition) {
  _QCompositionBoxConidtion_ classic, creative;
  creative.compositionType = kCreativeComposition;
  AddCard("a").compositionBoxConidtion = &creative;
  cards[0]->compositionResult.title = "Tilted";
  EXPECT_EQ(SecondPiece0(prompt, cards), "Centred");
  Compose(AddCard("b"));
  cards[1]->compositionBoxConidtion = &classic;
  EXPECT_EQ(SecondPiece0(prompt, cards), "Thirds");
}

TEST_F(Prompts, FollowUpDescribesThePickedCard) {
  config.secondTurnPrompt = "<city>:<card>";
  prompt.compositionPrefixMap = {{{"人像", "thirds"}, "人像三分"},
                                 {{"非人像", "thirds"}, "风景三分"}};
  const struct {
    const char *mode, *style, *spotLight;
    bool composed;
    const char* text;
  } cases[] = {{"tool_03_2", "", "默认", true, "人像三分"},
               {"tool_03_2", "warm", "心形", true, "人像三分-心形光斑-warm tones"},
               {"night", "", "心形", true, "风景三分"},
               {"night", "warm", "默认", false, "at night-默认光斑-warm tones"},
               {"other", "other", "", false, "默认模式"}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    pickedIndex = static_cast<int32_t>(cards.size());
    AddCard(c.mode, c.style).spotLightName = c.spotLight;
    if (c.composed) Compose(*cards.back());
    EXPECT_EQ(_DynamicPromptFollowUpTurnProcess(*this, {}), std::string("未知:") + c.text);
  }
  for (const int32_t outside : {-1, 5, INT32_MAX}) {
    pickedIndex = outside;
    EXPECT_EQ(_DynamicPromptFollowUpTurnProcess(*this, {}), "未知:默认模式")
        << "picked " << outside;
  }
}

}  // namespace
}  // namespace tamb::test
