#include "thinking/card_titles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "thinking/wording.h"
#include "utils/numeric.h"
#include "utils/random.h"
#include "xml/general_param.h"
#include "xml/item.h"

namespace tamb {
namespace {

// Names, each between its markers, with a separator between them.
class Title {
 public:
  Title(const _QThinkingParam_& config, const std::string& markStart, const std::string& markEnd,
        const std::string& separator)
      : config_(config),
        markStart_(markStart),
        markEnd_(markEnd),
        separator_(separator.empty() ? config.lineSep : separator) {}

  void Add(const std::string& name) {
    if (!text_.empty()) text_ += separator_;
    text_ += markStart_ + name + markEnd_;
  }

  // A starred mode stands alone. A plain one that opens the title is followed by the word "mode".
  void AddMode(const _QThinkingBase_& mode) {
    if (mode.isStar) {
      Clear();
      Add(mode.name);
    } else if (!mode.cardTitle.empty()) {
      Add(mode.cardTitle);
    } else {
      Add(text_.empty() ? mode.name + config_.lineSep + config_.commonInfo.mode : mode.name);
    }
  }

  void Clear() { text_.clear(); }
  void Prepend(const std::string& label) { text_.insert(0, label + config_.lineSep); }
  const std::string& text() const { return text_; }

  std::string Enclosed(const std::string& start, const std::string& end) const {
    const std::string& word = config_.commonInfo.card;
    return start + text_ + (word.empty() ? "" : config_.lineSep + word) + end;
  }

