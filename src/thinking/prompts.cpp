/*
 * Builds the prompt texts by copying a configured template and replacing its tags one after the
 * other. Types 0 and 1 share one builder, which takes its pieces from the time stamp, the scene
 * and the cards; type 2 and the follow-up turn are filled from the KnownInfo that the caller
 * passes in. The order of the replacements matters, because a later one also searches the text
 * that earlier ones have put in.
 */
#include "thinking/prompts.h"

#include <ctime>
#include <utility>

#include "platform/log.h"
#include "thinking/prompt_pieces.h"
#include "thinking/shared_twister.h"
#include "thinking/wording.h"
#include "utils/keys.h"
#include "utils/text.h"

namespace tamb {
namespace {

// The model's vocabulary for cards.
constexpr char kDefaultModeText[] = "默认模式";
// Serves both as a key of compositionPrefixMap and as the prefix by which DescribeCard knows a
// portrait wording. 非人像 does not begin with it, so the two stay distinct.
constexpr char kPortraitText[] = "人像";
constexpr char kNonPortraitText[] = "非人像";
constexpr char kNoSpotLightName[] = "默认";
constexpr char kSpotLightSuffix[] = "光斑";

std::tm DeviceCalendar(int64_t microseconds) {
  const time_t seconds = microseconds / 1'000'000;
  std::tm calendar{};
  tzset();  // The user may have travelled since the process started.
  // localtime_r itself need not look at the zone setting again, hence the tzset before it.
  localtime_r(&seconds, &calendar);
  return calendar;
}

// An unknown fact is the word 未知 and not an empty text, so its tag is still replaced. ReplaceAll
// would leave the tag of an empty one standing.
void FillKnownInfo(std::string& prompt, const KnownInfo& info) {
  ReplaceAll(prompt, "<festival>", info.festival);
  ReplaceAll(prompt, "<season>", info.season);
  ReplaceAll(prompt, "<time_period>", info.timePeriod);
  ReplaceAll(prompt, "<city>", info.city);
}

std::string CompositionWording(const _QDynamicPromptParam_& config, const Card& card) {
  if (!card.compositionResult.hasBestROI) return {};
  const char* mode = StartsWith(card.abilityID, kPortraitMode) ? kPortraitText : kNonPortraitText;
  // The key is the pair of portrait or not and the composition's name. A pair without an entry
  // gives an empty text, which DescribeCard treats as no composition.
  const auto entry =
      config.compositionPrefixMap.find({mode, card.compositionResult.compositionName});
  return entry == config.compositionPrefixMap.end() ? "" : entry->second;
}

// Composition or mode, spot light and colour style, joined by dashes.
std::string DescribeCard(const _QDynamicPromptParam_& config, const Card& card) {
  std::vector<std::string> parts;
  bool namesSpotLight = !card.spotLightName.empty();
  if (const std::string composition = CompositionWording(config, card); !composition.empty()) {
    parts.push_back(composition);
    // Next to a composition, the spot light is named only for a portrait wording and a name other
    // than 默认. Without a composition wording, having a name is enough.
    namesSpotLight &=
        StartsWith(composition, kPortraitText) && card.spotLightName != kNoSpotLightName;
  } else if (const std::string* mode = FindPromptWording(config.ability2Prompt, card.abilityID)) {
    parts.push_back(*mode);
  }
  if (namesSpotLight) parts.push_back(card.spotLightName + kSpotLightSuffix);
  if (const std::string* style = FindPromptWording(config.colorStyle2Prompt, card.colorStyleID))
    parts.push_back(*style);

  // With composition wording "人像X", spot light "Y" and style wording "Z", the text is "人像X-Y光斑-Z".
  // A card for which nothing was found becomes the default mode.
  std::string text = parts.empty() ? kDefaultModeText : parts.front();
  for (size_t i = 1; i < parts.size(); ++i) text += "-" + parts[i];
  return text;
}

// Types 0 and 1 differ only in their templates and in the pieces on the cards.
std::string BuildPiecesPrompt(const _QVLMQueryParam_& param, PromptType type) {
  const _QThinkingParam_& thinking = *param.thinkingParam;
  const _QDynamicPromptParam_& config = thinking.dynamicPromptParam;
  const CardList& cards = *param.recommendResultList;
  const bool type0 = type == kCardPrompt;

  std::string prompt = type0 ? config.promptTemplate : config.promptTemplate1;
  const auto fill = [&prompt](const char* setting, int32_t useType, const char* name,
                              const std::string& tag, const std::string& piece) {
    LOGD("%s = %d, %s = %s!", setting, useType, name, piece.c_str());
    ReplaceAll(prompt, tag, piece);
  };
  const std::tm now = DeviceCalendar(param.hostTimeStamp);
  fill("season.useType", config.season.useType, "season_", config.season.replace,
       RangeNamePiece(config.season, now.tm_mon + 1));
  fill("dayTime.useType", config.dayTime.useType, "dayTime_", config.dayTime.replace,
       RangeNamePiece(config.dayTime, now.tm_hour));
  fill("aiSceneTag.useType", config.aiSceneTag.useType, "sceneTag_", config.aiSceneTag.replace,
       SceneTagPiece(config.aiSceneTag, *param.aiSceneResult));
  // Worked out once, since type 1 puts the same piece into both placeholders.
  const std::string first = type0 ? FirstPiece0(thinking, cards) : FirstPiece1(thinking, cards);
  fill("firstUseType", config.firstUseType, "first_", config.firstReplace, first);
  fill("secondUseType", config.secondUseType, "second_", config.secondReplace,
       type0 ? SecondPiece0(config, cards) : first);

  // These run after the pieces, so they also rewrite words that the pieces brought in, and a pair
  // can act on the output of the pair before it. A pair with an empty dst changes nothing, because
  // ReplaceAll ignores empty values.
  for (const _QReplacePair_& pair : type0 ? config.replacePairs : config.replacePairs1)
    ReplaceAll(prompt, pair.src, pair.dst);
  LOGD("_DynamicPrompt%dProcess vlmDynamicPrompt_ = %s!", type, prompt.c_str());
  return prompt;
}

}  // namespace

std::string _DynamicPrompt0Process(const _QVLMQueryParam_& param) {
  return BuildPiecesPrompt(param, kCardPrompt);
}

std::string _DynamicPrompt1Process(const _QVLMQueryParam_& param) {
  return BuildPiecesPrompt(param, kWordingPrompt);
}

std::string _DynamicPrompt2Process(const _QDynamicPromptParam_& config, const KnownInfo& info) {
  // One generator serves the calls of this function from any thread; Draw takes its lock.
  static SharedTwister twister;
  std::string prompt = config.promptTemplate2;
  const std::string paradigm = PickParadigm(config.paradigms, twister.Draw());
  LOGD("_DynamicPrompt2Process paradigm_ = %s!", paradigm.c_str());
  // Goes in before the facts, so a fact's tag inside a paradigm name is filled too. With no
  // paradigms configured the name is empty and the tag stays.
  ReplaceAll(prompt, "<paradigm>", paradigm);
  FillKnownInfo(prompt, info);
  LOGD("_DynamicPrompt2Process vlmDynamicPrompt_ = %s!", prompt.c_str());
  return prompt;
}

std::string _DynamicPromptFollowUpTurnProcess(const _QVLMQueryParam_& param,
                                              const KnownInfo& info) {
  const _QThinkingParam_& config = *param.thinkingParam;
  std::string prompt = config.secondTurnPrompt;
  FillKnownInfo(prompt, info);
  const Card* card = FindPickedCard(param);
  const std::string cardText =
      card ? DescribeCard(config.dynamicPromptParam, *card) : kDefaultModeText;
  LOGD("_DynamicPromptFollowUpTurnProcess card = %s!", cardText.c_str());
  // Comes after the facts, so tags that might occur in the card's wording are not filled.
  ReplaceAll(prompt, "<card>", cardText);
  LOGD("_DynamicPromptFollowUpTurnProcess vlmDynamicPrompt_ = %s!", prompt.c_str());
  return prompt;
}

std::string PickParadigm(const std::vector<_QParadigm_>& paradigms, float draw) {
  if (paradigms.empty()) return {};
  float sum = 0;
  for (const _QParadigm_& paradigm : paradigms) sum += paradigm.weight;
  // Without a positive sum there is nothing to weigh by, so the first entry is taken.
  if (sum <= 0) return paradigms.front().name;

  float total = 0;
  for (const _QParadigm_& paradigm : paradigms) {
    total += paradigm.weight;
    // The weights need not add up to 1: with weights 1 and 3 and a draw of 0.5 the mark is 4 * 0.5
    // = 2, which the running total passes at the second entry.
    if (total >= sum * draw) return paradigm.name;
  }
  // Reached, for instance, when a weight is NaN, since the comparisons above then fail.
  return paradigms.back().name;
}

void ReplaceAll(std::string& text, std::string_view tag, std::string_view value) {
  // An empty tag would match at every position without moving `from` on, and the loop would not
  // end.
  if (tag.empty() || value.empty()) return;
  std::string result;
  size_t from = 0;
  // The result grows in a string of its own, so inserted text is not searched: replacing "<t>" by
  // "X<t>" in "a<t>b" gives "aX<t>b". The rest after the last match is added below.
  for (size_t at; (at = text.find(tag, from)) != text.npos; from = at + tag.size())
    result.append(text, from, at - from).append(value);
  text = std::move(result.append(text, from));
}

}  // namespace tamb
