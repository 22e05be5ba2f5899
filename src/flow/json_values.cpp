#include "flow/json_values.h"

#include <utf8proc.h>

#include <charconv>
#include <cmath>

namespace tamb {
namespace {

// The length of the longest beginning that is valid UTF-8.
size_t ValidLength(std::string_view text) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  size_t at = 0;
  while (at < text.size()) {
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length =
        bytes[at] < 0x80 ? 1 : utf8proc_iterate(bytes + at, text.size() - at, &code);
    if (length < 1) break;
    at += length;
  }
  return at;
}

}  // namespace

Json::Value JsonText(const std::string& text) {
  std::string_view rest = text;
  std::string mended;
  for (size_t valid = ValidLength(rest); valid < rest.size(); valid = ValidLength(rest)) {
    mended.append(rest.substr(0, valid)).append("\uFFFD");
    rest.remove_prefix(valid + 1);
  }
  return mended.empty() ? text : mended.append(rest);
}

Json::Value JsonReal(double number) { return std::isfinite(number) ? number : Json::Value(); }

Json::Value JsonDecimal(float number) {
  char text[48];  // The largest float has 39 digits before the point.
  const char* end =
      std::to_chars(std::begin(text), std::end(text), double{number}, std::chars_format::fixed, 6)
          .ptr;
  return {text, end};
}

void AppendBoxTexts(const RectF& box, Json::Value& array) {
  for (const float side : {box.left, box.right, box.top, box.bottom})
    array.append(JsonDecimal(side));
}

}  // namespace tamb
