// Arithmetic that stays defined whatever numbers the host or the configuration sends.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tamb {

// Truncates toward zero and saturates; NaN gives 0.
template <typename Int = int32_t>
Int TruncateToInt(double value) {
  using Limits = std::numeric_limits<Int>;
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(value);
}

inline void IncreaseSaturated(int32_t& value, int32_t cap) {
  value = value < cap ? value + 1 : cap;
}

// Keeps count of the frames in a row in which something held.
inline void CountRun(int32_t& run, bool holds) {
  if (holds) {
    IncreaseSaturated(run, std::numeric_limits<int32_t>::max());
  } else {
    run = 0;
  }
}

// Orders scores from the highest down. NaN comes last, so that sorting stays defined.
inline bool RanksAbove(float a, float b) { return a > b || (std::isnan(b) && !std::isnan(a)); }

// A size, as "%d" takes it.
template <typename Container>
int SizeOf(const Container& container) {
  return static_cast<int>(container.size());
}

}  // namespace tamb
