// Time as the frames tell it, in microseconds.
#pragma once

#include <cstdint>

#include "platform/log.h"

namespace tamb {

// later - earlier, saturating.
inline int64_t MicrosecondsBetween(int64_t earlier, int64_t later) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(later, earlier, &difference)) return difference;
  return later > earlier ? INT64_MAX : INT64_MIN;
}

inline float SecondsBetween(int64_t earlier, int64_t later) {
  return static_cast<float>(MicrosecondsBetween(earlier, later)) / 1e6f;
}

// Wall-clock time. It names sessions and takes part in no decision.
int64_t NowMicroseconds();

// How many of the stamps (oldest first) lie within `windowSeconds` of the newest; all of them for a
// negative window. When `strict`, a history that does not yet cover the window counts as none.
template <typename Stamps>
int32_t CountStampsInWindow(const Stamps& stamps, bool strict, float windowSeconds) {
  const auto size = static_cast<int32_t>(stamps.size());
  if (size == 0) {
    LOGW("cacheTimeSize = %d", size);
    return 0;
  }
  if (windowSeconds < 0) return size;

  const int64_t newest = stamps[size - 1];
  const float total = SecondsBetween(stamps[0], newest);
  if (strict && windowSeconds > total) {
    LOGD("Total interval = %f less than timeWinSize = %f!", total, windowSeconds);
    return 0;
  }
  for (int32_t count = 0; count < size; ++count) {
    const float interval = SecondsBetween(stamps[size - 1 - count], newest);
    if (interval > windowSeconds) {
      LOGD("interval = %f, winSize = %d", interval, count);
      return count;
    }
  }
  return size;
}

}  // namespace tamb
