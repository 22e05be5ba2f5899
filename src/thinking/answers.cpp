/*
 * Cuts the model's raw answers into parts and builds texts from the configuration where an answer
 * can't be used. A tagged answer must pass a tag count before it is cut, because the cutting loop
 * doesn't check for itself. A preset answer is split at its first line break, swapped for the
 * configured fallback if refused, and its title then looks up the values. The black list test and
 * the sentence on the picked card stand apart from both paths. Nothing is kept between calls.
 */
#include "thinking/answers.h"

#include "platform/log.h"
#include "thinking/black_list.h"
#include "thinking/wording.h"
#include "utils/print_vector.h"
#include "utils/random.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Seven tags separate eight parts.
constexpr int32_t kSceneAnswerTags = 7;
constexpr size_t kMinDescriptionBytes = 5;

struct Halves {
  std::string before;
  std::string after;
};

// Only the first separator counts: "A\nB\nC" gives "A" and "B\nC". An empty one would be found at
// position 0, so it is refused.
std::optional<Halves> SplitOnce(const std::string& text, const std::string& separator) {
  const size_t at = text.find(separator);
  if (separator.empty() || at == text.npos) return std::nullopt;
  return Halves{text.substr(0, at), text.substr(at + separator.size())};
}

// Each mark is tried once, in order.
std::string_view TrimAnswerEnd(std::string_view text, const std::vector<std::string>& endMarks) {
  // For a text of nothing but spaces find_last_not_of gives npos, and adding 1 wraps to 0, which
  // leaves an empty view. Spaces uncovered later by removing a mark stay.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  // The order of the marks matters. With "." before "!", "Hi!." loses both, but "Hi.!" loses only
  // the "!".
  for (const std::string& mark : endMarks)
    if (EndsWith(text, mark)) text.remove_suffix(mark.size());
  return text;
}

bool _CheckVLMOutValid2(std::string_view answer, const _QThinkingParam_& config) {
  if (answer.empty()) return false;
  const int32_t count = CountSubstring(answer, config.splitTag);
  if (count == config.splitCount) return true;
  LOGW("splitTag = %s count -> %d not equal %d!", config.splitTag.c_str(), count,
       config.splitCount);
  return false;
}

std::vector<std::string> _EightAnswerPostProcess1(std::string_view answer,
                                                  const _QThinkingParam_& config) {
  LOGD("_EightAnswerPostProcess1 ....");
  std::vector<std::string> parts;
  // Relies on the caller having matched the tag count against seven. With a tag missing, find
  // would give npos and the sum below would wrap round to a wrong cut.
  for (int32_t tag = 0; tag < kSceneAnswerTags; ++tag) {
    const size_t at = answer.find(config.splitTag);
    parts.emplace_back(TrimAnswerEnd(answer.substr(0, at), config.vlmEndFlag));
    answer.remove_prefix(at + config.splitTag.size());
  }
  // What follows the seventh tag is the eighth part, parts[7].
  parts.emplace_back(TrimAnswerEnd(answer, config.vlmEndFlag));

  LOGD("Scene describe = %s, Scene content = %s, card = %s, composition = %s", parts[7].c_str(),
       parts[1].c_str(), parts[2].c_str(), parts[3].c_str());
  for (const std::string& part : parts)
    LOGD("_EightAnswerPostProcess1 vlmAnswerList = %s", part.c_str());
  return parts;
}

// The name of a configured preset, and a description worth showing.
std::optional<Halves> AcceptPresetAnswer(const std::string& answer,
                                         const _QThinkingParam_& config) {
  const std::optional<Halves> halves = SplitOnce(answer, config.lineBreak);
  if (!halves) {
    LOGW("_VLMQueryFollowUpTurnPostProcess isKPX %s!",
         config.lineBreak.empty() ? "lineBreak empty" : "no lineBreak found");
    return std::nullopt;
  }
  // The whole first line must equal a preset's key, so one extra space is enough to refuse the
  // answer.
  const bool named = config.kpxPresets.count(halves->before) > 0;
  // Counted in bytes, not characters: "soft" has 4 and is refused, while two Chinese characters in
  // UTF-8 have 6 and pass.
  const bool described = halves->after.size() >= kMinDescriptionBytes;
  LOGD("_VLMQueryFollowUpTurnPostProcess isKPX check: title=%s, desc=%s, cond2=%d, cond3=%d",
       halves->before.c_str(), halves->after.c_str(), named, described);
  return named && described ? halves : std::nullopt;
}

