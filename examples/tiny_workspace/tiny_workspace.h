// Writes a complete embedding work space that is small enough to make on the spot.
//
// Its network is UNTRAINED: the weights are seeded random numbers. A text that equals a label gets
// that label and no other. Any other text gets no label, or one unrelated to its meaning.
//
// A program outside this build tree: after `make build`, run
//   cmake --build build/release --target tiny_workspace
// which makes build/release/examples/tiny_workspace/libtiny_workspace.a. Compile as C++17 with
// -I examples, include "tiny_workspace/tiny_workspace.h", and link that archive; this header needs
// no other library's headers. The archive does not contain the agent, so it goes beside the
// installed one. It is never installed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tamb::tiny {

// The label texts of each category: UTF-8, of 1 to 62 characters.
using LabelsByCategory = std::map<std::string, std::vector<std::string>>;

// Writes embedding_config.xml, word.bin, position.bin, token_type.bin, model.safetensors,
// config.json, tokenizer/tokenizer.json and labels.json into the folder, which is made if need be.
// Without any label there is no label file. Throws when a file cannot be written, or a label is
// unfit or too like another for this network to tell them apart.
void WriteWorkspace(const std::string& folder, const LabelsByCategory& labels);

}  // namespace tamb::tiny
