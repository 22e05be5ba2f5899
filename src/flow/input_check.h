#pragma once

#include "orko_tamb_agent.h"

namespace tamb {

// Whether the frame carries complete scene and colour-style classes. Logs the first fault.
bool CheckInArgs(const QTambAgentInArgs& in);

}  // namespace tamb