 private:
  const _QThinkingParam_& config_;
  const std::string& markStart_;
  const std::string& markEnd_;
  const std::string& separator_;
  std::string text_;
};

// The focal length of the lens that serves the zoom, scaled by the rest of the zoom.
int32_t EquivalentFocalLength(float zoom, float baseFocalLength,
                              const _QFocalLengthConfig_& lenses) {
  float focalLength = baseFocalLength;
  float lensZoom = 1;
  for (size_t i = 0; i < std::min(lenses.focalLengthBase.size(), lenses.zoomRatioBase.size());
       ++i) {
    if (zoom >= lenses.zoomRatioBase[i]) {
      focalLength = lenses.focalLengthBase[i];
      lensZoom = lenses.zoomRatioBase[i];
    }
  }
  return TruncateToInt(std::round(focalLength * (zoom / lensZoom)));
}

std::string FocalLengthLabel(const _QVLMQueryParam_& param, const Card& card) {
  const _QFocalLengthParam_& config = param.thinkingParam->focalLength;
  std::string label = card.targetMM;
  if (label.empty()) {
    LOGD("result->abilityInfo->targetMM empty!");
    label = std::to_string(
        EquivalentFocalLength(card.targetUiZoom, config.baseFocalLenth, *param.focalLengthConfig));
  }
  label += RandomEntry(config.suffix);
  constexpr int kLabelType = 2;  // The log's code for a label that comes from the card.
  LOGD("type = %d, %d, %d, beilvTitle = %s", kLabelType, kLabelType & 1, kLabelType & 2,
       label.c_str());
  return label;
}

// A composition brings its own zoom, and a teleconverter makes the configured lengths untrue.
bool NamesFocalLength(const _QVLMQueryParam_& param, const Card& card, const char* where) {
  if (!card.abilityInfo->addBeilv || card.compositionResult.hasBestROI) return false;
  // Without a zoom of its own a card has no focal length: an unset zoom would read as -23 mm.
  if (card.targetMM.empty() && !(card.targetUiZoom > 0)) {
    LOGD("no target zoom: skip focal length in %s, abilityID = %s", where, card.abilityID.c_str());
    return false;
  }
  if (param.bTeleconverter) {
    LOGD("teleconverter mode: skip focal length in %s, abilityID = %s", where,
         card.abilityID.c_str());
  }
  return !param.bTeleconverter;
}

std::string CompositionName(const _QThinkingParam_& config, const std::string& keyName) {
  for (const _QThinkingBase_& entry : config.cardDescribe.compositionList)
    if (entry.keyName == keyName) return entry.name;
  return {};
}

void LogCard(const char* step, const Card& card) {
  LOGD("%s for abilityID = %s, colorStyleID = %s, addBeilv = %d, hasBestROI = %d!", step,
       card.abilityID.c_str(), card.colorStyleID.c_str(), card.abilityInfo->addBeilv,
       card.compositionResult.hasBestROI);
}

// The lines of a card's description, any of which may be empty.
struct Description {
  std::string focalLength, spotLight, colorStyle, mode, composition;
};

// A spot light takes the colour style's place in the title; the description lists both.
void AddLook(const _QThinkingImmediateParam_& names, const Card& card, Title& title,
             Description& lines) {
  if (const auto* spotLight = FindTitleEntry(names.spotLightList, card.spotLightID)) {
    title.Add(spotLight->name);
    lines.spotLight = spotLight->name;
    // Here the last entry of a key counts; configurations may give one a second name that way.
    for (const _QThinkingBase_& style : names.colorStyleList)
      if (style.keyID == card.colorStyleID && style.use == 1) lines.colorStyle = style.name;
  } else if (const auto* style = FindTitleEntry(names.colorStyleList, card.colorStyleID)) {
    title.Add(style->name);
    lines.colorStyle = style->name;
  }
}

void Describe(Card& card, const Description& lines) {
  if (card.cardDescribe.empty()) {
    std::vector<std::string> all = {lines.focalLength, lines.spotLight, lines.colorStyle,
                                    lines.mode, lines.composition};
    all.erase(std::remove(all.begin(), all.end(), ""), all.end());
    card.cardDescribe = std::move(all);
  }
  LOGD("abilityID = %s, colorStyleID = %s, cardDescribe size = %zu!", card.abilityID.c_str(),
       card.colorStyleID.c_str(), card.cardDescribe.size());
}

void WriteTitle(const _QVLMQueryParam_& param, Card& card) {
  LogCard("_PrepareCardTitle", card);
  const _QThinkingParam_& config = *param.thinkingParam;
  const _QCommonInfoParam_& marks = config.commonInfo;
  Title title(config, marks.cardSS, marks.cardSE, marks.cardSep);
  Description lines;

  AddLook(config.immediate, card, title, lines);
  if (const auto* mode = FindTitleEntry(config.immediate.abilityList, card.abilityID)) {
    title.AddMode(*mode);
    lines.mode = mode->isStar || mode->cardTitle.empty() ? mode->name : mode->cardTitle;
  }
  if (NamesFocalLength(param, card, "card title & cardDescribe")) {
    lines.focalLength = FocalLengthLabel(param, card);
    title.Prepend("");  // The label is only a line, but the title opens with its separator.
  }
  if (card.compositionResult.hasBestROI) {
    lines.composition = CompositionName(config, card.compositionResult.compositionName);
    LOGD("compTitle = %s", lines.composition.c_str());
    title.Add(lines.composition);
    LOGD("clearTitle = %s", title.text().c_str());
  }
  Describe(card, lines);

  card.title = title.Enclosed(marks.cardS, marks.cardE);
  LOGD("recommendResult->title = %s%s", marks.cardS.c_str(), title.text().c_str());
  LOGD("recommendResult->title = %s", card.title.c_str());
  LOGD("abilityID = %s, colorStyleID = %s, title = %s!", card.abilityID.c_str(),
       card.colorStyleID.c_str(), card.title.c_str());
}

const _QThinkingBase_* FindPreviewEntry(const EntryList& entries, const QPreviewCOTParam& preview) {
  for (const _QThinkingBase_& entry : entries)
    if (entry.use == 1 && IsPreviewFeatureOn(preview, entry.keyID)) return &entry;
  return nullptr;
}

void WriteCOTTitle(const _QVLMQueryParam_& param, Card& card) {
  LogCard("_PreapareCOTTitle", card);
  const _QThinkingParam_& config = *param.thinkingParam;
  const _QThinkingImmediateParam_& names = config.immediate;
  const _QCommonInfoParam_& marks = config.commonInfo;
  Title title(config, marks.cotSS, marks.cotSE, marks.cotSep);

  if (const auto* style = FindTitleEntry(names.colorStyleList, card.colorStyleID)) {
    LOGD("colorStyle->name = %s", style->name.c_str());
    title.Add(style->name);
  } else if (const auto* feature = FindPreviewEntry(names.previewCOTList, *param.previewCOTParam)) {
    LOGD("previewCOT->name = %s", feature->name.c_str());
    title.Add(feature->name);
  }
  if (const auto* mode = FindTitleEntry(names.abilityList, card.abilityID)) {
    LOGD("ability->name = %s", mode->name.c_str());
    if (!mode->cardTitle.empty()) title.Clear();
    title.AddMode(*mode);
  }
  // Looked up by the composition's title, not by its name as for the card's own title.
  if (card.compositionResult.hasBestROI)
    title.Add(CompositionName(config, card.compositionResult.title));
  if (NamesFocalLength(param, card, "COT title")) title.Prepend(FocalLengthLabel(param, card));

  card.cotTitle = title.Enclosed(marks.cotS, marks.cotE);
  LOGD("abilityID = %s, colorStyleID = %s, cotTitle = %s!", card.abilityID.c_str(),
       card.colorStyleID.c_str(), card.cotTitle.c_str());
}

}  // namespace

void _PrepareCardTitle(const _QVLMQueryParam_& param) {
  for (const auto& card : *param.recommendResultList) {
    if (card->title.empty()) {
      WriteTitle(param, *card);
    } else {
      LOGD("Title = %s not empty!", card->title.c_str());
    }
  }
}

void _PreapareCOTTitle(const _QVLMQueryParam_& param) {
  for (const auto& card : *param.recommendResultList) {
    if (card->cotTitle.empty()) {
      WriteCOTTitle(param, *card);
    } else {
      LOGD("cotTitle = %s not empty!", card->cotTitle.c_str());
    }
  }
}

}  // namespace tamb
