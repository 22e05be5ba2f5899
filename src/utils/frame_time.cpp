#include "utils/frame_time.h"

#include <sys/time.h>

namespace tamb {

int64_t NowMicroseconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return int64_t{now.tv_sec} * 1000000 + now.tv_usec;
}

}  // namespace tamb
