// A JSON document that is safe to build from any host text: its depth is bounded, its members keep
// their order, and freeing it allocates nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamb {

struct JsonTree {
  enum class Type { kOther, kNumber, kString, kArray, kObject };

  Type type = Type::kOther;
  std::string key;  // Its name, when it is a member of an object.
  double number = 0;
  std::string text;
  std::vector<JsonTree> children;

  bool IsNumber() const { return type == Type::kNumber; }
  bool IsString() const { return type == Type::kString; }
  bool IsArray() const { return type == Type::kArray; }
  bool IsObject() const { return type == Type::kObject; }

  // Null unless this is an object with such a member.
  const JsonTree* Find(std::string_view name) const;
};

// Nothing unless the whole text is strict JSON. Arrays and objects nested more than `levels` deep
// are checked but come back empty. A repeated member has its first place and its last value.
std::optional<JsonTree> ParseJsonTree(std::string_view text, size_t levels);

}  // namespace tamb
