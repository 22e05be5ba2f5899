#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamb {

// A host's text, where null means none.
inline const char* OrEmpty(const char* text) { return text ? text : ""; }

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Every piece between the separators, empty ones included. An empty text has none.
std::vector<std::string> SplitAll(std::string_view text, char separator);

// Occurrences that do not overlap; none of an empty pattern.
int32_t CountSubstring(std::string_view text, std::string_view pattern);

// The text without trailing blanks, closed with `symbol` unless it is empty or already ends with
// one of `endSymbols`.
std::string EnsureEndSymbol(std::string_view text, const std::vector<std::string>& endSymbols,
                            std::string_view symbol);

// Warns of an empty list.
bool IsStringInVector(const std::vector<std::string>& list, std::string_view text);

}  // namespace tamb
