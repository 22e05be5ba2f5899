// Clocks for the log. Decisions never read them: they take their time from the frame.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/log.h"

namespace qel {

class TimeCounter {
 public:
  // Microseconds on a clock that never jumps.
  static int64_t getUTime() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }

  // Milliseconds since this counter was made.
  double elapsedMs() const { return static_cast<float>(getUTime() - start_) / 1000.0; }

 private:
  int64_t start_ = getUTime();
};

// Marks the start and the end of a scope in the trace log. The name must outlive the object.
class ScopeTrace {
 public:
  explicit ScopeTrace(const char* name) : name_(name) { LOGV("%s enter", name_); }
  ~ScopeTrace() { LOGV("%s leave", name_); }
  ScopeTrace(const ScopeTrace&) = delete;
  ScopeTrace& operator=(const ScopeTrace&) = delete;

 private:
  const char* name_;
};

}  // namespace qel
