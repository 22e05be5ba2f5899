#include "utils/frame_time.h"

#include <sys/time.h>

#include <cinttypes>

namespace tamb {

int64_t NowMicroseconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return int64_t{now.tv_sec} * 1000000 + now.tv_usec;
}

int64_t FrameClock::Tick(int64_t stamp) {
  const int64_t step = MicrosecondsBetween(lastStamp_, stamp);
  if (started_ && step < 0) {
    LOGW("timeStamp went back by %" PRId64 " us, from %" PRId64 " to %" PRId64
         ": the agent counts no time passed, and stays at %" PRId64,
         MicrosecondsBetween(stamp, lastStamp_), lastStamp_, stamp, time_);
  }
  time_ = Read(stamp);
  started_ = true;
  lastStamp_ = stamp;
  return time_;
}

}  // namespace tamb
