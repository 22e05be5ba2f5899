// Time as the frames tell it, in microseconds.
#pragma once

#include <algorithm>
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

// The agent's own time. Hosts stamp frames by the real clock, which the network or the user sets
// back now and then; measured against a stamp taken before such a step, every wait, window and
// time-out would last as long as the step. So on this clock a frame stamped earlier than the last
// one comes no time after it, and time goes on from there: the host's stamps, less every step back
// so far. A step forward is time that passed, as far as anyone can tell, and is kept, up to a
// century, so that no stamp, however wild, leaves the clock no room to go on.
class FrameClock {
 public:
  // The time of a frame that the agent works on, which moves the clock on.
  int64_t Tick(int64_t stamp);

  // The time of a frame that the agent skips: the clock stays where it is.
  int64_t Read(int64_t stamp) const { return started_ ? Advanced(stamp) : Started(stamp); }

  // Another stamp of the host's clock, as it reads on this one now. One later than the last
  // frame's was taken before a step back, and is as good as now.
  int64_t Translate(int64_t stamp) const {
    return Later(time_, std::min<int64_t>(0, MicrosecondsBetween(lastStamp_, stamp)));
  }

  // The last frame's stamp, as the host gave it: the calendar's and the dumps'.
  int64_t hostStamp() const { return lastStamp_; }

 private:
  static constexpr int64_t kLongestStep = int64_t{100} * 366 * 24 * 3600 * 1000000;

  static int64_t Started(int64_t stamp) { return std::clamp(stamp, INT64_MIN / 2, INT64_MAX / 2); }
  static int64_t Later(int64_t time, int64_t microseconds) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(time, microseconds, &sum)) return sum;
    return microseconds > 0 ? INT64_MAX : INT64_MIN;
  }
  int64_t Advanced(int64_t stamp) const {
    return Later(time_,
                 std::clamp<int64_t>(MicrosecondsBetween(lastStamp_, stamp), 0, kLongestStep));
  }

  bool started_ = false;
  int64_t lastStamp_ = 0;
  int64_t time_ = 0;  // The last frame's, on this clock.
};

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
