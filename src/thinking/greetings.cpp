/*
 * Composes the sentences shown with the cards, from configured names and phrases or from the parts
 * of the model's answer. Sentence joins the names: each one added raises a count that decides the
 * separator and whether another fits, and Close ends the text. Immediate greetings are made card
 * by card, the effective greeting covers the preview features alone, and the recommend greeting is
 * one text shared by the cards that lack one. That last text quotes cotTitle, so the titles must
 * be written before it.
 */
#include "thinking/greetings.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/log.h"
#include "thinking/prompts.h"
#include "thinking/wording.h"
#include "utils/random.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Values of immediatePrefixFrist. With any other, the prefix is left out.
enum PrefixPlace : int32_t { kPrefixLast = 0, kPrefixFirst = 1 };

std::string EndSentence(const _QThinkingParam_& config, std::string_view text) {
  return EnsureEndSymbol(text, config.vlmEndFlag, config.sentenceEnd);
}

// A sentence that lists names: "Try HDR, Bokeh and Beauty, for softer light."
class Sentence {
 public:
  // `step` names the sentence in the log.
  Sentence(const _QThinkingParam_& config, const char* step)
      : config_(config), marks_(config.commonInfo), step_(step) {
    // A prefix placed first goes in before any name, so it stays even if no name follows. One
    // placed last is added by Close, and only after names.
    if (marks_.immediatePrefixFrist == kPrefixFirst) AppendPrefix("");
  }

  bool HasRoom() const { return count_ < config_.immediate.maxSize; }

  void Add(const _QThinkingBase_& entry, const std::string& name) {
    // LeadIn goes by the number of names already in the text, so the count must rise only
    // afterwards.
    text_ += LeadIn() + marks_.immediateSS + name + marks_.immediateSE;
    ++count_;
    // Drawn as the entry is added, even if Close then leaves the phrase out. Moving it would
    // change the sequence of random draws.
    if (!phrase_ && !entry.valueList.empty()) phrase_ = RandomEntry(entry.valueList);
  }

  // A mode leaves no room for any other name.
  void AddMode(const _QThinkingBase_& mode) {
    if (mode.isStar) {
      Add(mode, mode.name);
    } else {
      Add(mode,
          mode.cardTitle.empty() ? mode.name + config_.lineSep + marks_.mode : mode.cardTitle);
    }
    // Filling the count makes HasRoom false, which shuts out the colour style and the preview
    // features that callers try next.
    count_ = config_.immediate.maxSize;
  }

  void AddPreviewFeatures(const QPreviewCOTParam& preview) {
    // When more features are on than fit, the configured order decides: with maxSize 3 and four of
    // them on, the fourth is dropped.
    for (const _QThinkingBase_& entry : config_.immediate.previewCOTList)
      if (HasRoom() && entry.tUse == 1 && IsPreviewFeatureOn(preview, entry.keyID))
        Add(entry, entry.name);
  }

  std::string Close(bool withPhrase) {
    if (!text_.empty()) {
      text_ += marks_.immediateE;
      if (marks_.immediatePrefixFrist == kPrefixLast) AppendPrefix(config_.lineSep);
    }
    // The phrase follows the closing marker and a prefix placed last, so it ends the sentence but
    // for the end symbol.
    if (withPhrase && phrase_) text_ += marks_.immediateConnector + *phrase_;
    return EndSentence(config_, text_);
  }

  void Log() const {
    LOGD("immediateGreetings = %s, greeting = %s", text_.c_str(), phrase_ ? phrase_->c_str() : "");
  }

 private:
  void AppendPrefix(const std::string& separator) {
    const std::vector<std::string>& prefixes = config_.immediate.prefix.valueList;
    if (prefixes.empty()) {
      LOGW("%s prefix empty!", step_);
    } else {
      text_ += separator + RandomEntry(prefixes);
    }
  }

  // "And" comes only before the name that fills the sentence, and never before the second.
  std::string LeadIn() const {
    if (count_ == 0) {
      // Text without a name can only be the prefix, so the opening marker needs a separator before
      // it.
      if (!text_.empty()) return config_.lineSep + marks_.immediateS;
      return marks_.immediatePrefixFrist == kPrefixLast ? marks_.immediateS : "";
    }
    // With maxSize 3, the second name sees count 1 and gets the plain separator; the third sees 2,
    // and 2 + 1 fills the sentence, so it gets "and". Two names alone are joined by the plain
    // separator, also when maxSize is 2.
    const bool last = count_ > 1 && count_ + 1 == config_.immediate.maxSize;
    if (!last || marks_.immediateAnd.empty()) return marks_.immediateSep;
    return config_.lineSep + marks_.immediateAnd + config_.lineSep;
  }

  // Held by reference: the configuration must outlive the sentence.
  const _QThinkingParam_& config_;
  const _QCommonInfoParam_& marks_;
  const char* step_;
  std::string text_;
  int32_t count_ = 0;
  std::optional<std::string> phrase_;  // Of the first entry that has any.
};

