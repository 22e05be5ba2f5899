#include "xml/value_syntax.h"

#include <locale>
#include <sstream>

#include "platform/log.h"
#include "platform/number_text.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Neither follows the host's locale nor mistakes a failed allocation for bad input.
std::istringstream NumberStream(std::string_view text) {
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  stream.exceptions(std::ios::badbit);
  return stream;
}

bool IsDigit(char c, bool hex) {
  return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What may stand between the brackets of "nan(...)".
bool IsNameCharacter(char c) {
  return IsDigit(c, false) || (Lower(c) >= 'a' && Lower(c) <= 'z') || c == '_';
}

// How far scanf's input item for "%f" reaches, and whether it is a whole number.
struct FloatItem {
  size_t end = 0;
  bool complete = false;
};

// How many characters of `word` the text has at `at`, whatever their case.
size_t MatchWord(std::string_view text, size_t at, std::string_view word) {
  size_t n = 0;
  while (n < word.size() && at + n < text.size() && Lower(text[at + n]) == word[n]) ++n;
  return n;
}

FloatItem ScanNamedFloat(std::string_view text, size_t at) {
  if (Lower(text[at]) == 'i') {
    const size_t n = MatchWord(text, at, "infinity");
    return {at + n, n == 3 || n == 8};
  }
  const size_t n = MatchWord(text, at, "nan");
  if (n < 3 || at + n == text.size() || text[at + n] != '(') return {at + n, n == 3};
  size_t end = at + n + 1;
  while (end < text.size() && IsNameCharacter(text[end])) ++end;
  if (end == text.size() || text[end] != ')') return {end, false};
  return {end + 1, true};
}

FloatItem ScanFloatItem(std::string_view text) {
  const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
  size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == text.npos) return {text.size(), false};
  if (at(i) == '+' || at(i) == '-') ++i;
  if (Lower(at(i)) == 'i' || Lower(at(i)) == 'n') return ScanNamedFloat(text, i);

  const bool hex = at(i) == '0' && Lower(at(i + 1)) == 'x';
  if (hex) i += 2;
  size_t digits = 0;
  for (; IsDigit(at(i), hex); ++i) ++digits;
  if (at(i) == '.') {
    for (++i; IsDigit(at(i), hex); ++i) ++digits;
  }
  if (digits == 0 || Lower(at(i)) != (hex ? 'p' : 'e')) return {i, digits > 0};
  ++i;
  if (at(i) == '+' || at(i) == '-') ++i;
  size_t exponent = 0;
  for (; IsDigit(at(i), false); ++i) ++exponent;
  return {i, exponent > 0};
}

}  // namespace

std::optional<float> ScannedFloat(std::string_view text) {
  const FloatItem item = ScanFloatItem(text);
  if (!item.complete) return std::nullopt;
  return qel::LeadingFloat(std::string(text.substr(0, item.end)).c_str());
}

template <typename Number>
std::optional<Number> LeadingNumber(std::string_view text) {
  Number number{};
  if (NumberStream(text) >> number) return number;
  // A failed stream leaves 0, unless the number was too large.
  if (number != 0) LOGW("Number %s is out of range, skipped!", std::string(text).c_str());
  return std::nullopt;
}

template <typename Number>
void _StringToNumberVector(std::string_view text, std::vector<Number>& list) {
  std::istringstream stream = NumberStream(text);
  while (true) {
    for (Number number{}; stream >> number;) list.push_back(number);
    if (stream.eof()) return;
    stream.clear();
    if (stream.get() != ',') {
      LOGE("_StringToNumberVector failed casue not %c.", ',');
      return;
    }
  }
}

template std::optional<int32_t> LeadingNumber(std::string_view);
template std::optional<float> LeadingNumber(std::string_view);
template void _StringToNumberVector(std::string_view, std::vector<int32_t>&);
template void _StringToNumberVector(std::string_view, std::vector<float>&);

void SplitList(std::string_view text, std::vector<std::string>& list, char separator) {
  if (text.empty()) return;
  for (size_t end = text.find(separator); end != text.npos && end > 0; end = text.find(separator)) {
    list.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  list.emplace_back(text);
}

std::vector<std::string> SplitTerminated(std::string_view text, char separator) {
  std::vector<std::string> pieces = SplitAll(text, separator);
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace tamb
