/*
 * Works out the texts that replace a prompt's placeholders, from the frame's time, scene classes
 * and cards or from configured defaults. A use type chooses the source for each piece, and a frame
 * that yields nothing usable mostly falls back to the default. The pieces of type 0 are built from
 * title names, those of type 1 from wordings looked up by ability and style ID. The functions keep
 * no state, so they can be called in any order.
 */
#include "thinking/prompt_pieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "thinking/wording.h"
#include "utils/print_vector.h"
#include "utils/relation.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Where a piece comes from.
enum UseType : int32_t { kUseNothing = 0, kUseFrame = 1, kUseDefault = 2 };

// The position is the index that a configured label refers to. It is stored in the entry so that
// the log still shows it after sorting.
struct SceneClass {
  int32_t type;  // 1 when present.
  int32_t position;
  float conf;
};

std::string LogText(const SceneClass& entry) {
  return "(" + tamb::LogText(entry.type) + " " + tamb::LogText(entry.position) + " " +
         tamb::LogText(entry.conf) + ")";
}

// The first classification's scene, HDR and white-balance classes, numbered in one run.
std::vector<SceneClass> ListSceneClasses(const QAiSceneResult& scene) {
  std::vector<SceneClass> classes;
  const auto add = [&](const int32_t* counts, const int32_t* types, const float* confs) {
    // Element 0 is the count of the first classification. A group with a null array adds nothing,
    // and the next group is numbered on from what is there: after 10 scene and 3 HDR classes, the
    // first white-balance class is 13.
    const int32_t count = counts && types && confs ? counts[0] : 0;
    for (int32_t i = 0; i < count; ++i)
      classes.push_back({types[i], static_cast<int32_t>(classes.size()), confs[i]});
  };
  add(scene.aiSceneTypeNum, scene.aiSceneTypes, scene.aiSceneTypeConfs);
  add(scene.hdrTypeNum, scene.hdrTypeType, scene.hdrTypeConfs);
  add(scene.awbTypeNum, scene.awbTypeType, scene.awbTypeConfs);
  return classes;
}

// The order shows only here: tags follow the order of the configured labels.
void LogSceneClasses(std::vector<SceneClass> classes, bool byConfidence) {
  // A NaN would break the strict ordering that the sort requires, so it ranks below every number.
  const auto rank = [](const SceneClass& c) { return std::isnan(c.conf) ? -INFINITY : c.conf; };
  if (byConfidence) {
    std::stable_sort(classes.begin(), classes.end(),
                     [&](const SceneClass& a, const SceneClass& b) { return rank(a) > rank(b); });
  }
  PrintVector("nowAiSceneResults", classes);
}

std::string DetectedTags(const _QAiSceneTagParam_& tags, const QAiSceneResult& scene) {
  const size_t labels = tags.aiSceneLables.size();
  const bool timeOK = scene.aiSceneTimes >= 1;
  // Labels, confidences and names are read with one index, so their lengths must agree.
  const bool sizeOk = tags.aiSceneConfs.size() == labels && tags.names.size() == labels;
  if (!timeOK || !sizeOk) {
    LOGW("timeOK = %d, sizeOk = %d!", timeOK, sizeOk);
    return {};
  }
  const std::vector<SceneClass> classes = ListSceneClasses(scene);
  // The log function sorts a copy, which leaves the positions used below intact. The check spares
  // that work when debug logging is off.
  if (qel::LogEnabled(qel::kLogDebug)) LogSceneClasses(classes, tags.sortedByConf != 0);

  std::string piece;
  int32_t found = 0;
  // Labels are tried in configured order until maxNum names are found: with labels 2 and 0 both
  // present and maxNum 1, the name of label 2 is taken even if class 0 has the higher confidence.
  for (size_t i = 0; i < labels && found < tags.maxNum; ++i) {
    const auto position = static_cast<size_t>(tags.aiSceneLables[i]);
    // A negative label has become a huge position by now, so this test skips it as well.
    if (position >= classes.size()) continue;
    // The limit itself is enough to pass, while a NaN confidence fails the comparison.
    if (classes[position].type == 1 && classes[position].conf >= tags.aiSceneConfs[i]) {
      if (found++ > 0) piece += tags.connector;
      piece += tags.names[i];
    }
  }
  return piece;
}

const Card* FirstCard(const CardList& cards) {
  if (!cards.empty()) return cards.front().get();
  LOGD("recommendResultList is empty!");
  return nullptr;
}

std::string DefaultColorStyleName(const _QThinkingParam_& config) {
  for (const _QThinkingBase_& style : config.immediate.colorStyleList)
    if (style.keyID == config.dynamicPromptParam.defaultColorStyle) return style.name;
  return {};
}