std::string ImmediateGreeting(const _QVLMQueryParam_& param, const Card& card) {
  const _QThinkingImmediateParam_& names = param.thinkingParam->immediate;
  Sentence sentence(*param.thinkingParam, "_PreapareImmediateGreetings");
  // The card's own mode and style are named only if it is effective or was picked. Any other card
  // gets the preview features alone.
  if (card.effective || param.pickedIndex >= 0) {
    if (const auto* mode = FindGreetingEntry(names.abilityList, card.abilityID))
      sentence.AddMode(*mode);
    sentence.Log();
    const auto* style = FindGreetingEntry(names.colorStyleList, card.colorStyleID);
    // A style is named only when no mode was, since a mode uses up the room.
    if (style && sentence.HasRoom()) sentence.Add(*style, style->name);
    sentence.Log();
  }
  sentence.AddPreviewFeatures(*param.previewCOTParam);
  sentence.Log();
  return sentence.Close(false);
}

// The advice on framing, after the title of the first card that has a classic composition.
std::string CompositionRemark(const _QThinkingParam_& config, const CardList& cards,
                              const std::vector<std::string>& answers) {
  // A third part from the model counts even when empty: it then means no remark, and the template
  // is not used instead.
  const bool fromModel = answers.size() > 2;
  const std::string& remark = fromModel ? answers[2] : config.recommend.templateData;
  if (remark.empty()) {
    LOGD("%s empty not add!",
         fromModel ? "vlmAnswerList[2]" : "thinkingParam->recommend.templateData");
    return {};
  }
  const Card* card = FindClassicComposition(cards);
  if (!card) return {};
  if (card == cards.front().get()) return remark;  // Its title has just been said.
  return config.lineBreak + card->cotTitle + config.commonInfo.cotTitleVLMSEP + remark;
}

std::string _RecommendGreetingsProcess(const _QThinkingParam_& config, const CardList& cards,
                                       const std::vector<std::string>& answers) {
  // The prefix is drawn before the parts are counted, so it is the whole greeting when the model
  // gave one part or none.
  std::string text = RandomEntry(config.recommend.prefix.valueList);
  const bool brief = config.dynamicPromptParam.useDynamicType == kWordingPrompt;
  LOGD("_RecommendGreetingsProcess%s vlmSize = %zu....", brief ? "1" : "", answers.size());
  if (answers.size() <= 1) return text;

  if (!text.empty()) text += config.lineBreak;
  if (!answers[1].empty()) {
    // Needs at least one card, which PrepareRecommendGreetings ensures by returning early on an
    // empty list.
    const std::string& title = cards.front()->cotTitle;
    text += EndSentence(config, title + config.commonInfo.cotTitleVLMSEP + answers[1]);
  } else if (!brief) {
    LOGD("vlmAnswerList[1] empty not add!");
  }
  // The brief form ends after the first card's sentence, without the remark on composition.
  return brief ? text : text + CompositionRemark(config, cards, answers);
}

}  // namespace

void _PreapareImmediateGreetings(const _QVLMQueryParam_& param) {
  int32_t index = -1;
  for (const auto& card : *param.recommendResultList) {
    // Raised before the skips below, so it remains the card's position in the list that
    // pickedIndex refers to. A negative pickedIndex lets every card through.
    ++index;
    if (param.pickedIndex >= 0 && param.pickedIndex != index) continue;
    if (!card->immediateGreetings.empty()) continue;
    LOGD("_PreapareImmediateGreetings for %d result!", index);
    card->immediateGreetings = ImmediateGreeting(param, *card);
    LOGD("abilityID = %s, colorStyleID = %s, immediateGreetings = %s", card->abilityID.c_str(),
         card->colorStyleID.c_str(), card->immediateGreetings.c_str());
  }
}

// With answers at hand the sentence also carries a phrase, taken from the first listed feature
// that has one.
std::string _PreapareEffectiveGreetings(const _QVLMQueryParam_& param, bool hasAnswers) {
  Sentence sentence(*param.thinkingParam, "_PreapareEffectiveGreetings");
  sentence.AddPreviewFeatures(*param.previewCOTParam);
  std::string text = sentence.Close(hasAnswers);
  LOGD("effectiveGreetings = %s", text.c_str());
  return text;
}

void PrepareRecommendGreetings(const _QVLMQueryParam_& param,
                               const std::vector<std::string>& answers) {
  const CardList& cards = *param.recommendResultList;
  if (cards.empty()) {
    LOGW("recommendResultList is empty!");
    return;
  }
  // Composed once, outside the loop, so the cards that receive it share the same randomly drawn
  // prefix.
  const std::string greeting = _RecommendGreetingsProcess(*param.thinkingParam, cards, answers);
  for (const auto& card : cards)
    if (card->greeting.empty()) card->greeting = greeting;
}

}  // namespace tamb
