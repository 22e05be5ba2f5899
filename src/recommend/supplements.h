// The finishing of combined cards, repeated on every frame until they are shown.
#pragma once

#include <cstdint>

#include "orko_tamb_agent.h"
#include "recommend/card_editing.h"

namespace tamb {

// A card takes its composition's zoom, or else the entry of its mode that fits the frame.
void _CalculateResultTargetUiZoomRation(CardList& cards, const ProposalList& proposals,
                                        const QTambAgentInArgs& in);

// Gives the focal-length portrait cards that have no spot light the first that suits them.
void AppendPortraitSpotLights(CardList& cards, const ItemList& spotLights);

// Of cards that the user could not tell apart, the first stays.
void RemoveDuplicateCards(CardList& cards);

// The default mode alone recommends nothing.
void RemoveEmptyDefaultCards(CardList& cards);

void _MakeSureRecommendListSizeValid(CardList& cards, int32_t maxRecommendNum);

// By the priority of the modes. The cards keep their numbers.
void OrderCards(CardList& cards, bool keepFirst);

void _LogRecommendResultList(const CardList& cards);

}  // namespace tamb
