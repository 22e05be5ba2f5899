/*
 * Loads label vectors from JSON into LabelMatcher and checks which labels a query vector gets and
 * with what scores. Most vectors have two dimensions, so a label's cosine to the default query is
 * chosen directly; the score is a logistic function of that cosine, with 0.4 as the lowest
 * accepted value. The later tests check what survives bad input: a bad entry is dropped alone, and
 * a bad file leaves the labels loaded before it in use.
 */
#include "embedding/core/label_match.h"

#include <gmock/gmock.h>

#include <cmath>

#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

// A label of length 10 at that cosine to the query (3, 0).
std::string Label(const std::string& text, double cosine) {
  return R"({"label": ")" + text + R"(", "embedding": [)" + std::to_string(10 * cosine) + "," +
         std::to_string(10 * std::sqrt(1 - cosine * cosine)) + "]}";
}

struct LabelMatching : testing::Test {
  int32_t LoadText(const std::string& json) { return matcher.load(dir.Write("labels", json)); }
  // The wrapper puts another "dimensions" key, nested under "other", ahead of the real one, so
  // loading has to go by the top-level key.
  int32_t Load(const std::string& categories) {
    return LoadText(R"({"other": [{"dimensions": 1}], "dimensions": {)" + categories + "}}");
  }
  MatchResult Match(const std::string& category, const std::vector<float>& query = {3, 0}) {
    return matcher.match(category, query.data(), static_cast<int32_t>(query.size()));
  }

  TempDir dir;
  LogCapture log;
  LabelMatcher matcher;
};

TEST_F(LabelMatching, SubjectAndMoodGetTheTwoBestLabelsAndOthersOne) {
  const std::string list =
      "[" + Label("a", 0) + "," + Label("b", 0.02) + "," + Label("c", 0.1) + "]";
  // The third key ends in a blank and is therefore an ordinary category, limited to one label.
  ASSERT_EQ(Load(R"("主体":)" + list + R"(,"氛围":)" + list + R"(,"主体 ":)" + list), 0);
  EXPECT_THAT(Match("氛围").labels, ElementsAre("c", "b"));
  EXPECT_THAT(Match("主体 ").labels, ElementsAre("c"));
  // 1 / (1 + exp(-34.488 * cosine))
  EXPECT_THAT(Match("主体").scores, ElementsAre(Pair("b", FloatNear(0.665914f, 1e-6)),
                                                Pair("c", FloatNear(0.969195f, 1e-6))));
}

TEST_F(LabelMatching, ThresholdAndTies) {
  // A unit vector at the cosine -0.0117567014, which scores exactly 0.4f, and still does when the
  // exponential is off by its last bit.
  const std::string atThreshold =
      R"({"label": "equal", "embedding": [-0.0117567014, 0.999930859]})";
  // Label() writes six decimals, too few for the threshold vector, which is spelled out instead.
  // The cosine -0.0118 scores about 0.3996 and is dropped, while -0.0117 scores about 0.4005 and
  // stays.
  ASSERT_EQ(Load(R"("主体": [)" + Label("out", -0.0118) + "," + Label("in", -0.0117) +
                 R"(], "氛围": [)" + Label("out", -0.0118) + "," + atThreshold +
                 R"(], "saturated": [)" + Label("first", 0.6) + "," + Label("nearer", 1) + "]"),
            0);
  EXPECT_THAT(Match("主体").labels, ElementsAre("in"));
  EXPECT_THAT(Match("氛围").scores, ElementsAre(Pair("equal", 0.4f)));
  // Both cosines round to a score of 1.0f, so the ranking has to use the cosine itself; by score
  // alone the tie would go to the label listed first.
  EXPECT_THAT(Match("saturated").scores, ElementsAre(Pair("nearer", 1.0f)));
  EXPECT_THAT(Match("saturated", {0, 0}).scores, ElementsAre(Pair("first", 0.5f)));
  EXPECT_THAT(Match("saturated", {NAN, 1}).labels, IsEmpty());
}

