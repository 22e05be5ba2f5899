#include "thinking/answers.h"

#include <gmock/gmock.h>

#include "support/thinking_frame.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

TEST(Answers, EightPartsAreCutAndTrimmed) {
  _QThinkingParam_ config;
  config.splitTag = "##";
  config.splitCount = 7;
  config.vlmEndFlag = {"。", "!"};
  EXPECT_THAT(_VLMQueryPostProcess2("a。  ##b。。##c!。##d。!## e ! ####g\t###\xFF%n", config),
              Optional(ElementsAre("a", "b。", "c", "d。", " e ", "", "g\t", "#\xFF%n")));

  for (const char* malformed : {"", "a##b##c", "1##2##3##4##5##6##7##8##9"})
    EXPECT_EQ(_VLMQueryPostProcess2(malformed, config), std::nullopt) << malformed;
  config.splitCount = 2;
  EXPECT_THAT(_VLMQueryPostProcess2("a##b##c", config), Optional(IsEmpty()));
}

TEST(Answers, APresetNeedsItsNameAndADescription) {
  _QThinkingParam_ config;
  config.kpxPresets = {{"Dusk", {1, 2}}, {"Plain", {3}}};
  const struct {
    const char *lineBreak, *fallback, *answer, *description;
    std::vector<float> values;
  } cases[] = {{"\n", "Plain\nas it is", "Dusk\na\nb c", "a\nb c", {1, 2}},
               {"\n", "Plain\nas it is", "Dusk\nfour", "as it is", {3}},
               {"\n", "Plain\nas it is", "Dawn\nsoft light", "as it is", {3}},
               {"\n", "Gone\nas it is", "Dusk", "as it is", {}},
               {"\n", "as it is", "Dusk\nfour", "as it is", {}},
               {"", "Plain\nas it is", "Dusk\nsoft light", "Plain\nas it is", {}}};
  for (const auto& c : cases) {
    config.lineBreak = c.lineBreak;
    config.kpxFallBackOut = c.fallback;
    const PresetAnswer preset = ParsePresetAnswer(c.answer, config);
    EXPECT_EQ(preset.description, c.description) << c.answer;
    EXPECT_EQ(preset.values, c.values) << c.answer;
  }
}

TEST(Answers, FollowUpFallbackNamesTheModeOrElseTheColourStyle) {
  ThinkingFrame frame;
  _QThinkingImmediateParam_& names = frame.config.immediate;
  frame.config.lineSep = " ";
  frame.config.commonInfo.immediateConnector = "for ";
  names.prefix.valueList = {"Try"};
  AddEntry(names.abilityList, "night", "Night", {"less noise"}).use = 0;
  AddEntry(names.abilityList, "moon", "Moon").tUse = 0;
  AddEntry(names.colorStyleList, "warm", "Warm");
  frame.AddCard("night", "warm");
  frame.AddCard("moon", "warm");
  for (const char* expected : {"Try Night for less noise", "Try Warm", "Try"}) {
    ++frame.pickedIndex;
    EXPECT_EQ(_FallbackAnswerPostProcessFollowUpTurn(frame), expected)
        << "picked " << frame.pickedIndex;
  }
}

}  // namespace
}  // namespace tamb::test
