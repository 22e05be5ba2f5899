// The forms in which values appear in the output.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb {

// A member's name that jsoncpp need not copy: root["Title"_key].
inline Json::StaticString operator""_key(const char* name, size_t /*length*/) {
  return Json::StaticString(name);
}

// Every byte that is not part of a valid UTF-8 character becomes U+FFFD. Left to jsoncpp, such a
// byte would swallow its neighbours.
Json::Value JsonText(const std::string& text);

// Null unless it is finite. jsoncpp would write infinity as 1e+9999, which its own reader refuses.
Json::Value JsonReal(double number);

// A number as a text with six decimals, whatever the host's locale.
Json::Value JsonDecimal(float number);

// The host reads a rectangle as left, right, top, bottom.
void AppendBoxTexts(const RectF& box, Json::Value& array);

template <typename T>
Json::Value JsonArray(const std::vector<T>& values) {
  Json::Value array(Json::arrayValue);
  for (const T& value : values) {
    if constexpr (std::is_same_v<T, std::string>) {
      array.append(JsonText(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      array.append(JsonReal(value));
    } else {
      array.append(value);
    }
  }
  return array;
}

inline void SetUnlessEmpty(Json::Value& object, Json::StaticString key, const std::string& text) {
  if (!text.empty()) object[key] = JsonText(text);
}

}  // namespace tamb
