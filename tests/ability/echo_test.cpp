/*
 * Checks how Echo ranks style names by the heats in a JSON history. Rank wraps the heats into such
 * a history and calls decide with the current scenes and the matched styles; decide returns the
 * ranked names and fills fromEcho on the side. gtest builds a new fixture for each test, so
 * changes to param do not carry over.
 */
#include "ability/echo.h"

#include <gmock/gmock.h>

#include "support/recommender_step.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

// Tuned so that a style's score is its global heat, and it is promoted above 0.5.
struct EchoTest : testing::Test {
  // A W_g of 1 leaves no weight for scene heat, and the zero weights switch off the match. The
  // thresholds of 9 and -9 and the hard limits of 0 and 9 lie outside what most tests use, so each
  // test enables just the rule it needs.
  EchoTest() {
    param.W_g = param.W_pref = 1;
    param.W_ai = param.W_cross = 0;
    param.T_promote = 9;
    param.T_demote = -9;
    param.T_base = 0.5f;
    param.hard_min = param.ai_explore_extra = 0;
    param.hard_max = 9;
    param.exclude = "never";
  }

  // The matched styles come before the scenes here, but decide takes them the other way round.
  // Both are lists of texts, so a mix-up would compile.
  Texts Rank(const std::string& globalHeats, const Texts& filters = {}, const Texts& scenes = {},
             const std::string& rest = R"("H_scene": {})") {
    const std::string text = HeatStateText("{\"H_global\": {" + globalHeats + "}, " + rest + "}");
    return Echo(param).decide(text.c_str(), scenes, filters, fromEcho);
  }

  _QEchoParam_ param;
  std::unordered_set<std::string> fromEcho;
};

// The hottest name is excluded, and 0.5 is not above the base of 0.5. A repeated key keeps its
// first place but takes its last value, so z still precedes a. A matched style that the history
// lacks is not ranked.
TEST_F(EchoTest, OrdersByScoreThenByPlaceInTheHistory) {
  EXPECT_EQ(Rank(R"("z": 0.7, "never": 5, "cold": 0.5, "a": 0.7, "hot": 1)"),
            (Texts{"hot", "z", "a"}));
  EXPECT_EQ(Rank(R"("z": "replaced", "a": 0.7, "z": 0.7)"), (Texts{"z", "a"}));
  EXPECT_EQ(Rank("", {"matched"}), Texts{});
}

TEST_F(EchoTest, BlendsInTheHottestSceneAndTheMatch) {
  param.W_g = 0.5f;
  param.W_pref = 2;
  param.W_ai = 0.25f;
  param.W_cross = 0.5f;
  const std::string heats = R"("a": 0.5, "b": 0.25, "c": 0, "never": 0)";
  // Scene u is not among the current ones, so its 9 must have no effect. For b the hottest current
  // scene gives 1; for a the missing entry in t counts as 0 and beats the -1 in s.
  const std::string scenes =
      R"("H_scene": {"s": {"b": 0.5, "a": -1}, "t": {"b": 1}, "u": {"a": 9}})";
  LogCapture log;

  // b: P = (0.25 + 1) / 2, score = 2 P + 0.25 + P / 2. a: P = 0.25, score = 0.5.
  EXPECT_EQ(Rank(heats, {"b"}, {"t", "s", "unknown"}, scenes), Texts{"b"});
  EXPECT_THAT(log.Take(), testing::HasSubstr("i 1 name b H 0.625000 A 1 score 1.812500 R 1"));

  // With no scene each of the four has a scene heat of 0.25.
  Rank(heats, {}, {}, scenes);
  EXPECT_THAT(log.Take(), testing::HasSubstr("i 0 name a H 0.375000 A 0 score 0.750000 R 1"));
}

// A heat of 0.05 is below T_demote and drops "disliked" although its match lifts the score to
// 1.05. A heat of 0.4 is above T_promote and keeps "liked" although its score misses 0.5.
TEST_F(EchoTest, StrongPreferencesOverruleTheScore) {
  param.W_ai = 1;
  param.T_promote = 0.3f;
  param.T_demote = 0.1f;
  EXPECT_EQ(
      Rank(R"("disliked": 0.05, "liked": 0.4, "weak": 0.2, "fits": 0.2)", {"disliked", "fits"}),
      (Texts{"fits", "liked"}));
}

