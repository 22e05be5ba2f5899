// Random picks from the C generator, which the agent seeds with each frame's time stamp: replaying
// a recorded preview gives the same picks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamb {

// An index below n. An n below 1 is returned as it is, without a draw.
int32_t RandomIndex(int32_t n);

// One of the texts. An empty list gives the empty text, without a draw.
const std::string& RandomEntry(const std::vector<std::string>& texts);

// An index drawn with the given weights; evenly when they sum to 0 or less, -1 when there are none.
int32_t WeightedRandomPick(std::vector<float> weights);

}  // namespace tamb