// A star ability stands alone, without the style. Otherwise style "S", separator "/" and ability
// "A" give "S/A"; without a style name it is "A" followed by the configured mode word, and without
// an ability entry just the style name, which may be empty.
std::string StyleAndModeNames(const _QThinkingParam_& config, const Card& card) {
  const auto* style = FindTitleEntry(config.immediate.colorStyleList, card.colorStyleID);
  const auto* ability = FindTitleEntry(config.immediate.abilityList, card.abilityID);
  const std::string styleName = style ? style->name : "";
  if (!ability) return styleName;
  if (ability->isStar) return ability->name;
  if (styleName.empty()) return ability->name + config.commonInfo.mode;
  return styleName + config.lineSep + ability->name;
}

// Returns a reference, and the default lives in `wordings`, so that must outlast the use of the
// result.
const std::string& WordingOrDefault(const _QReplaceMap_& wordings, const std::string& keyID) {
  const std::string* wording = FindPromptWording(wordings, keyID);
  return wording ? *wording : wordings.defaultStr;
}

}  // namespace

std::string RangeNamePiece(const _QRangeNameParam_& names, int32_t value) {
  if (names.useType == kUseFrame) {
    // The first matching range wins, so the configured order settles overlaps.
    for (const _QRangeName_& range : names.rangeNames)
      if (IsValueInRange(range.vRange, static_cast<float>(value))) return range.vName;
  }
  // A frame value gets here only when no range holds it. Use types other than these two give an
  // empty piece.
  return names.useType == kUseFrame || names.useType == kUseDefault ? names.nameDefault : "";
}

std::string SceneTagPiece(const _QAiSceneTagParam_& tags, const QAiSceneResult& scene) {
  if (tags.useType != kUseFrame) return tags.useType == kUseDefault ? tags.nameDefault : "";
  const std::string piece = DetectedTags(tags, scene);
  return piece.empty() ? tags.nameDefault : piece;
}

std::string FirstPiece0(const _QThinkingParam_& config, const CardList& cards) {
  const _QDynamicPromptParam_& prompt = config.dynamicPromptParam;
  if (prompt.firstUseType != kUseFrame && prompt.firstUseType != kUseDefault) return {};
  const Card* card = prompt.firstUseType == kUseFrame ? FirstCard(cards) : nullptr;
  std::string piece = card ? StyleAndModeNames(config, *card) : "";
  // Covers three cases: the default use type, an empty card list, and a card whose style and
  // ability have no title entry.
  if (piece.empty()) piece = DefaultColorStyleName(config);
  // With a best ROI the card's title is used even when it is empty; SecondPiece0 replaces an empty
  // title by the default.
  const bool composed = card && card->compositionResult.hasBestROI;
  return piece + (composed ? card->compositionResult.title : prompt.defaultCompositionName);
}

std::string SecondPiece0(const _QDynamicPromptParam_& prompt, const CardList& cards) {
  if (prompt.secondUseType != kUseFrame)
    return prompt.secondUseType == kUseDefault ? prompt.defaultCompositionName : "";
  const Card* card = FindClassicComposition(cards);
  const bool titled = card && !card->compositionResult.title.empty();
  return titled ? card->compositionResult.title : prompt.defaultCompositionName;
}

std::string FirstPiece1(const _QThinkingParam_& config, const CardList& cards) {
  const _QDynamicPromptParam_& prompt = config.dynamicPromptParam;
  // Only this value gives an empty piece. Any other that is not kUseFrame keeps the defaults set
  // below.
  if (prompt.firstUseType == kUseNothing) return {};

  std::string ability = prompt.ability2Prompt.defaultStr;
  std::string style = prompt.colorStyle2Prompt.defaultStr;
  std::string composition;
  if (const Card* card = prompt.firstUseType == kUseFrame ? FirstCard(cards) : nullptr) {
    const std::string& abilityID = card->abilityID;
    LOGD("result->abilityID = %s, colorStyleID = %s!", abilityID.c_str(),
         card->colorStyleID.c_str());
    ability = WordingOrDefault(prompt.ability2Prompt, abilityID);
    const bool namesStyle = IsStringInVector(prompt.addCSAbility, abilityID);
    // An ability outside addCSAbility clears the style, so that the default set above does not
    // slip into the piece.
    style = namesStyle ? WordingOrDefault(prompt.colorStyle2Prompt, card->colorStyleID) : "";
    if (card->compositionResult.hasBestROI &&
        IsStringInVector(prompt.addCompositionAbility, abilityID))
      composition = card->compositionResult.title;
  }
  // With this language type the default style fills in even where the ability has just cleared it.
  if (style.empty() && config.languageType == 1) style = prompt.colorStyle2Prompt.defaultStr;
  LOGD("abilityStr = %s, csStr = %s, compStr = %s!", ability.c_str(), style.c_str(),
       composition.c_str());

  // Empty parts bring no connector: ability "A", no style, composition "C" and connector ", " give
  // "A, C".
  std::string piece = ability;
  if (!style.empty()) piece += prompt.connectorStr + style;
  if (!composition.empty()) piece += prompt.connectorStr + composition;
  return piece;
}

}  // namespace tamb