TEST_F(LabelMatching, EachSubgroupGivesItsBestInTheOrderOfTheNames) {
  ASSERT_EQ(Load(R"("主体": {"z": [)" + Label("x", 0.1) + R"(], "far": [)" + Label("no", -1) +
                 R"(], "none": 5, "b": [)" + Label("y", 0.1) + "," + Label("w", 0.05) +
                 R"(], "a": [)" + Label("x", 0) + "]}"),
            0);
  const MatchResult result = Match("主体");
  EXPECT_THAT(result.labels, ElementsAre("x", "y", "x"));
  // x wins in both a and z. The score kept is the first, 0.5 from cosine 0, and not the 0.969 that
  // z gives.
  EXPECT_EQ(result.scores.at("x"), 0.5f);
  EXPECT_THAT(log.Take(), HasSubstr("category[主体].subgroup[none] 0 labels"));
}

TEST_F(LabelMatching, UnusableEntriesCostOnlyThemselves) {
  // The second "c" replaces the first, whose one-number vector must not set the dimension to 1. In
  // the last entry [true, false] counts as 1, 0, and its label must not be taken from the nested
  // "inner".
  ASSERT_EQ(Load(R"("z": [{"label": "long", "embedding": [1, 0, 0]}], "a": [], "b": "text",
      "c": [{"label": "replaced", "embedding": [1]}],
      "c": [{"label": 7, "embedding": [1, 0]}, 3, [1, 0], {"label": "bare"}, {"embedding": [1, 0]},
            {"label": "object", "embedding": {"x": 1, "y": 0}}, {"label": "null", "embedding": null},
            {"label": "nested", "embedding": [1, [0]]}, {"label": "huge", "embedding": [1e300, 0]},
            {"embedding": [true, false], "more": {"label": "inner"}, "label": "good"}])"),
            0);
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("embedding dim = 2"), HasSubstr("loaded 3 categories"),
                                HasSubstr("category[b] unsupported type, skip"),
                                HasSubstr("category[c] flat, 2 labels, topN=1"),
                                HasSubstr("label 'null' embedding size 0 != expected 2"),
                                HasSubstr("label 'long' embedding size 3 != expected 2")));
  EXPECT_THAT(Match("c").labels, ElementsAre("good"));
  EXPECT_THAT(Match("z").labels, IsEmpty());
  EXPECT_EQ(log.Take(), "");

  EXPECT_EQ(Match("b").category, "b");
  EXPECT_THAT(Match("c", {1, 0, 0}).labels, IsEmpty());
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("category 'b' not found in label_embeddings"),
                                HasSubstr("query vec dim 3 != label dim 2")));
}

TEST_F(LabelMatching, AnUnusableFileChangesNothing) {
  EXPECT_EQ(matcher.load(dir.path() + "/none"), 18);
  EXPECT_THAT(Match("c").labels, IsEmpty());
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("none failed!"), HasSubstr("LabelMatcher not ready")));

  // This label has to stay in use through the failures below, so a load may not discard the old
  // labels before the new ones are known to be usable.
  ASSERT_EQ(Load(R"("c": [)" + Label("kept", 1) + "]"), 0);
  // The 200000 nested arrays are well-formed JSON; a reader that recurses once per level could
  // exhaust the stack before finding the field missing.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"dimensions": {}} x)", "labels failed: [json.exception.parse_error"},
      {R"({"labels": {}})", "missing 'dimensions' field"},
      {std::string(200000, '[') + std::string(200000, ']'), "missing 'dimensions' field"},
      {R"({"dimensions": [[{"label": "a", "embedding": [1]}]]})", "cannot infer embedding dim"},
      {R"({"dimensions": {"a": [], "b": {"c": []}, "d": [1]}})", "cannot infer embedding dim"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [json, logged] = cases[i];
    EXPECT_EQ(LoadText(json), 18) << "row " << i;
    EXPECT_THAT(log.Take(), HasSubstr(logged)) << "row " << i;
    EXPECT_THAT(Match("c").labels, ElementsAre("kept")) << "row " << i;
  }
}

}  // namespace
}  // namespace tamb::test
