// Code points and their classes, as the tokenizer.json format understands them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamb::subword {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsValidUtf8(std::string_view text);

inline bool IsContinuationByte(char byte) { return (byte & 0xC0) == 0x80; }

// The character that starts at `position`, which moves past it. A stray byte reads as U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& position);

// The character that ends at `position`, which moves to its start.
char32_t PreviousCharacter(std::string_view text, size_t& position);

void AppendUtf8(std::string& text, char32_t character);

bool IsWhiteSpace(char32_t character);

// Control, format and private-use characters. Unassigned ones are not among them.
bool IsControl(char32_t character);

// Unicode's punctuation and the ASCII symbols, such as $ and ^.
bool IsPunctuation(char32_t character);

// Han ideographs. Kana and Hangul are written in words, and so are not among them.
bool IsChinese(char32_t character);

// What \w matches in a Unicode regular expression.
bool IsWordCharacter(char32_t character);

// The canonical decomposition without its non-spacing marks.
std::u32string WithoutAccents(const std::u32string& text);

// Character by character, so a final sigma gets no form of its own.
std::u32string Lowercase(const std::u32string& text);

}  // namespace tamb::subword
