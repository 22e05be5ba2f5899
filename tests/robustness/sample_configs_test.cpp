// The sample configurations are where integrators start: each shows all that the reader knows.

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "orko_tamb_agent.h"
#include "support/sandbox.h"
#include "support/thinking_frame.h"
#include "thinking/prompts.h"
#include "utils/keys.h"
#include "xml/xml_node.h"

namespace tamb::test {
namespace {

// What the readers log when a section, an element or an attribute's element is not there.
constexpr const char* kMissing[] = {"Xml has no node of", "has no key of",
                                    "No suck node of",    "No such node of",
                                    "No key of",          "not found",
                                    "has no Labels node", "has no SceneLevelPriority node",
                                    "no <presets> node",  "no <KPXConfig> node"};

std::string LinesOfMissingParts(const std::string& log) {
  std::istringstream lines(log);
  std::string missing;
  for (std::string line; std::getline(lines, line);) {
    for (const char* mark : kMissing)
      if (line.find(mark) != line.npos) missing += line + "\n";
  }
  return missing;
}

TEST(SampleConfigurations, LackNothingThatTheReaderKnows) {
  for (const char* name : {"TambAgentConfig.xml", "TambAgentConfig_en.xml"}) {
    LogCapture log(/*level=*/5);
    XmlNode config(SOURCE_DIR "/examples/config/" + std::string(name));
    ASSERT_EQ(config.Process(), kQRetOk) << name;
    const std::string text = log.Take();
    EXPECT_THAT(text, testing::HasSubstr("XmlNode Process xml file")) << "the log is not verbose";
    EXPECT_EQ(LinesOfMissingParts(text), "") << name;
  }
}

// The sample's own word for an item, or null.
const std::string* WordingIn(const _QReplaceMap_& wordings, const std::string& keyID) {
  for (const _QReplacePair_& pair : wordings.pairs)
    if (pair.src == keyID && !pair.dst.empty()) return &pair.dst;
  return nullptr;
}

// Only Chinese asks the model about the picked card, so only its sample needs a word for each.
TEST(SampleConfigurations, ChineseFollowUpsNameEachCardThatTheSampleOffers) {
  XmlNode sample(SOURCE_DIR "/examples/config/TambAgentConfig.xml");
  ASSERT_EQ(sample.Process(), kQRetOk);
  const _QDynamicPromptParam_& prompt = sample.thinkingParam.dynamicPromptParam;
  ASSERT_NE(sample.thinkingParam.secondTurnPrompt.find("<card>"), std::string::npos);
  ThinkingFrame frame;
  frame.config = sample.thinkingParam;
  frame.config.secondTurnPrompt = "<card>";  // The part of the prompt that names the card.

  // A card without a crop, as any may come: a crop's wording would stand for its mode.
  const auto cardText = [&frame](const std::string& mode, const std::string& style,
                                 const std::string& spotLight) {
    frame.cards.clear();
    frame.AddCard(mode, style).spotLightName = spotLight;
    frame.pickedIndex = 0;
    return _DynamicPromptFollowUpTurnProcess(frame, {});
  };

  const auto modeWording = [&](const std::string& mode) -> std::string {
    const std::string* wording = WordingIn(prompt.ability2Prompt, mode);
    return wording ? *wording : "";
  };
  for (const ItemPtr& mode : sample.abilityRecommednParam.infoList) {
    // The preset card asks its own prompt, and the generated image asks nothing.
    if (mode->keyID == kPromptPresetMode || mode->keyID == kGeneratedImageMode) continue;
    SCOPED_TRACE("mode " + mode->keyID);
    const std::string wording = modeWording(mode->keyID);
    ASSERT_NE(wording, "") << "no Ability2Prompt entry";
    EXPECT_EQ(cardText(mode->keyID, "", ""), wording);
  }
  for (const ItemPtr& style : sample.colorStyleRecommendParam.infoList) {
    const std::string* wording = WordingIn(prompt.colorStyle2Prompt, style->keyID);
    ASSERT_NE(wording, nullptr) << "no ColorStyle2Prompt entry for colour style " << style->keyID;
    ASSERT_FALSE(style->supportAbility.value.empty()) << "colour style " << style->keyID;
    for (const std::string& mode : style->supportAbility.value) {
      SCOPED_TRACE("colour style " + style->keyID + " on mode " + mode);
      EXPECT_EQ(cardText(mode, style->keyID, ""), modeWording(mode) + "-" + *wording);
    }
  }
  for (const ItemPtr& spotLight : sample.spotLightRecommendParam.infoList) {
    ASSERT_FALSE(spotLight->supportAbility.value.empty()) << "spot light " << spotLight->keyID;
    for (const std::string& mode : spotLight->supportAbility.value) {
      SCOPED_TRACE("spot light " + spotLight->name + " on mode " + mode);
      EXPECT_EQ(cardText(mode, "", spotLight->name),
                modeWording(mode) + "-" + spotLight->name + "光斑");
    }
  }
}

}  // namespace
}  // namespace tamb::test
