// The "Composition" object: regions of the preview that the host is to run its detectors on. The
// host answers by position in each list, so every card remembers the position of its region.
#pragma once

#include <json/json.h>

#include <cstdint>

#include "recommend/card.h"
#include "xml/subject_param.h"

namespace tamb {

// Lists the regions of the cards that have a box condition and have not asked often enough, and
// counts the request on every card. True when any card's region is to be composed.
bool RequestCardRegions(const CardList& cards, const _QCompositionAIParam_& param,
                        int32_t orientation, Json::Value& composition);

void RequestWholeImageComposition(Json::Value& composition);

}  // namespace tamb
