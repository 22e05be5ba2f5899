// The process-wide log sink and its printf-style front. Code logs through platform/log.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#define QEL_EXPORT __attribute__((visibility("default")))

namespace qel {

// Libraries of one process may share the sink, so its members keep their order.
class Debugger {
 public:
  QEL_EXPORT ~Debugger();

  // 0 is silence, 1 errors only, 5 everything. The level may be read and set from any thread.
  int32_t level() const { return level_.load(std::memory_order_relaxed); }
  bool admits(int32_t messageLevel) const { return level() >= int64_t{7} - messageLevel; }

  // The named property, when set, wins over `level`.
  void setLogLevel(int32_t level, const char* propertyName);

  int32_t printLog(int32_t level, const char* tag, const char* text) const;

  // Dumps of the algorithms behind the agent; only another library that shares the sink sets them.
  bool dumpEnabled() const { return (flags_ & 1) != 0; }
  const std::string& dumpPath() const { return dumpPath_; }

 private:
  std::atomic<int32_t> level_{3};
  int32_t flags_ = 0;
  std::string dumpPath_;
  std::string reserved_;
};

namespace Default {

QEL_EXPORT Debugger& getDebugger();

// Formats and writes one message, cut to 1023 bytes. Answers 0 when the level filters it out.
QEL_EXPORT int32_t logger(int32_t level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace Default
}  // namespace qel
