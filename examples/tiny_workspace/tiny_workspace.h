// Writes a complete embedding work space that is small enough to make on the spot.
//
// Its network is UNTRAINED: the weights are seeded random numbers. A text matches the label that
// has the same text; which label any other text gets has nothing to do with its meaning.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tamb::tiny {

// The label texts of each category.
using LabelsByCategory = std::map<std::string, std::vector<std::string>>;

// Writes the configuration, tables, network, tokenizer and labels into the folder, which is made if
// need be. Throws std::runtime_error when a file cannot be written or a label is empty or too long.
void WriteWorkspace(const std::string& folder, const LabelsByCategory& labels);

}  // namespace tamb::tiny
