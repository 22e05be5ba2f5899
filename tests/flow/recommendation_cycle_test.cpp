#include "flow/recommendation_cycle.h"

#include <gtest/gtest.h>

namespace tamb::test {
namespace {

// The host reads "EventTracking" as an object, also in a cycle that has nothing to report.
TEST(RecommendationCycle, TracksEventsInAnObjectThatAResetEmpties) {
  RecommendationCycle cycle;
  EXPECT_EQ(Json::FastWriter().write(cycle.eventTracking), "{}\n") << "before the first cycle";

  cycle.eventTracking["CompositionRule"] = 1;
  cycle = {};  // As the agent's reset does.
  EXPECT_EQ(Json::FastWriter().write(cycle.eventTracking), "{}\n") << "after a reset";
}

}  // namespace
}  // namespace tamb::test
