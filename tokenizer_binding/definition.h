// Checked reading of a tokenizer definition. What is missing, mistyped or unknown is refused rather
// than guessed, since a wrong guess would give wrong ids without a sign.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_tree.h"

namespace tamb::subword {

using qel::JsonTree;

// A definition that cannot be used, or a text that it cannot encode.
class TokenizerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict JSON only, so every text in the result is valid UTF-8.
JsonTree ParseDefinition(std::string_view json);

// Members that must be there, with the right type.
std::string TextOf(const JsonTree& object, const std::string& name);
bool FlagOf(const JsonTree& object, const std::string& name);
uint32_t NumberOf(const JsonTree& object, const std::string& name);
const std::vector<JsonTree>& ListOf(const JsonTree& object, const std::string& name);
const JsonTree& ObjectOf(const JsonTree& object, const std::string& name);

// The value as a token id; `name` is for the error.
uint32_t AsNumber(const JsonTree& value, const std::string& name);

// The steps of a component in order: none for null, and for a "Sequence" those of its `listName`.
std::vector<const JsonTree*> StepsOf(const JsonTree& component, const std::string& listName);

[[noreturn]] void ThrowUnsupported(const std::string& role, const std::string& name);

}  // namespace tamb::subword
