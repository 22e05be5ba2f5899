// Guidance for a composition of persons: follows one head until its position, its size and the
// phone's pitch are all as planned.
#pragma once

#include "composition/composition_result.h"
#include "orko_tamb_agent.h"
#include "xml/composition_param.h"

namespace tamb {

// One frame. On the first, whatever is already in place counts at once.
void TrackHead(const QTambAgentInArgs& in, const _QCompositionParam_& param, bool firstFrame,
               _QCompositionNodeResult_& guide);

}  // namespace tamb
