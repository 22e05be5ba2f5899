// One-line logging. The macros add the tag, file and line, have their format checked by the
// compiler, and evaluate no argument when the level is filtered out.
#pragma once

#include "platform/debugger.h"

namespace qel {

enum LogLevel { kLogTrace = 2, kLogDebug = 3, kLogInfo = 4, kLogWarning = 5, kLogError = 6 };

// Looked up once, when the library loads, so that a filtered line costs one comparison.
inline const Debugger& logSink = Default::getDebugger();

// For skipping work that only feeds the log.
inline bool LogEnabled(LogLevel level) { return __builtin_expect(logSink.admits(level), 0); }

}  // namespace qel

#define LOG_AT(level, format, ...)                                                                \
  do {                                                                                            \
    if (::qel::LogEnabled(level))                                                                 \
      ::qel::Default::logger(level, "QEL_TAMB_AGENT", "[%s:%d] " format, __FILE_NAME__, __LINE__, \
                             ##__VA_ARGS__);                                                      \
  } while (false)

#define LOGV(...) LOG_AT(::qel::kLogTrace, __VA_ARGS__)
#define LOGD(...) LOG_AT(::qel::kLogDebug, __VA_ARGS__)
#define LOGI(...) LOG_AT(::qel::kLogInfo, __VA_ARGS__)
#define LOGW(...) LOG_AT(::qel::kLogWarning, __VA_ARGS__)
#define LOGE(...) LOG_AT(::qel::kLogError, __VA_ARGS__)

// Leaves the function with `result` unless the condition holds, and logs the condition's text.
#define CHECK_OR_RETURN(condition, result)         \
  do {                                             \
    if (!(condition)) {                            \
      LOGE("check cond '%s' failed!", #condition); \
      return result;                               \
    }                                              \
  } while (false)
