// Failures that show where two JSON texts differ, not two long texts side by side.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

namespace tamb::test {

// The first place where the values differ, with both values. Members are taken in the order of
// their names, which is the order in which the agent writes them:
//
//   RecommendResults[1].Title: expected "Natural", got "Warm"
//
// Empty when they are equal. A key or an element that one side lacks is shown as "no key" or
// "no element"; the values' kinds are named when they differ.
std::string FirstDifference(const Json::Value& expected, const Json::Value& actual);

// The first difference of two texts as JSON, as above. Texts that are not both JSON, or that hold
// the same values in other writing, are shown from their first byte that differs:
//
//   (the same JSON, written otherwise) offset 7: expected '{"a":1}\n', got the end of the text
//
// Empty when the texts are equal.
std::string TextDifference(const std::string& expected, const std::string& actual);

// For EXPECT_PRED_FORMAT2, where the texts must be equal to the character:
//
//   EXPECT_PRED_FORMAT2(SameJsonText, Next().text, expected);
//
// A failure names the actual text's expression and the texts' TextDifference, but does not repeat
// the expected text, which is often a long literal.
testing::AssertionResult SameJsonText(const char* actualCode, const char* expectedCode,
                                      const std::string& actual, const std::string& expected);

}  // namespace tamb::test
