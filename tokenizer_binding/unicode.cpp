/*
 * Decodes and encodes UTF-8 one code point at a time, tests code points for classes such as white
 * space or punctuation, and strips accents or lowers case in UTF-32 text. The class tests combine
 * fixed ranges with utf8proc's general categories. Decoding goes through DecodeFirst, where a
 * length below 1 means failure: IsValidUtf8 stops there, while NextCharacter yields U+FFFD and
 * steps on. Nothing is kept between calls, as the caller holds the position.
 */
#include "tokenizer_binding/unicode.h"

#include <utf8proc.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace tamb::subword {
namespace {

using Ranges = std::initializer_list<std::pair<char32_t, char32_t>>;

// Both ends of a range count. The list only refers to an array that lives as long as the calling
// expression, so it must not be stored.
bool InRanges(char32_t character, Ranges ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [&](const auto& range) {
    return character >= range.first && character <= range.second;
  });
}

const utf8proc_property_t& PropertiesOf(char32_t character) {
  return *utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
}

// utf8proc numbers the categories of one family in a row.
bool InCategories(char32_t character, utf8proc_category_t first, utf8proc_category_t last) {
  const int category = PropertiesOf(character).category;
  return category >= first && category <= last;
}

bool InCategory(char32_t character, utf8proc_category_t category) {
  return InCategories(character, category, category);
}

// The length of the first character in bytes; below 1 when it is malformed.
utf8proc_ssize_t DecodeFirst(std::string_view text, utf8proc_int32_t& character) {
  return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                          static_cast<utf8proc_ssize_t>(text.size()), &character);
}

// utf8proc can do this too, but takes quadratic time over a long run of marks.
void SortMarks(std::u32string& text) {
  // Class 0 ends a run, because marks may not move across such a character. The sort must be
  // stable, since the order of marks of equal class carries meaning. For example e, U+0301 (class
  // 230), U+0323 (class 220) becomes e, U+0323, U+0301.
  const auto classOf = [](char32_t c) { return PropertiesOf(c).combining_class; };
  for (auto first = text.begin(); first != text.end();) {
    first = std::find_if(first, text.end(), classOf);
    const auto last = std::find_if_not(first, text.end(), classOf);
    std::stable_sort(first, last, [&](char32_t a, char32_t b) { return classOf(a) < classOf(b); });
    first = last;
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  utf8proc_int32_t character = 0;
  while (!text.empty()) {
    const utf8proc_ssize_t length = DecodeFirst(text, character);
    if (length < 1) return false;
    text.remove_prefix(length);
  }
  return true;
}

char32_t NextCharacter(std::string_view text, size_t& position) {
  utf8proc_int32_t character = 0;
  const utf8proc_ssize_t length = DecodeFirst(text.substr(position), character);
  // Counting a failure as one byte keeps a walk moving. An empty remainder fails too, so callers
  // must stop at the end of the text themselves.
  position += length < 1 ? 1 : length;
  return length < 1 ? kReplacementCharacter : character;
}

char32_t PreviousCharacter(std::string_view text, size_t& position) {
  // Needs a position above 0, or the first step wraps round. In the bytes 61 C3 A9, position 3
  // goes to 2, a continuation byte, and then to 1, where C3 starts the character.
  do --position;
  while (position > 0 && IsContinuationByte(text[position]));
  size_t start = position;
  return NextCharacter(text, start);
}

void AppendUtf8(std::string& text, char32_t character) {
  // Four bytes hold the longest UTF-8 form. Beyond U+10FFFF utf8proc reports 0 bytes, and nothing
  // is appended.
  utf8proc_uint8_t bytes[4];
  text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
}

bool IsWhiteSpace(char32_t character) {
  // These are control characters by category, so the separator categories below would miss them.
  return InRanges(character, {{'\t', '\r'}, {0x85, 0x85}}) ||
         InCategories(character, UTF8PROC_CATEGORY_ZS, UTF8PROC_CATEGORY_ZP);
}

bool IsControl(char32_t character) {
  // Tab and line feed pass this test as well as IsWhiteSpace, so the order in which a caller asks
  // matters.
  return InCategories(character, UTF8PROC_CATEGORY_CC, UTF8PROC_CATEGORY_CO);
}

bool IsPunctuation(char32_t character) {
  // Unicode files $, +, < and ^ under symbols, hence the ASCII ranges. Symbols beyond ASCII, such
  // as the euro sign, stay out.
  return InRanges(character, {{'!', '/'}, {':', '@'}, {'[', '`'}, {'{', '~'}}) ||
         InCategories(character, UTF8PROC_CATEGORY_PC, UTF8PROC_CATEGORY_PO);
}

bool IsChinese(char32_t character) {
  // Extension E begins at 2B820, but the format has always counted it from 2B920.
  return InRanges(character, {{0x3400, 0x4DBF},
                              {0x4E00, 0x9FFF},
                              {0xF900, 0xFAFF},
                              {0x20000, 0x2A6DF},
                              {0x2A700, 0x2B81F},
                              {0x2B920, 0x2CEAF},
                              {0x2F800, 0x2FA1F}});
}

bool IsWordCharacter(char32_t character) {
  // Letters, marks, digits and letter-like numbers; connectors; joiners and framed letters.
  return InCategories(character, UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_NL) ||
         InCategory(character, UTF8PROC_CATEGORY_PC) ||
         InRanges(character, {{0x200C, 0x200D},
                              {0x24B6, 0x24E9},
                              {0x1F130, 0x1F149},
                              {0x1F150, 0x1F169},
                              {0x1F170, 0x1F189}});
}

std::u32string WithoutAccents(const std::u32string& text) {
  std::u32string parts;
  for (const char32_t character : text) {
    utf8proc_int32_t buffer[4];  // The longest canonical decomposition.
    const utf8proc_ssize_t capacity = std::size(buffer);
    const utf8proc_ssize_t count = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(character), buffer, capacity, UTF8PROC_DECOMPOSE, nullptr);
    // The count is negative for an invalid code point, which is then dropped.
    parts.append(buffer, buffer + std::clamp<utf8proc_ssize_t>(count, 0, capacity));
  }
  // Sorting comes before erasing because a non-spacing mark of class 0 still separates runs;
  // without it, the marks that remain could change places.
  SortMarks(parts);
  const auto isAccent = [](char32_t c) { return InCategory(c, UTF8PROC_CATEGORY_MN); };
  parts.erase(std::remove_if(parts.begin(), parts.end(), isAccent), parts.end());
  return parts;
}

std::u32string Lowercase(const std::u32string& text) {
  std::u32string lower;
  for (const char32_t character : text) {
    lower += static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
    // The one capital whose lower case is two characters: the dotted I keeps its dot.
    if (character == U'\u0130') lower += U'\u0307';
  }
  return lower;
}

}  // namespace tamb::subword
