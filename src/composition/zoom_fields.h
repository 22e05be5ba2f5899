// From a crop to the zoom and the guide point that lead the user to it.
#pragma once

#include "composition/planners.h"

namespace tamb {

// Drops the proposals whose zoom the camera cannot reach or whose numbers are not finite.
ProposalList _AddZoomFields(const PlanInput& input, ProposalList proposals);

}  // namespace tamb
