#include "thinking/wording.h"

#include "utils/keys.h"
#include "xml/composition_condition.h"

namespace tamb {

const _QThinkingBase_* FindTitleEntry(const EntryList& entries, std::string_view keyID) {
  for (const _QThinkingBase_& entry : entries)
    if (entry.keyID == keyID && entry.use == 1) return &entry;
  return nullptr;
}

const _QThinkingBase_* FindGreetingEntry(const EntryList& entries, std::string_view keyID) {
  for (const _QThinkingBase_& entry : entries)
    if (entry.keyID == keyID && entry.tUse == 1) return &entry;
  return nullptr;
}

const std::string* FindPromptWording(const _QReplaceMap_& wordings, std::string_view keyID) {
  for (const _QReplacePair_& pair : wordings.pairs)
    if (pair.src == keyID) return &pair.dst;
  return nullptr;
}

const Card* FindPickedCard(const _QVLMQueryParam_& param) {
  const CardList& cards = *param.recommendResultList;
  const bool valid =
      param.pickedIndex >= 0 && static_cast<size_t>(param.pickedIndex) < cards.size();
  return valid ? cards[param.pickedIndex].get() : nullptr;
}

const Card* FindClassicComposition(const CardList& cards) {
  for (const auto& card : cards) {
    const _QCompositionBoxConidtion_* box = card->compositionBoxConidtion;
    if (box && box->compositionType == kClassicComposition) return card.get();
  }
  return nullptr;
}

bool IsPresetCardPicked(const _QVLMQueryParam_& param) {
  const Card* card = FindPickedCard(param);
  return card && card->abilityID == kPromptPresetMode;
}

bool IsPreviewFeatureOn(const QPreviewCOTParam& preview, std::string_view keyID) {
  if (keyID == "enableHDR") return preview.enableHDR;
  if (keyID == "isBacklit") return preview.isBacklit;
  if (keyID == "enableBokeh") return preview.enableBokeh;
  if (keyID == "isSuperMoon") return preview.isSuperMoon;
  if (keyID == "enableBeauty") return preview.enableBeauty;
  return keyID == "denoise";
}

}  // namespace tamb
