// Checked reading of a tokenizer definition. What is missing, mistyped or unknown is refused rather
// than guessed, since a wrong guess would give wrong ids without a sign.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "utils/json_text.h"

namespace tamb::subword {

// A definition that cannot be used, or a text that it cannot encode.
class TokenizerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict JSON only, so every text in the result is valid UTF-8.
Json::Value ParseDefinition(std::string_view json);

// Members that must be there, with the right type.
std::string TextOf(const Json::Value& object, const std::string& name);
bool FlagOf(const Json::Value& object, const std::string& name);
uint32_t NumberOf(const Json::Value& object, const std::string& name);
const Json::Value& ListOf(const Json::Value& object, const std::string& name);
const Json::Value& ObjectOf(const Json::Value& object, const std::string& name);

// The value as a token id; `name` is for the error.
uint32_t AsNumber(const Json::Value& value, const std::string& name);

// The steps of a component in order: none for null, and for a "Sequence" those of its `listName`.
std::vector<const Json::Value*> StepsOf(const Json::Value& component, const std::string& listName);

[[noreturn]] void ThrowUnsupported(const std::string& role, const std::string& name);

}  // namespace tamb::subword