// With a ratio of 0.8 the best score of 1 sets a floor of 0.8, which c misses at 0.7. hard_min
// then fills up from styles left out earlier, except those that hard_max cut. So 2 and 0 cut a and
// b for good and yield c and d, and INT32_MAX with 1 yields a, d and e.
TEST_F(EchoTest, PrunesAndFillsUp) {
  const struct {
    float softRatio;
    int32_t hardMin, hardMax;
    Texts expected;
  } cases[] = {
      {0.8f, 0, 9, {"a", "b"}}, {0.8f, 3, 9, {"a", "b", "c"}},      {0.8f, 2, 0, {"c", "d"}},
      {0, 0, 2, {"a", "b"}},    {0, INT32_MAX, 1, {"a", "d", "e"}}, {0, INT32_MIN, 1, {"a"}},
  };
  for (const auto& c : cases) {
    param.soft_score_ratio = c.softRatio;
    param.hard_min = c.hardMin;
    param.hard_max = c.hardMax;
    EXPECT_EQ(Rank(R"("e": 0.1, "d": 0.2, "c": 0.7, "b": 0.85, "a": 1)"), c.expected)
        << "soft ratio " << c.softRatio << ", hard " << c.hardMin << " to " << c.hardMax;
  }
}

TEST_F(EchoTest, ExploresMatchedStylesBehindTheBest) {
  // Two matched styles that missed the base go right behind the best, in the order of the filters:
  // q before p although p is hotter. Then r exceeds the limit, and "unknown" has no heat.
  param.ai_explore_extra = 2;
  const Texts filters{"y", "unknown", "q", "p", "r"};
  EXPECT_EQ(Rank(R"("x": 1, "y": 0.9, "p": 0.3, "q": 0.2, "r": 0.1)", filters),
            (Texts{"x", "q", "p", "y"}));
  EXPECT_EQ(Rank(R"("p": 0.3, "q": 0.2)", filters), (Texts{"q", "p"}));
}

TEST_F(EchoTest, ReportsAnsweredStylesWithEnoughPositiveFeedback) {
  param.positive_count_threshold = 3;
  // The threshold itself suffices, so a counts with 3 while b misses it with 2.9. A count given as
  // text is ignored, and "cold" has enough feedback but is not in the answer.
  Rank(R"("a": 1, "b": 1, "c": 1, "d": 1, "cold": 0)", {}, {},
       R"("H_scene": {}, "positive_count": {"a": 3, "b": 2.9, "c": "9", "d": 1e99, "cold": 9})");
  EXPECT_THAT(fromEcho, testing::UnorderedElementsAre("a", "d"));
}

TEST_F(EchoTest, ScoresThatAreNotNumbersComeLast) {
  // Fills the answer with all styles, without which one whose score compares above nothing would
  // be missing. As a float 1e300 is infinite, and infinity times a weight of 0 is not a number.
  param.hard_min = 9;
  EXPECT_EQ(Rank(R"("huge": 1e300, "b": 0.6, "a": 0.7)"), (Texts{"a", "b", "huge"}));
}

TEST_F(EchoTest, AnUnusableHistoryRanksNothing) {
  // Nesting this deep would exhaust the stack of a parser that recurses per level.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const struct {
    std::string text;
    const char* logged;
  } cases[] = {
      {"{", "heat_state_json: {"},
      {deep, "root must be a JSON object"},
      {"{}", "missing or empty 'moduleResults'"},
      {R"({"moduleResults": [["moduleType"], {"moduleType": 1}]})", "no moduleType 'CAMERA'"},
      {R"({"moduleResults": [{"moduleType": "CAMERA", "items": {"a": 1}}]})", "empty 'items'"},
      {R"({"moduleResults": [{"moduleType": "CAMERA", "items": [{"content": {}}]}]})",
       "missing 'content'"},
      {HeatStateText("[]"), "content must be a JSON object"},
      {HeatStateText("{}"), "missing field 'H_global'"},
      {HeatStateText(R"({"H_global": 1})"), "missing field 'H_scene'"},
      {HeatStateText(R"({"H_global": [], "H_scene": {}})"), "H_global must be a JSON object"},
      {HeatStateText(R"({"H_scene": {}, "H_global": {"a": )" + deep + "}}"),
       "H_global[] must be a number"},
      {HeatStateText(R"({"H_global": {}, "H_scene": []})"), "H_scene must be a JSON object"},
      {HeatStateText(R"({"H_global": {}, "H_scene": {"s": 1}})"),
       "H_scene[] must be a JSON object"},
      {HeatStateText(R"({"H_global": {}, "H_scene": {"s": {"a": true}}})"),
       "H_scene[][] must be a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    LogCapture log;
    // The fallback is the matched styles in their given order, still without the excluded one.
    EXPECT_EQ(Echo(param).decide(c.text.c_str(), {}, {"b", "never", "a"}, fromEcho),
              (Texts{"b", "a"}));
    EXPECT_THAT(log.Take(), testing::HasSubstr(c.logged));
  }
}

TEST_F(EchoTest, MembersOfAnyDepthAreSkipped) {
  // The inner H_scene sits inside an unrelated member. Taking it for the real one would fail,
  // since 1 is not an object.
  const std::string deep =
      std::string(200000, '[') + R"({"H_scene": 1})" + std::string(200000, ']');
  EXPECT_EQ(Rank(R"("a": 1)", {}, {}, "\"extra\": " + deep + R"(, "H_scene": {})"), Texts{"a"});
}

}  // namespace
}  // namespace tamb::test
