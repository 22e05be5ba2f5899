/*
 * Decides whether a line of model output may greet the user, and which part of it. ExtractGreeting
 * cuts symbols and blanks from the ends, then turns the line down for its length, an emoji, a list
 * marker or a black list match. The checks decode UTF-8 through FirstCodePoint and eat text
 * through Skip and SkipAll, which shorten a view and copy no bytes. The result is such a view too,
 * so it lives only as long as the buffer behind `line`.
 */
#include "thinking/streamed_greeting.h"

#include <algorithm>
#include <iterator>

#include "platform/log.h"

namespace tamb {
namespace {

struct CodePoint {
  char32_t value = 0;
  size_t bytes = 0;  // 0 when there is none.
};

// Lenient: it trusts the lead byte, and does not check the bytes that follow it.
CodePoint FirstCodePoint(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return {lead, 1};
  const size_t bytes = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Zero bytes tells the callers to stop. It covers a stray continuation byte, an impossible lead
  // byte, and a sequence cut off by the end of the text, which the loop below would read past.
  if (lead < 0xC0 || lead >= 0xF8 || bytes > text.size()) return {};
  // The mask keeps the lead byte's payload, and each further byte adds six bits. For E2 80 A2 it
  // is 0x7F >> 3 = 0x0F, so the value goes 0x2, 0x80, 0x2022, the bullet.
  char32_t value = lead & (0x7F >> bytes);
  for (size_t i = 1; i < bytes; ++i) value = value << 6 | (text[i] & 0x3F);
  return {value, bytes};
}

bool IsOneOf(char32_t c, std::u32string_view set) { return set.find(c) != set.npos; }
bool IsBetween(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool IsSpace(char32_t c) {
  return IsBetween(c, 0x09, 0x0D) || IsBetween(c, 0x2000, 0x200A) ||
         IsOneOf(c, U" \x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000");
}

bool IsEmoji(char32_t c) {
  return IsBetween(c, 0x2600, 0x27BF) || IsBetween(c, 0x1F1E0, 0x1F1FF) ||
         IsBetween(c, 0x1F300, 0x1F64F) || IsBetween(c, 0x1F680, 0x1F6FF) ||
         IsBetween(c, 0x1F900, 0x1FAFF);
}

// The decimal digits of Unicode 10. A fixed table, so that every platform agrees.
bool IsDigit(char32_t c) {
  static constexpr char32_t kZeros[] = {
      0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,
      0xBE6,   0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,
      0x1090,  0x17E0,  0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,
      0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,
      0xFF10,  0x104A0, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0,
      0x11650, 0x116C0, 0x11730, 0x118E0, 0x11C50, 0x11D50, 0x16A60, 0x16B50, 0x1E950};
  // Five runs of ten mathematical digits lie back to back here, so one range covers all 50. The
  // other scripts are found by their zero.
  return IsBetween(c, 0x1D7CE, 0x1D7FF) ||
         std::any_of(std::begin(kZeros), std::end(kZeros),
                     [c](char32_t zero) { return IsBetween(c, zero, zero + 9); });
}

bool IsBullet(char32_t c) { return IsOneOf(c, U"*-•"); }
bool IsOpeningBracket(char32_t c) { return IsOneOf(c, U"(（"); }
bool IsClosingBracket(char32_t c) { return IsOneOf(c, U")）"); }
bool IsNumberingMark(char32_t c) { return IsOneOf(c, U").:：、"); }

// Drops the text's first code point if it is of the class.
bool Skip(std::string_view& text, bool (*isOfClass)(char32_t)) {
  const CodePoint first = FirstCodePoint(text);
  if (first.bytes == 0 || !isOfClass(first.value)) return false;
  text.remove_prefix(first.bytes);
  return true;
}

bool SkipAll(std::string_view& text, bool (*isOfClass)(char32_t)) {
  bool any = false;
  while (Skip(text, isOfClass)) any = true;
  return any;
}

std::string_view TrimSpace(std::string_view text) {
  SkipAll(text, IsSpace);
  while (!text.empty()) {
    // Steps back over continuation bytes to a lead byte, so that a wide blank such as U+3000, E3
    // 80 80, is tested and cut as a whole.
    size_t start = text.size() - 1;
    while (start > 0 && (text[start] & 0xC0) == 0x80) --start;
    std::string_view last = text.substr(start);
    if (!Skip(last, IsSpace)) break;
    text = text.substr(0, start);
  }
  return text;
}

// Closing quotes and brackets stay.
std::string_view StripSymbols(std::string_view line) {
  // For a line of nothing but symbols, min turns npos into the full length, and below npos + 1
  // wraps to 0. Both give an empty view.
  line.remove_prefix(std::min(line.find_first_not_of(" \t\r\n\"'`{[(<"), line.size()));
  return line.substr(0, line.find_last_not_of(" \t\r\n") + 1);
}

// Looks only as far as the text can be decoded.
bool IsShortAndPlain(std::string_view text, int32_t limit) {
  int64_t count = 0;
  for (CodePoint c; (c = FirstCodePoint(text)).bytes > 0; text.remove_prefix(c.bytes)) {
    if (IsEmoji(c.value)) return false;
    ++count;
  }
  return count <= limit;
}

// The space tells "1. Go" from "1.5 times".
bool StartsWithMarkAndSpace(std::string_view text) {
  SkipAll(text, IsSpace);
  return Skip(text, IsNumberingMark) && Skip(text, IsSpace);
}

bool IsListItem(std::string_view text) {
  if (Skip(text, IsBullet)) return true;
  Skip(text, IsOpeningBracket);
  SkipAll(text, IsSpace);
  if (!SkipAll(text, IsDigit)) return false;
  SkipAll(text, IsSpace);
  // The text goes in by value, so a failed first try has eaten nothing. "1) Go" passes it, since
  // ')' is a numbering mark too. "1). Go" fails it at the '.', and passes the second try once the
  // bracket is skipped.
  return StartsWithMarkAndSpace(text) ||
         (Skip(text, IsClosingBracket) && StartsWithMarkAndSpace(text));
}

}  // namespace

std::optional<std::string_view> ExtractGreeting(std::string_view line, int32_t limit,
                                                const BlackList& blackList) {
  line = StripSymbols(line);
  // Used for the checks alone: Unicode blanks at the ends do not count towards the limit. The
  // black list and the result take `line`.
  const std::string_view words = TrimSpace(line);
  if (words.empty() || !IsShortAndPlain(words, limit) || IsListItem(words)) return std::nullopt;
  if (FindBlackListGroup(line, blackList)) {
    LOGD("greeting Meet black -> %s", std::string(line).c_str());
    return std::nullopt;
  }
  return line;
}

}  // namespace tamb
