#include "platform/debugger.h"

#include <cstdarg>
#include <cstdio>

#include "platform/android_platform.h"
#include "platform/properties.h"

#if TAMB_ANDROID_PLATFORM
#include <android/log.h>
#endif

namespace qel {

[[gnu::weak]] Debugger::~Debugger() = default;

void Debugger::setLogLevel(int32_t level, const char* propertyName) {
  level_.store(getIntProperty(propertyName, level), std::memory_order_relaxed);
}

int32_t Debugger::printLog(int32_t level, const char* tag, const char* text) const {
#if TAMB_ANDROID_PLATFORM
  return __android_log_write(level, tag, text);  // The levels are Android's priorities.
#else
  const char letter = level >= 2 && level <= 6 ? "VDIWE"[level - 2] : '?';
  return std::fprintf(stderr, "%c %s: %s\n", letter, tag, text);
#endif
}

namespace Default {

// Weak, so that every library of the process that carries this front ends up with one sink.
[[gnu::weak]] Debugger& getDebugger() {
  static Debugger g_default_debugger;
  return g_default_debugger;
}

[[gnu::weak]] int32_t logger(int32_t level, const char* tag, const char* format, ...) {
  const Debugger& sink = getDebugger();
  if (!sink.admits(level)) return 0;

  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return sink.printLog(level, tag, text);
}

}  // namespace Default
}  // namespace qel
