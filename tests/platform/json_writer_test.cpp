/*
 * Asks one qel::JsonWriter for the same node twice and finds only the second left, then offers
 * members to a string and to a null parent, which both turn them down.
 */
#include "platform/json_writer.h"

#include <gtest/gtest.h>

namespace tamb::test {

TEST(JsonWriter, ARepeatedNodeReplacesTheOldOneAndOnlyObjectsTakeMembers) {
  qel::JsonWriter writer;
  Json::Value& root = *writer.root();
  EXPECT_TRUE(writer.setStringSubNode(writer.newNode(&root, "call"), "old", "a"));
  EXPECT_TRUE(writer.setStringSubNode(writer.newNode(&root, "call"), "new", "b"));
  EXPECT_EQ(root["call"].size(), 1u);
  EXPECT_EQ(root["call"]["new"].asString(), "b");

  EXPECT_EQ(writer.newNode(&root["call"]["new"], "child"), nullptr);
  EXPECT_FALSE(writer.setStringSubNode(nullptr, "child", "c"));
}

}  // namespace tamb::test
