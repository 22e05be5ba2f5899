/*
 * Checks that the node records frames up to its limit when it has a recommender, and none without
 * one.
 */
#include "stable/env_detect_node.h"

#include <gtest/gtest.h>

#include "recommend/recommend_node.h"
#include "support/frame_builder.h"

namespace tamb::test {
namespace {

TEST(EnvDetect, RecordsTheNewestFramesButReportsNoChange) {
  const RecommendNode recommender(nullptr);  // The node only asks whether there is one.
  EnvDetectNode node({&recommender, /*maxSize=*/2});
  node.SetEnable(false);
  FrameBuilder frame;
  for (const int32_t orientation : {0, 90, 180}) {
    frame->orientation = orientation;
    node.Update(frame);
  }
  // Being disabled does not stop the recording. Three updates with room for two drop orientation
  // 0, so 90 is the oldest.
  ASSERT_EQ(node.series().size(), 2u);
  EXPECT_EQ(node.series()[0].orientation, 90);
  EXPECT_FALSE(node.IsEnvChange());

  // Had Reset kept the record, its size would be 2 again.
  node.Reset();
  node.Update(frame);
  EXPECT_EQ(node.series().size(), 1u);
}

TEST(EnvDetect, RecordsNothingWithoutARecommender) {
  EnvDetectNode node({});
  node.Update(FrameBuilder());
  EXPECT_TRUE(node.series().empty());
}

}  // namespace
}  // namespace tamb::test
