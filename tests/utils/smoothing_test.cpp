/*
 * Checks how a history of hits and misses is reduced to one measure over a recent window and
 * compared with a threshold. The helpers build a condition and turn a string such as "1011" into
 * stamps and hits, oldest first, so a case reads as a picture of the history. Strict mode demands
 * a history long enough for the window; lenient mode makes do with what there is.
 */
#include "utils/smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace tamb::test {
namespace {

constexpr int32_t kRunLength = 0;
constexpr bool kStrict = true;
constexpr bool kLenient = false;

// The window type keeps its default, which counts frames; the time test overrides it.
_QSmoothCondition_ OverFrames(float window, int32_t type, int32_t op, float threshold) {
  _QSmoothCondition_ cond;
  cond.windowSize.value = window;
  cond.smoothType.value = type;
  cond.threshold = {threshold, op};
  return cond;
}

// One frame every quarter of a second.
bool Holds(const _QSmoothCondition_& cond, std::string_view history, bool strict,
           bool hitValue = true) {
  std::vector<int64_t> stamps;
  std::vector<bool> hits;
  for (const char hit : history) {
    // The size is read before the push, so the stamps run 0, 250000, 500000 and so on.
    stamps.push_back(250'000 * static_cast<int64_t>(stamps.size()));
    hits.push_back(hit == '1');
  }
  return CalculateOneSmoothCondition(cond, stamps, hits, strict, hitValue);
}

TEST(Smoothing, EachTypeMeasuresItsOwnQuantity) {
  const struct {
    const char* hits;
    float window;
    int32_t type;
    bool hitValue;
    float measure;
  } cases[] = {
      {"1011", 4, kSmoothByRatio, true, 0.75f},
      {"1011", 4, kSmoothByRatio, false, 0.25f},
      {"1110", 2.9f, kSmoothByRatio, true, 0.5f},
      {"11011", 4, kSmoothByCount, true, 3},
      {"11100", 3, kSmoothByMajority, true, 2},
      {"11100", 3, kSmoothByMajority, false, 2},
      {"110111", 5, kRunLength, true, 3},
      {"110111", 2, kRunLength, true, 2},
      {"110100", 5, 9, false, 2},
      {"1001", 4, kRunLength, true, 1},
      // Below 1 these two are a share of the whole history.
      {"110111", 5, kRunLength, true, 0.5f},
      {"11111100", 3, kSmoothByMajority, true, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits << " type " << c.type << " = " << c.measure);
    const auto holds = [&](int32_t op) {
      return Holds(OverFrames(c.window, c.type, op, c.measure), c.hits, kStrict, c.hitValue);
    };
    // Equal but not greater pins the measure itself, not just a bound on it.
    EXPECT_TRUE(holds(kEqual));
    EXPECT_FALSE(holds(kGreater));
  }
}

TEST(Smoothing, AWindowThatCannotBeFilledFailsOnlyWhenStrict) {
  const struct {
    float window;
    float lenientRatio;
  } cases[] = {{5, 0.75f}, {1e30f, 0.75f}, {0, 1}, {-3, 1}, {NAN, 1}};
  // Five frames are wanted and four exist, so lenient mode uses them all: 3 / 4 = 0.75. A zero,
  // negative or NaN window gives 1, as the newest frame alone would.
  for (const auto& c : cases) {
    const auto cond = OverFrames(c.window, kSmoothByRatio, kEqual, c.lenientRatio);
    EXPECT_TRUE(Holds(cond, "1011", kLenient)) << c.window;
    EXPECT_FALSE(Holds(cond, "1011", kStrict)) << c.window;
  }
  // A count of 0 would meet this threshold, so the empty history itself must be what fails.
  EXPECT_FALSE(Holds(OverFrames(3, kSmoothByCount, kGreaterEqual, 0), "", kLenient));
}

TEST(Smoothing, ATimeWindowTakesTheFramesWithinItsSeconds) {
  // Both ends count: half a second at quarter-second steps takes in three frames.
  auto threeHits = OverFrames(0.5f, kSmoothByCount, kEqual, 3);
  threeHits.windowType.value = kTimeWindow;
  EXPECT_TRUE(Holds(threeHits, "11111", kStrict));
  EXPECT_FALSE(Holds(threeHits, "11011", kStrict));

  // Three frames span 0.5 seconds, too short for 0.6 when strict.
  threeHits.windowSize.value = 0.6f;
  EXPECT_FALSE(Holds(threeHits, "111", kStrict));
  EXPECT_TRUE(Holds(threeHits, "111", kLenient));
}

TEST(Smoothing, MajorityNamesTheLargerGroup) {
  const std::vector<bool> hits{true, true, true, false, false};
  const auto majority = [&](int32_t window) {
    const Majority found = GetMajorityValue(hits, window);
    return std::pair(found.value, found.count);
  };
  EXPECT_EQ(majority(3), std::pair(false, 2));
  EXPECT_EQ(majority(99), std::pair(true, 3));
  // With a count of 0 the value carries no meaning.
  EXPECT_EQ(majority(-1), std::pair(false, 0));
}

}  // namespace
}  // namespace tamb::test