Halves PresetFallback(const _QThinkingParam_& config) {
  const std::string& fallback = config.kpxFallBackOut;
  LOGD("_VLMQueryFollowUpTurnPostProcess isKPX use fallback vlmOut = %s", fallback.c_str());
  // A fallback without a line break becomes a description with no title, and so yields no values.
  return SplitOnce(fallback, config.lineBreak).value_or(Halves{"", fallback});
}

}  // namespace

std::optional<std::vector<std::string>> _VLMQueryPostProcess2(const std::string& answer,
                                                              const _QThinkingParam_& config) {
  LOGD("[$$$$] _VLMQueryPostProcess2 vlmOut content = %s!", answer.c_str());
  const bool valid = _CheckVLMOutValid2(answer, config);
  LOGD("[$$$$] vlmOut _CheckVLMOutValid2 = %s!", answer.c_str());
  if (!valid) {
    LOGW("vlmOut tag invalid, fallback!");
    return std::nullopt;
  }
  // The check above compares with the configured count, whatever it is. With splitCount 5 and five
  // tags the answer is valid, yet the result is an empty list, which callers must tell apart from
  // nullopt.
  if (config.splitCount == kSceneAnswerTags) return _EightAnswerPostProcess1(answer, config);
  LOGW("splitCount = %d invalid!", config.splitCount);
  return std::vector<std::string>{};
}

PresetAnswer ParsePresetAnswer(const std::string& answer, const _QThinkingParam_& config) {
  LOGD("_VLMQueryFollowUpTurnPostProcess isKPX, vlmOut = %s", answer.c_str());
  const std::optional<Halves> accepted = AcceptPresetAnswer(answer, config);
  // Title and description come from the same text: a known preset with too short a description is
  // replaced as a whole.
  const auto [title, description] = accepted ? *accepted : PresetFallback(config);
  LOGD("_VLMQueryFollowUpTurnPostProcess isKPX desc = %s", description.c_str());
  if (title.empty()) return {description, {}};

  // An accepted title is known to be a key, so a miss here comes from the fallback's title.
  const auto preset = config.kpxPresets.find(title);
  if (preset == config.kpxPresets.end()) {
    LOGW("_VLMQueryFollowUpTurnPostProcess isKPX title not found in kpxPresets: %s", title.c_str());
    return {description, {}};
  }
  LOGD("_VLMQueryFollowUpTurnPostProcess isKPX presetValue size = %zu", preset->second.size());
  return {description, preset->second};
}

bool MeetBlackList(std::string_view answer, const _QThinkingParam_& config) {
  // An empty answer never meets the list, not even a group without phrases, for which all_of
  // holds.
  if (answer.empty()) return false;
  const std::vector<std::string>* group = FindBlackListGroup(answer, config.blackList);
  if (group) PrintVector("Meet black ->", *group);
  LOGD("meetBlackList = %d, vlmOut.size = %zu, blackList.size = %zu!", group != nullptr,
       answer.size(), config.blackList.size());
  return group != nullptr;
}

std::string _FallbackAnswerPostProcessFollowUpTurn(const _QVLMQueryParam_& param) {
  const _QThinkingParam_& config = *param.thinkingParam;
  const _QThinkingBase_* entry = nullptr;
  // The ability goes before the colour style, which is tried only when the ability has no entry.
  // Without a picked card the prefix stands alone.
  if (const Card* card = FindPickedCard(param)) {
    entry = FindGreetingEntry(config.immediate.abilityList, card->abilityID);
    if (!entry) entry = FindGreetingEntry(config.immediate.colorStyleList, card->colorStyleID);
  }
  std::string text = RandomEntry(config.immediate.prefix.valueList);
  if (entry) text += config.lineSep + entry->name;
  // The connector is joined to the phrase without a separator, so it must bring its own space.
  // With " " as lineSep, "Nice", "HDR", "for " and "softer light" give "Nice HDR for softer
  // light".
  if (entry && !entry->valueList.empty())
    text += config.lineSep + config.commonInfo.immediateConnector + RandomEntry(entry->valueList);
  LOGD("_FallbackAnswerPostProcessFollowUpTurn fallback = %s", text.c_str());
  return text;
}

}  // namespace tamb
