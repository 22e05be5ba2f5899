/*
 * Runs a whole cycle, hands made-up answers to PostProcess and checks both the cards and the
 * answer list, which is edited in place. Word lists rule cards out by what the answers say of the
 * picture, and a fallback table draws cards by weight when there are none. Answer 1 speaks of the
 * first card, so it is blanked when that card is ruled out or fallback cards come in.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

#include "recommend/cycle.h"

namespace tamb::test {
namespace {

std::string Rules(const std::string& rules) {
  return "<AbilityCSPostProcessParam>" + rules + "</AbilityCSPostProcessParam>";
}

// Runs the whole cycle, and gives back the answers as it leaves them.
Texts Finish(Cycle& cycle, Texts answers, bool append = true) {
  cycle.Supplement();
  _QRecommendNodePostProcessParam_ param{std::move(answers), 2, append};
  cycle.node.PostProcess(&param);
  return param.vlmAnswerList;
}

// In White, @ joins words that must all occur and | separates alternatives: a needs sunset and
// sea, or lake, so "the sea" alone rules it out, and so does night. b is listed twice and the
// later entry counts. c has no entry and stays.
std::string WordLists(const std::string& use = "1") {
  return Modes("<Ability key_id='a'/><Ability key_id='b'/><Ability key_id='c'/>") +
         Rules("<UseBlackWhite value='" + use + R"('/>
             <BlackWhiteParam key_id='a'><White value='sunset@sea|lake'/><Black value='night'/></BlackWhiteParam>
             <BlackWhiteParam key_id='b'/>
             <BlackWhiteParam key_id='b'><White value='sea'/></BlackWhiteParam>)");
}

TEST(WordLists, RuleModesOutAndBlankWhatWasSaidOfTheFirstCard) {
  // The modes are judged by the answer at index 3; if it is absent or empty, all stay. With a
  // fifth answer the cards still go, but the answers are left as they are.
  const struct {
    Texts answers, cards;
    bool blanks;
  } cases[] = {
      {{"0", "1", "2", "red sunset over sea"}, {"a", "b", "c"}, false},
      {{"0", "1", "2", "a lake"}, {"a", "c"}, false},
      {{"0", "1", "2", "the sea"}, {"b", "c"}, true},
      {{"0", "1", "2", "a lake at night"}, {"c"}, true},
      {{"0", "1", "2", "a lake at night", "4"}, {"c"}, false},
      {{"0", "1", "2", ""}, {"a", "b", "c"}, false},
      {{"0", "1", "night"}, {"a", "b", "c"}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    Cycle cycle(WordLists());
    Texts left = c.answers;
    if (c.blanks) left[1] = "";
    EXPECT_EQ(Finish(cycle, c.answers), left) << "row " << i;
    EXPECT_EQ(Summary(cycle.cards), c.cards) << "row " << i;
  }
}

// The first card is the first of those left once the empty default card has gone.
TEST(WordLists, CountTheCardsAsTheyStandWhenJudged) {
  // An entry without any words rules m out whatever the answer says.
  Cycle cycle(Modes(R"(<Ability key_id='default' priority='0'/><Ability key_id='m' priority='5'/>
                       <Ability key_id='n' priority='6'/>)") +
              Rules("<UseBlackWhite value='1'/><BlackWhiteParam key_id='m'/>"));
  EXPECT_EQ(Finish(cycle, {"0", "1", "2", "3"}), (Texts{"0", "", "2", "3"}));
  EXPECT_EQ(Summary(cycle.cards), Texts{"n"});
}

TEST(WordLists, BlankTheThirdAnswerTooWithDynamicPromptOne) {
  Cycle cycle(WordLists() +
              "<Thinking><DynamicPrompt use='1'><Template1 value='t'/></DynamicPrompt></Thinking>");
  EXPECT_EQ(Finish(cycle, {"0", "1", "2", "night"}), (Texts{"0", "", "", "night"}));
}

TEST(WordLists, CanBeSwitchedOff) {
  Cycle cycle(WordLists("0"));
  Finish(cycle, {"0", "1", "2", "night"});
  EXPECT_EQ(Summary(cycle.cards), (Texts{"a", "b", "c"}));
}

// Mode "m" is recommended only in scene 1.
std::string Fallback(const std::string& table) {
  // The styles name no mode and m needs scene 1, so unless a test sets that scene PostProcess
  // finds no cards and turns to the table.
  return Modes("<Ability key_id='m' target_ui_zoom='1,2' flash_state='a,b'>" + WhenScene(1) +
               "</Ability>") +
         ColorStyles(R"(<ColorStyle key_id='1' flash_state='on'/>
                        <ColorStyle key_id='2'/><ColorStyle key_id='3'/>)") +
         Rules("<CSAppendParam " + table + "/>");
}

// Read in columns: styles 1, 2 and 3, each with m. Weight 0 keeps 2 from being drawn while another
// is left, but not once it is the last: asking for more than the table holds gives all 3.
const std::string kPairs = " color_style='1,2,3' ability='m,m,m' weights='1,0,1'";

TEST(FallbackCards, AreDrawnByWeightWithoutRepeats) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::srand(seed);
    Cycle cycle(Fallback("use='1' nums='1,2' num_weights='0,1'" + kPairs));
    EXPECT_EQ(Finish(cycle, {"0", "1", "2", "3"}), (Texts{"0", "", "2", "3"}));
    ASSERT_THAT(Summary(cycle.cards), testing::UnorderedElementsAre("m/1", "m/3"));
    EXPECT_EQ(cycle.cards[1]->resultIndex, 1);
    // The second card takes the second entries of m's lists, also when its style is 1, which has a
    // flash of its own.
    EXPECT_EQ(cycle.cards[1]->targetUiZoom, 2);
    EXPECT_EQ(cycle.cards[1]->flashState, "b");
  }
}

TEST(FallbackCards, AreCountedEvenlyWithoutAWeightForEachNumber) {
  // One weight for two numbers is not used, and both counts must turn up within the 20 seeds.
  std::set<size_t> counts;
  for (unsigned seed = 0; seed < 20; ++seed) {
    std::srand(seed);
    Cycle cycle(Fallback("use='1' nums='1,2' num_weights='0'" + kPairs));
    Finish(cycle, {});
    counts.insert(cycle.cards.size());
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
}

TEST(FallbackCards, StopWhereTheTableDoes) {
  // Drawing ends when the pairs run out or one names an unknown mode or style: "x,m" draws x first
  // and stops with no card, while "1,x" keeps the card drawn before. Lists of unequal length give
  // none.
  const struct {
    std::string table;
    size_t cards;
  } cases[] = {
      {"use='1' nums='2147483647'" + kPairs, 3},
      {"use='1' nums='-1'" + kPairs, 0},
      {"use='1'" + kPairs, 0},
      {"use='0' nums='2'" + kPairs, 0},
      {"use='1' nums='2' color_style='1,2' ability='m' weights='1,1'", 0},
      {"use='1' nums='2' color_style='1,2' ability='x,m' weights='1,0'", 0},
      {"use='1' nums='2' color_style='1,x' ability='m,m' weights='1,0'", 1},
  };
  for (const auto& c : cases) {
    Cycle cycle(Fallback(c.table));
    Finish(cycle, {});
    EXPECT_EQ(cycle.cards.size(), c.cards) << c.table;
  }
}

TEST(FallbackCards, ComeOnlyWhenAskedForAndNothingElseIsLeft) {
  const std::string config = Fallback("use='1' nums='2'" + kPairs);
  const Texts answers{"0", "1", "2", "3"};
  Cycle unasked(config), filled(config);
  // Scene 1 recommends m, so a card is there and the table stays out.
  filled.frame.Scene(1, 1);
  EXPECT_EQ(Finish(unasked, answers, /*append=*/false), answers);
  EXPECT_EQ(Finish(filled, answers), answers);
  EXPECT_EQ(Summary(unasked.cards), Texts{});
  EXPECT_EQ(Summary(filled.cards), Texts{"m"});
}

}  // namespace
}  // namespace tamb::test
