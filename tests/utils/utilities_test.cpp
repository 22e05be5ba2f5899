/*
 * Checks the small helpers that the rest of the program leans on: feature switches, frame clocks,
 * saturating numbers, weighted picks, text, relations, array views and files. The tests are
 * independent, but several touch state of the whole process, namely properties, the random seed
 * and the log, so each sets up what it needs itself. Many cases sit at the edges of a type's
 * range, where plain arithmetic would overflow.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "platform/file_ops.h"
#include "support/sandbox.h"
#include "utils/files.h"
#include "utils/frame_time.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"
#include "utils/print_vector.h"
#include "utils/random.h"
#include "utils/relation.h"
#include "utils/switches.h"
#include "utils/text.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

TEST(Switches, ClosingAFeatureClosesThoseBuiltOnIt) {
  const struct {
    const char* variable;
    const char* open;  // Recommend, ability, style, composition, guiding, model.
  } cases[] = {{"VENDOR_UNRELATED", "111111"},
               {"VENDOR_MBT_TAMBAGENT_CLOSERECOMMEND", "000000"},
               {"VENDOR_MBT_TAMBAGENT_CLOSEABILITY", "101111"},
               {"VENDOR_MBT_TAMBAGENT_CLOSECOLORSTYLE", "110111"},
               {"VENDOR_MBT_TAMBAGENT_CLOSECOMPOSITION", "111001"},
               {"VENDOR_MBT_TAMBAGENT_CLOSEGUIDINGCOMP", "111101"},
               {"VENDOR_MBT_TAMBAGENT_CLOSEVLM", "111110"}};
  for (const auto& c : cases) {
    // The property must be gone again at the end of each round, or the next row would see two
    // features closed.
    const ScopedProperty closed(c.variable, "-1");
    std::string open;
    for (const auto isEnabled : {IsRecommendEnabled, IsAbilityEnabled, IsColorStyleEnabled,
                                 IsCompositionEnabled, IsGuidingCompositionEnabled, IsVLMEnabled})
      open += isEnabled() ? '1' : '0';
    EXPECT_EQ(open, c.open) << c.variable;
  }
}

TEST(FrameTime, CountsTheStampsInsideAWindow) {
  const std::vector<int64_t> seconds = {0, 1000000, 2000000}, extremes = {INT64_MIN, INT64_MAX};
  const struct {
    std::vector<int64_t> stamps;
    bool strict;
    float window;
    // The window reaches back from the newest stamp, ends included: 2 s - 1.5 s = 0.5 s leaves two
    // stamps. Strict mode gives 0 when the history is shorter than the window, while a negative or
    // NaN window counts everything. The extreme stamps lie further apart than an int64_t can
    // express.
    int expected;
  } cases[] = {{seconds, true, 1.5f, 2}, {seconds, true, 2, 3},  {seconds, true, 3, 0},
               {seconds, false, 3, 3},   {seconds, true, -1, 3}, {seconds, true, NAN, 3},
               {extremes, true, 1, 1},   {{}, false, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CountStampsInWindow(c.stamps, c.strict, c.window), c.expected) << c.window;
}

TEST(FrameTime, TheAgentsClockTakesOutEveryStepBackAndKeepsTheHostsStamp) {
  constexpr int64_t kCentury = int64_t{100} * 366 * 24 * 3600 * 1000000;
  const struct {
    // After 100 the stamp 40 would run backwards, so time holds at 100 and the offset becomes 60.
    // The next stamp, 50, then reads as 110.
    int64_t stamp, time;
  } frames[] = {{100, 100},
                {100, 100},  // A repeated stamp is the same instant.
                {40, 100},
                {50, 110},     // Set back by 60.
                {1000, 1060},  // Moved on by 950.
                {INT64_MIN, 1060},
                {INT64_MAX, 1060 + kCentury},  // At most a century at a time,
                {0, 1060 + kCentury},
                {7, 1067 + kCentury}};  // so time still goes on.
  FrameClock clock;
  for (const auto& f : frames) {
    EXPECT_EQ(clock.Tick(f.stamp), f.time) << f.stamp;
    // The raw stamp is kept beside the corrected time, even when it is out of all proportion.
    EXPECT_EQ(clock.hostStamp(), f.stamp);
  }

  FrameClock setBack;
  setBack.Tick(500);
  // This leaves an offset of 300 with the clock standing at 500, which the expectations below
  // build on.
  setBack.Tick(200);
  EXPECT_EQ(setBack.Translate(190), 490) << "a stamp of the host's clock, read on the agent's";
  // 480 + 300 = 780 would lie in the future, so the result is capped at the current time.
  EXPECT_EQ(setBack.Translate(480), 500) << "taken before the step back: no later than now";
  EXPECT_EQ(setBack.Read(0), 500) << "a skipped frame set back";
  EXPECT_EQ(setBack.Read(260), 560) << "a skipped frame later on";
  // Had reading 260 advanced the clock to 560, this tick could not return 530.
  EXPECT_EQ(setBack.Tick(230), 530) << "the skipped frames moved nothing";

  FrameClock wild;
  EXPECT_EQ(wild.Tick(INT64_MAX), INT64_MAX / 2) << "a wild first stamp leaves room to go on";
  EXPECT_EQ(wild.Tick(INT64_MAX), INT64_MAX / 2);
}

TEST(Numeric, ConversionsAndCountersSaturate) {
  EXPECT_EQ(TruncateToInt(-2.9), -2);
  EXPECT_EQ(TruncateToInt(NAN), 0);
  // A plain cast of a double outside the target's range is undefined behaviour, so the limits have
  // to be applied before converting.
  EXPECT_EQ(TruncateToInt(INFINITY), INT32_MAX);
  EXPECT_EQ(TruncateToInt<int64_t>(-1e30), INT64_MIN);
  for (const int32_t start : {9999, 10000, INT32_MAX}) {
    int32_t value = start;
    // A value already above the limit is pulled down to it, and INT32_MAX must not be incremented
    // first.
    IncreaseSaturated(value, 10000);
    EXPECT_EQ(value, 10000) << "from " << start;
  }
}

TEST(Random, PicksFollowTheWeights) {
  const auto shares = [](const std::vector<float>& weights) {
    std::vector<double> result(weights.size());
    // The checked access turns a pick of -1 into an exception instead of a write outside the
    // vector.
    for (int i = 0; i < 2000; ++i) result.at(WeightedRandomPick(weights)) += 1 / 2000.0;
    return result;
  };
  // With 2000 draws a share typically strays by about 0.01, so 0.05 leaves ample room.
  const auto about = [](double share) { return testing::DoubleNear(share, 0.05); };
  std::srand(1);
  // The middle share is compared exactly: a zero weight may not be picked even once. If no weight
  // is positive, the picks are spread evenly.
  EXPECT_THAT(shares({1, 0, 3}), ElementsAre(about(0.25), 0, about(0.75)));
  EXPECT_THAT(shares({0, 0}), ElementsAre(about(0.5), about(0.5)));
}

TEST(Random, NothingToPickFromDrawsNothing) {
  std::srand(7);
  const int first = std::rand();
  // Seeding again replays the sequence, so the last line matches only if the calls before it took
  // no number from the generator.
  std::srand(7);
  EXPECT_EQ(RandomIndex(0), 0);
  // A count that is not positive comes back unchanged, so the result is no valid index.
  EXPECT_EQ(RandomIndex(-3), -3);
  EXPECT_EQ(WeightedRandomPick({}), -1);
  EXPECT_EQ(RandomIndex(1000), first % 1000);
}

TEST(Text, CountsWithoutOverlapAndClosesSentences) {
  // Matches are taken at 0 and 2, and the single letter left over is too short for a third.
  EXPECT_EQ(CountSubstring("aaaaa", "aa"), 2);
  EXPECT_EQ(CountSubstring("aaaaa", ""), 0);

  // Trailing spaces go before the ending is checked. Empty text gets no ending, but text made only
  // of spaces keeps them and does.
  const std::pair<const char*, const char*> cases[] = {
      {"好  ", "好。"}, {"好！ ", "好！"}, {"", ""}, {"  ", "  。"}};
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(EnsureEndSymbol(text, {"。", "！"}, "。"), expected) << "'" << text << "'";
}

TEST(Relation, CodesCompareChainAndTestLists) {
  // Indexed by relation code; the digits tell whether 1, 2 and 3 satisfy the relation to 2. For a
  // single value the two list codes act as equality.
  const char* belowAtAbove[] = {"001", "011", "100", "110", "010", "010"};
  for (int code = 0; code < 6; ++code) {
    std::string holds;
    for (const int measured : {1, 2, 3})
      holds += _QRelationValue_<int>{2, code}.Holds(measured) + '0';
    EXPECT_EQ(holds, belowAtAbove[code]) << code;
  }

  using Names = _QRelationValue_<std::vector<std::string>>;
  EXPECT_TRUE((Names{{"a"}, kInList}.Admits("a")));
  EXPECT_FALSE((Names{{"a"}, kNotInList}.Admits("a")));
  EXPECT_TRUE((Names{{}, kNotInList}.Admits("a")));
  // A list understands only the list codes, so equality admits nothing, not even a member.
  EXPECT_FALSE((Names{{"a"}, kEqual}.Admits("a")));

  EXPECT_TRUE(Chain(true, kOr, false));
  // The negation applies to the result so far: !true && true is false. The unknown code 9 below
  // acts neither as "or" nor as this one.
  EXPECT_FALSE(Chain(true, kAndAfterNot, true));
  EXPECT_TRUE(Chain(false, kAndAfterNot, true));
  EXPECT_FALSE(Chain(false, 9, true));
}

TEST(Relation, RangeIncludesItsStartButNotItsEnd) {
  EXPECT_TRUE(IsValueInRange({10, 11, 30}, 10));
  // The end is the last element, not the second. A single element leaves the range open upwards,
  // and an empty list contains nothing.
  EXPECT_TRUE(IsValueInRange({10, 11, 30}, 29));
  EXPECT_FALSE(IsValueInRange({10, 11, 30}, 30));
  EXPECT_TRUE(IsValueInRange({5}, 7));
  EXPECT_FALSE(IsValueInRange({}, 0));
}

TEST(PrintVector, PadsEachValueFromTheStartIndex) {
  LogCapture log;
  // Index 0 is skipped, and 22 is padded on the left while the longer 33333 is printed whole.
  PrintVector("sizes", std::vector<int32_t>{1, 22, 33333}, 1);
  EXPECT_THAT(log.Take(), HasSubstr("Info[1-3] sizes =   22,33333!"));
}

TEST(HostArrays, NeverReachPastTheArray) {
  QTambAgentInArgs in{};
  in.fdDetectResult.faceNum = 99;
  in.modResults.objectNum = -1;
  // The host's count is capped at the array's capacity, and a negative one means empty.
  EXPECT_EQ(Faces(in).size(), 10u);
  EXPECT_TRUE(Objects(in).empty());
  EXPECT_TRUE(ArrayView<int>(nullptr, 5).empty());

  const int32_t counts[] = {3, -2, INT32_MAX};
  // Negative counts add nothing, and the sum is wider than 32 bits so that 3 + INT32_MAX fits.
  EXPECT_EQ(SumOfCounts(counts, 3), 3LL + INT32_MAX);
  // A slice that is too long is clipped, whereas one with a negative start is empty.
  EXPECT_THAT(ArrayView(counts, 3).Slice(1, 9).ToVector(), ElementsAre(-2, INT32_MAX));
  EXPECT_TRUE(ArrayView(counts, 3).Slice(-1, 2).empty());
}

TEST(Files, MakingAFolderReportsFailure) {
  const TempDir dir;
  EXPECT_TRUE(MakeDirRecursion(dir.path() + "/a/b/"));
  // A folder that already exists counts as success.
  EXPECT_TRUE(MakeDirRecursion(dir.path() + "/a/b"));
  EXPECT_FALSE(MakeDirRecursion(dir.Write("file", "") + "/below"));
  EXPECT_FALSE(MakeDirRecursion(""));
  // On Linux this device opens normally but refuses data for lack of space, so the error from
  // writing has to reach the caller.
  EXPECT_FALSE(qel::FileOps::write("/dev/full", {"lost"}));
}

TEST(Files, ListsWholeNameMatchesOnly) {
  const TempDir dir;
  // The folder's name matches the pattern too, yet only files are listed.
  const std::string top = dir.Write("a.json", ""), below = dir.Write("sub.json/b.json", "");
  dir.Write("a.json.bak", "");
  std::vector<std::string> found;
  GetFileListByRegex(dir.path(), found, R"(.*\.json)", false);
  EXPECT_THAT(found, ElementsAre(top));
  GetFileListByRegex(dir.path(), found, R"(.*\.json)", true);
  // Results are appended without clearing the vector, so the first file appears twice. Directory
  // order is not fixed, hence the unordered match.
  EXPECT_THAT(found, UnorderedElementsAre(top, top, below));
}

TEST(Files, APathMayLeadDownButNeverUp) {
  const struct {
    const char* path;
    const char* safe;
  } cases[] = {{"front/portrait", "front/portrait"},
               {"../x", "__/x"},
               {"a/../b", "a/__/b"},
               {"..", "__"},
               {"../..", "__/__"},
               {"a/..", "a/__"},
               {"/a//b/", "/a//b/"},
               {"...", "..."},
               {"a../..b", "a../..b"},
               {"./.", "./."},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(SafeRelativePath(c.path), c.safe) << c.path;
}

}  // namespace
}  // namespace tamb::test
