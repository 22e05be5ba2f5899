#pragma once

#include <cstdint>

#include "orko_tamb_agent.h"

namespace tamb {

// Logs a whole frame that has passed the input check; does nothing while the log is filtered. A
// recognition that the cycle has already taken is logged as absent.
void LogInArgsInfo(const QTambAgentInArgs& in, int32_t pickedIndex, bool deviceRecognitionTaken,
                   bool cloudRecognitionTaken);

void LogSystemRawInput(const char* heading, const QSystemRawInput& input);

}  // namespace tamb
