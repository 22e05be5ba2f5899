#include "utils/text.h"

#include <algorithm>

#include "platform/log.h"

namespace tamb {

std::vector<std::string> SplitAll(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

int32_t CountSubstring(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  int32_t count = 0;
  for (size_t at = text.find(pattern); at != text.npos;
       at = text.find(pattern, at + pattern.size()))
    ++count;
  return count;
}

std::string EnsureEndSymbol(std::string_view text, const std::vector<std::string>& endSymbols,
                            std::string_view symbol) {
  if (text.empty()) return {};
  const size_t last = text.find_last_not_of(' ');
  std::string result(last == text.npos ? text : text.substr(0, last + 1));
  for (const std::string& end : endSymbols) {
    if (EndsWith(result, end)) return result;
  }
  LOGD("retStr = %s add symbol!", result.c_str());
  result += symbol;
  return result;
}

bool IsStringInVector(const std::vector<std::string>& list, std::string_view text) {
  if (list.empty()) LOGW("vectorData empty!");
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace tamb
