/*
 * Checks that the JSON parser gives an empty result for text that is blank, cut short, malformed
 * or nested too deeply, and that missing members read as null.
 */
#include "utils/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tamb::test {
namespace {

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, BadTextsGiveNothingAndLeaveTheReaderUsable) {
  JsonTextReader reader;
  const std::string texts[] = {
      "", " ", "{\"Index\": 1", "[1,]", "index", Nested(kMaxJsonDepth + 1), Nested(200'000)};
  for (const std::string& text : texts) {
    // One reader serves the whole loop, so state left behind by a refused text would spoil the
    // good parse that follows it.
    EXPECT_FALSE(reader.Parse(text)) << text.substr(0, 20);
    EXPECT_EQ(reader.Parse("{\"Index\": 2}").value()["Index"], 2) << "after " << text.substr(0, 20);
  }
  EXPECT_TRUE(reader.Parse(Nested(kMaxJsonDepth)));
}

TEST(JsonText, TrailingTextIsRefusedOnRequest) {
  // By default whatever follows the first value is ignored, and a closing comment does not count
  // as trailing text.
  EXPECT_TRUE(ParseJsonText("{} {}"));
  EXPECT_FALSE(ParseJsonText("{} {}", TrailingText::kRefused));
  EXPECT_TRUE(ParseJsonText("{} // end\n", TrailingText::kRefused));
}

TEST(JsonText, AMemberOfAnythingButAnObjectIsNull) {
  for (const char* text : {"[1]", "3", "\"a\"", "null", "{\"b\": 1}"}) {
    EXPECT_TRUE(JsonMember(ParseJsonText(text).value(), "a").isNull()) << text;
  }
  EXPECT_EQ(JsonMember(ParseJsonText("{\"a\": 1}").value(), "a"), 1);
}

}  // namespace
}  // namespace tamb::test
