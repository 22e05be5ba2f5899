// JSON that comes from outside: the host's texts.
#pragma once

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tamb {

// Values are read, written, copied and destroyed by recursion, on a stack that is the host's.
inline constexpr int kMaxJsonDepth = 128;

// What becomes of a text that goes on after its value with more than blanks and comments.
enum class TrailingText { kIgnored, kRefused };

// Setting a reader up costs more than reading a short text, so per-frame callers keep one.
class JsonTextReader {
 public:
  explicit JsonTextReader(TrailingText trailing = TrailingText::kIgnored);

  // Nothing for a text that is empty, malformed or nested deeper than kMaxJsonDepth. Comments are
  // kept. Throws only std::bad_alloc.
  std::optional<Json::Value> Parse(std::string_view text);

 private:
  std::unique_ptr<Json::CharReader> reader_;
};

inline std::optional<Json::Value> ParseJsonText(std::string_view text,
                                                TrailingText trailing = TrailingText::kIgnored) {
  return JsonTextReader(trailing).Parse(text);
}

// The member, or a null value when it is missing or `object` is no object (where jsoncpp's own
// look-up throws).
const Json::Value& JsonMember(const Json::Value& object, std::string_view name);

// Indented with tabs, members sorted by name.
std::string StyledJsonText(const Json::Value& value);

}  // namespace tamb
