// Pairs modes with colour styles, spot lights and compositions.
#pragma once

#include "orko_tamb_agent.h"
#include "recommend/card_editing.h"

namespace tamb {

// What the cards are made of, each list best first.
struct Ingredients {
  ItemList abilities;
  ItemList colorStyles;
  ItemList spotLights;
  ProposalList proposals;
};

// One card per mode, then one of the default mode for each colour style that no mode took. No
// colour style or spot light is used twice.
CardList CombineCards(Ingredients ingredients, const QTambAgentInArgs& in);

}  // namespace tamb
