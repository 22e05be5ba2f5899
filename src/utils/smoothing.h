// Turns a history of per-frame hits into one steady decision. A history is anything with size() and
// operator[], oldest first; only the entries inside the window are read, each at most once.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/log.h"
#include "utils/frame_time.h"
#include "utils/numeric.h"
#include "xml/condition.h"

namespace tamb {

// Any other window type counts frames.
inline constexpr int32_t kTimeWindow = 1;

// Any other code measures the run of hits that ends at the newest frame.
enum SmoothType : int32_t { kSmoothByRatio = 1, kSmoothByCount = 2, kSmoothByMajority = 3 };

struct Majority {
  bool value = false;
  int32_t count = 0;
};

// How many of the newest `window` entries equal `value`.
template <typename Hits>
int32_t CountNewest(const Hits& hits, int32_t window, bool value) {
  const auto size = static_cast<int32_t>(hits.size());
  int32_t count = 0;
  for (int32_t i = size - std::clamp(window, 0, size); i < size; ++i) count += hits[i] == value;
  return count;
}

// The same, but only as far back as the first entry that differs.
template <typename Hits>
int32_t CountNewestRun(const Hits& hits, int32_t window, bool value) {
  const auto size = static_cast<int32_t>(hits.size());
  int32_t run = 0;
  while (run < std::min(window, size) && hits[size - 1 - run] == value) ++run;
  return run;
}

// The larger group among the newest `window` entries; false on a tie.
template <typename Hits>
Majority GetMajorityValue(const Hits& hits, int32_t window) {
  const int32_t trues = CountNewest(hits, window, true);
  const int32_t falses = std::clamp(window, 0, static_cast<int32_t>(hits.size())) - trues;
  return {trues > falses, std::max(trues, falses)};
}

// What the condition compares with its threshold, over a window of at least one frame.
template <typename Hits>
float MeasureHits(const _QSmoothCondition_& cond, const Hits& hits, int32_t window, bool hitValue) {
  const int32_t type = cond.smoothType.value;
  if (type == kSmoothByRatio || type == kSmoothByCount) {
    const int32_t count = CountNewest(hits, window, hitValue);
    const float ratio = static_cast<float>(count) / static_cast<float>(window);
    LOGD("allTimes = %d, ratio = %f", count, ratio);
    return type == kSmoothByRatio ? ratio : static_cast<float>(count);
  }
  const auto length =
      static_cast<float>(type == kSmoothByMajority ? GetMajorityValue(hits, window).count
                                                   : CountNewestRun(hits, window, hitValue));
  LOGD("srcValue = %f", length);
  // A threshold below 1 is a share of the whole history, not of the window.
  return cond.threshold.value < 1 ? length / static_cast<float>(hits.size()) : length;
}

// Whether enough recent entries equal `hitValue`. A history that does not fill the window fails
// when `strict`, and is otherwise judged as it is.
template <typename Stamps, typename Hits>
bool CalculateOneSmoothCondition(const _QSmoothCondition_& cond, const Stamps& stamps,
                                 const Hits& hits, bool strict, bool hitValue) {
  const auto size = static_cast<int32_t>(hits.size());
  if (size == 0) {
    LOGD("CalculateOneSmoothCondition vectorData is empty!");
    return false;
  }
  int32_t window = 0;
  if (cond.windowType.value == kTimeWindow) {
    window = CountStampsInWindow(stamps, strict, cond.windowSize.value);
  } else {
    window = TruncateToInt(cond.windowSize.value);
    if (!strict) window = std::min(window, size);
  }
  if (strict && (window > size || window <= 0)) return false;

  const bool holds = cond.threshold.Holds(MeasureHits(cond, hits, std::max(window, 1), hitValue));
  LOGD("CalculateOneSmoothCondition smoothType = %d, resFlag = %d", cond.smoothType.value, holds);
  return holds;
}

}  // namespace tamb
