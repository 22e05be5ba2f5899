// Composition by the cards' box conditions, for a picture that has no planner.
#pragma once

#include "orko_tamb_agent.h"
#include "recommend/card.h"
#include "xml/composition_param.h"

namespace tamb {

// Gives each card with a composition the best of the host's candidate boxes, and readies it for
// guidance. A card that points outside those boxes loses its composition.
void ChooseBoxes(const QTambAgentInArgs& in, const _QCompositionParam_& param, CardList& cards);

}  // namespace tamb
