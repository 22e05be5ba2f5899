// Something to show when nothing was recommended.
#pragma once

#include "recommend/card.h"
#include "xml/item_lookup.h"
#include "xml/post_process_param.h"

namespace tamb {

// Draws how many cards to make, then that many different pairs of mode and colour style from the
// table. Drawing a pair that is not configured ends it early. The table must offer a number.
CardList DrawFallbackCards(const _QCSAppendParam_& table, const ItemMap& abilityMap,
                           const ItemMap& colorStyleMap, float uiZoomRatio);

}  // namespace tamb
