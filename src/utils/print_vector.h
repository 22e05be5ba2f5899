#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/log.h"

namespace tamb {

// How PrintVector shows one element. A record gets an overload in its own namespace.
inline std::string LogText(const std::string& text) { return text; }
inline std::string LogText(int32_t number) { return std::to_string(number); }
inline std::string LogText(float number) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", number);
  return text;
}

// Logs the values from index `start` on, each at least four characters wide.
template <typename List>
void PrintVector(const char* label, const List& values, int32_t start = 0) {
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  constexpr size_t kWidth = 4;
  std::string line;
  for (auto i = static_cast<size_t>(start); i < values.size(); ++i) {
    const std::string text = LogText(values[i]);
    if (!line.empty()) line += ',';
    if (text.size() < kWidth) line.append(kWidth - text.size(), ' ');
    line += text;
  }
  LOGD("Info[%d-%d] %s = %s!", start, static_cast<int>(values.size()), label, line.c_str());
}

}  // namespace tamb
