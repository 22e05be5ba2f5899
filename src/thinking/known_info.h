// What a prompt tells the model about the time and place of the shot.
#pragma once

#include <cstdint>
#include <string>

#include "orko_tamb_agent.h"

namespace tamb {

struct _QDynamicPromptParam_;

// The model's word for a fact that is missing or withheld.
inline constexpr char kUnknownFact[] = "未知";

struct KnownInfo {
  std::string festival = kUnknownFact;
  std::string season = kUnknownFact;
  std::string timePeriod = kUnknownFact;
  std::string city = kUnknownFact;
};

// The facts at a time stamp, whose unit (seconds to nanoseconds) is told from its size. `system`
// may be null.
KnownInfo vSystemInfoParse(const QSystemRawInput* system, int64_t timeStamp);

// Withholds facts at random, by the configured ratios, so that the model's texts don't all dwell
// on the same ones.
KnownInfo SampleKnownInfo(KnownInfo info, const _QDynamicPromptParam_& ratios);

}  // namespace tamb
