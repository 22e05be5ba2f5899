// The failure messages of tests/support/json_difference.h.

#include "support/json_difference.h"

#include <gtest/gtest.h>

#include <string>

#include "support/agent.h"

namespace tamb::test {
namespace {

TEST(JsonDifference, NamesThePathOfTheFirstDifferenceInTextOrderAndBothValues) {
  const struct {
    const char *expected, *actual, *difference;
  } cases[] = {
      {R"({"a":[1,{"b":"x"}],"c":null})", R"({"c":null,"a":[1,{"b":"x"}]})", ""},
      {R"({"RecommendResults":[{"Title":"Warm"},{"Title":"Natural"}]})",
       R"({"RecommendResults":[{"Title":"Warm"},{"Title":"Warm"}]})",
       R"(RecommendResults[1].Title: expected "Natural", got "Warm")"},
      {R"({"Z":1,"a":1,"b":1})", R"({"Z":1,"a":2,"b":2})", "a: expected 1, got 2"},
      {R"({"a":{"b":1,"c":2}})", R"({"a":{"c":2}})", "a.b: expected 1, got no key"},
      {"{}", R"({"SessionId":"x"})", R"(SessionId: expected no key, got "x")"},
      {R"({"a":[1]})", R"({"a":[1,[true]]})", "a[1]: expected no element, got [true]"},
      {"[1,2]", "[1]", "[1]: expected 2, got no element"},
      {R"({"ResponseCode":8})", R"({"ResponseCode":"8"})",
       R"(ResponseCode: expected 8 (int), got "8" (string))"},
      {R"({"x":0})", R"({"x":0.5})", "x: expected 0 (int), got 0.5 (real)"},
      {R"({"x":null})", R"({"x":false})", "x: expected null (null), got false (boolean)"},
      {R"({"Cls":{"0":[1]}})", R"({"Cls":{"0":[2]}})", R"(Cls["0"][0]: expected 1, got 2)"},
      {"{}", "[]", "the value: expected {} (object), got [] (array)"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(FirstDifference(ParseStrictJson(c.expected), ParseStrictJson(c.actual)), c.difference)
        << "row " << i << ": " << c.expected << " and " << c.actual;
  }
}

TEST(JsonDifference, ShortensLongValuesAtAWholeCharacter) {
  Json::Value expected;
  expected["a"] =
      std::string(78, 'x') + "海";  // The quote, 78 letters, and a character of 3 bytes.
  EXPECT_EQ(FirstDifference(expected, Json::Value(Json::objectValue)),
            "a: expected \"" + std::string(78, 'x') + "..., got no key");
}

TEST(SameJsonText, PassesEqualTextsAndShowsTheFirstDifferenceOfOthers) {
  const struct {
    const char *actual, *expected, *failure;
  } cases[] = {
      {"{\"a\":1}\n", "{\"a\":1}\n", nullptr},
      {R"({"a":[1,2]})", R"({"a":[1,3]})", "a[1]: expected 3, got 2"},
      {"{\"a\":1}", "{\"a\":1}\n",
       "(the same JSON, written otherwise) offset 7: expected '{\"a\":1}\\n', got the end of the "
       "text"},
      {R"({"a":1.0})", R"({"a":1.00})",
       "(the same JSON, written otherwise) offset 8: expected '{\"a\":1.00}', got '{\"a\":1.0}'"},
      {R"({"Title":"a")", R"({"Title":"b"})",
       "(only the expected text is JSON) offset 10: expected '{\"Title\":\"b\"}', got "
       "'{\"Title\":\"a\"'"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyZ",
       "offset 25: expected '...fghijklmnopqrstuvwxyZ', got '...fghijklmnopqrstuvwxyz'"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const testing::AssertionResult result = SameJsonText("text", "expected", c.actual, c.expected);
    EXPECT_EQ(static_cast<bool>(result), c.failure == nullptr) << "row " << i;
    if (c.failure) {
      EXPECT_EQ(result.message(),
                std::string("text is not the expected text. First difference: ") + c.failure)
          << "row " << i;
    }
  }
}

}  // namespace
}  // namespace tamb::test
