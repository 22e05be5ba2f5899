// What the stages of a recommendation all do to cards.
#pragma once

#include "composition/composition_result.h"
#include "recommend/card.h"
#include "xml/item.h"

namespace tamb {

// A card for a mode and a colour style, which may be null, at the frame's zoom.
CardPtr MakeCard(const ItemPtr& ability, const ItemPtr& colorStyle, float uiZoomRatio);

// A spot light that names no mode suits them all.
bool SpotLightSuits(const _QBaseInfo_& spotLight, const _QBaseInfo_& ability);
void AttachSpotLight(_QRecommendNodeResult_& card, const ItemPtr& spotLight);

// Gives the card the settings of its mode's nearest zoom entry at or below `zoom`; those of the
// first entry whenever that one lies above. False when the mode has no entry.
bool ApplyZoomEntry(_QRecommendNodeResult_& card, float zoom);

// A colour style's flash state wins over the mode's.
void ApplyColorStyleFlash(_QRecommendNodeResult_& card);

void NumberCards(CardList& cards);
void EraseMarkedCards(CardList& cards);

void LogCard(const _QRecommendNodeResult_& card);

}  // namespace tamb
