#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>

namespace qel {

// The number that the text begins with, read as by strtof (errno included), except that the decimal
// point is a point whatever locale the host has set.
inline std::optional<float> LeadingFloat(const char* text) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  const float number = strtof_l(text, &end, classic);
  return end == text ? std::nullopt : std::optional(number);
}

}  // namespace qel
