// A JSON document that is safe to build from any host text or data file: its depth is bounded, its
// members keep their order, and freeing it allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct JsonTree {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };

  Type type = Type::kNull;
  std::string key;    // Its name, when it is a member of an object.
  double number = 0;  // 1 for true.
  std::string text;
  std::vector<JsonTree> children;

  bool IsNull() const { return type == Type::kNull; }
  bool IsBool() const { return type == Type::kBool; }
  bool IsNumber() const { return type == Type::kNumber; }
  bool IsString() const { return type == Type::kString; }
  bool IsArray() const { return type == Type::kArray; }
  bool IsObject() const { return type == Type::kObject; }

  // A whole number from 0 to `limit`, which is at most 2^53.
  bool IsCount(int64_t limit) const;

  // Null unless this is an object with such a member.
  const JsonTree* Find(std::string_view name) const;

  // The same, with a null value in place of a missing member.
  const JsonTree& operator[](std::string_view name) const;
};

// Nothing, and the reason in `error`, unless the text is strict JSON up to its end or its first
// NUL. Arrays and objects nested more than `levels` deep are checked but come back empty. A
// repeated member has its first place and its last value.
std::optional<JsonTree> ParseJsonTree(std::string_view text, size_t levels,
                                      std::string* error = nullptr);

}  // namespace qel
