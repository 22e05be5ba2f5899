#include "recommend/card_editing.h"

#include <algorithm>

#include "platform/log.h"
#include "xml/composition_condition.h"

namespace tamb {
namespace {

size_t ChooseZoomEntry(const std::vector<float>& entries, float zoom) {
  size_t chosen = 0;
  for (size_t i = 1; i < entries.size(); ++i) {
    const float gap = zoom - entries[i];
    if (gap >= 0 && gap < zoom - entries[chosen]) chosen = i;
  }
  return chosen;
}

}  // namespace

CardPtr MakeCard(const ItemPtr& ability, const ItemPtr& colorStyle, float uiZoomRatio) {
  auto card = std::make_shared<_QRecommendNodeResult_>();
  card->abilityInfo = ability;
  card->abilityID = ability->keyID;
  card->colorStyleInfo = colorStyle;
  if (colorStyle) card->colorStyleID = colorStyle->keyID;
  card->effective = ability->effective && (!colorStyle || colorStyle->effective);
  card->uiZoomRatio = uiZoomRatio;
  ApplyZoomEntry(*card, uiZoomRatio);
  return card;
}

bool SpotLightSuits(const _QBaseInfo_& spotLight, const _QBaseInfo_& ability) {
  return spotLight.supportAbility.value.empty() || spotLight.supportAbility.Admits(ability.keyID);
}

void AttachSpotLight(_QRecommendNodeResult_& card, const ItemPtr& spotLight) {
  card.spotLightInfo = spotLight;
  card.spotLightID = spotLight->keyID;
  card.spotLightName = spotLight->name;
}

bool ApplyZoomEntry(_QRecommendNodeResult_& card, float zoom) {
  const _QBaseInfo_& ability = *card.abilityInfo;
  if (ability.targetUiZoom.empty()) return false;

  const size_t entry = ChooseZoomEntry(ability.targetUiZoom, zoom);
  card.targetUiZoom = ability.targetUiZoom[entry];
  if (entry < ability.targetMM.size()) card.targetMM = ability.targetMM[entry];
  if (entry < ability.bokehDegree.size()) card.bokehDegree = ability.bokehDegree[entry];
  if (entry < ability.flashState.size()) card.flashState = ability.flashState[entry];
  return true;
}

void ApplyColorStyleFlash(_QRecommendNodeResult_& card) {
  if (card.colorStyleInfo && !card.colorStyleInfo->flashState.empty())
    card.flashState = card.colorStyleInfo->flashState.front();
}

void NumberCards(CardList& cards) {
  int32_t index = 0;
  for (const CardPtr& card : cards) card->resultIndex = index++;
}

void EraseMarkedCards(CardList& cards) {
  const auto marked = [](const CardPtr& card) { return card->toRemove; };
  cards.erase(std::remove_if(cards.begin(), cards.end(), marked), cards.end());
}

void LogCard(const _QRecommendNodeResult_& card) {
  if (card.compositionBoxConidtion)
    LOGD(
        "_LogRecommendResultList resultIndex = %d, abilityID = %s, colorStyleID = %s, "
        "compositionType = %d!",
        card.resultIndex, card.abilityID.c_str(), card.colorStyleID.c_str(),
        card.compositionBoxConidtion->compositionType);
  else
    LOGD("_LogRecommendResultList resultIndex = %d, abilityID = %s, colorStyleID = %s!",
         card.resultIndex, card.abilityID.c_str(), card.colorStyleID.c_str());
}

}  // namespace tamb
