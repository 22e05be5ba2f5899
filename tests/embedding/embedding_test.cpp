/*
 * Writes small weight files, loads them through Embedding and checks that the output rows are the
 * sums of word, token type and position rows. The same numbers are written in four weight formats,
 * so one expected result serves whatever mix the three tables use. Other tests cover refused ids,
 * configurations that disagree with the files, and a row count beyond float precision. After a
 * refused configuration no file may stay mapped, and the same object must still accept a good one.
 */
#include "embedding/core/embedding.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/sandbox.h"
#include "tiny_workspace/tiny_bytes.h"

namespace tamb::test {
namespace {

using testing::HasSubstr;
using tiny::Append;

constexpr int32_t kWidth = 64;
constexpr int32_t kRows = 3;

// Every type of table holds these numbers exactly, and `salt` tells the tables apart.
int Code(int salt, int row, int column) { return (salt + 5 * row + 3 * column) % 16 - 8; }
// Scales are multiples of 0.25 up to 1.5 and codes run from -8 to 7, so the products fit fp16
// without rounding and floats can be compared for equality. For salt 1, row 0, column 0 the code
// is -7, the scale 0.25 and the value -1.75.
float Scale(int row, int column) { return 0.25f * (1 + 2 * row + (column >= 32)); }
float Value(int salt, int row, int column) { return Code(salt, row, column) * Scale(row, column); }

struct EmbeddingTables : testing::Test {
  WeightConfig WriteTable(const std::string& name, int32_t type, int salt) {
    std::string weights, scales;
    for (int row = 0; row < kRows; ++row) {
      for (int i = 0; i < kWidth; ++i) {
        const int code = Code(salt, row, i);
        // Two columns share a byte, the odd one in the high half, both shifted by 8 into 0 to 15.
        // For salt 1 and row 0, columns 0 and 1 have the codes -7 and -4, which gives 4 * 16 + 1 =
        // 65.
        if (type == kInt4 && i % 2)
          Append<uint8_t>(weights, (code + 8) * 16 + Code(salt, row, i - 1) + 8);
        if (type == kInt8) Append<int8_t>(weights, code);
        if (type == kFp16) Append(weights, tiny::Half(Value(salt, row, i)));
        if (type == kFp32) Append(weights, Value(salt, row, i));
        if (i % 32 == 0) Append(scales, tiny::Half(Scale(row, i)));
      }
    }
    // The three trailing bytes are the zero points, 3 x 2 values of four bits. The expected sums
    // ignore them, but they count towards the file size.
    dir.Write(name, weights + scales + "zzz");
    return {name, type, {kRows, kWidth}, kFp16, {kRows, kWidth / 32}, kInt4, {kRows, 2}};
  }

  EmbeddingInitParam WriteTables(int32_t word, int32_t position, int32_t tokenType) {
    return {dir.path(),
            kRows,
            kWidth,
            WriteTable("word", word, 1),
            WriteTable("position", position, 2),
            WriteTable("type", tokenType, 7)};
  }

  int MappedFiles() const {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) count += line.find(dir.path()) != line.npos;
    return count;
  }

  TempDir dir;
  LogCapture log;
};

TEST_F(EmbeddingTables, EveryRowIsWordPlusTypePlusPositionWhateverTheOutputHeld) {
  const std::vector<int32_t> ids{2, 0, 1};
  std::vector<float> expected;
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < kWidth; ++i) {
      expected.push_back(Value(1, ids[row], i) + Value(7, 0, i) + Value(2, row, i));
    }
  }
  // Reads the counter as three base-4 digits: 27 gives word type 3, position type 2 and token type
  // 1. This needs the four type constants to be 0 to 3.
  for (int types = 0; types < 4 * 4 * 4; ++types) {
    Embedding embedding;
    ASSERT_EQ(embedding.init(WriteTables(types % 4, types / 4 % 4, types / 16)), 0)
        << "types " << types;
    std::vector<float> output(expected.size(), 99);
    ASSERT_EQ(embedding.process({ids, output.data()}), 0) << "types " << types;
    ASSERT_EQ(output, expected) << "types " << types;
  }
}

TEST_F(EmbeddingTables, RefusesIdsThatTheTablesDoNotHold) {
  Embedding embedding;
  std::vector<float> output(4 * kWidth);
  EXPECT_EQ(embedding.process({{0}, nullptr}), 3);
  EXPECT_EQ(embedding.process({{0}, output.data()}), 6);

  ASSERT_EQ(embedding.init(WriteTables(kInt4, kFp16, kFp32)), 0);
  EXPECT_EQ(embedding.init({}), 0) << "a second init reads nothing";
  EXPECT_EQ(embedding.process({{-1}, output.data()}), 3);
  EXPECT_EQ(embedding.process({{0, 3}, output.data()}), 3);
  EXPECT_THAT(log.Take(), HasSubstr("input id 3 out of vocab range [0, 3)."));
  EXPECT_EQ(embedding.process({{0, 0, 0, 0}, output.data()}), 3) << "more ids than positions";
}

TEST_F(EmbeddingTables, AConfigurationThatDoesNotFitLoadsNothing) {
  using Param = EmbeddingInitParam;
  // Several damaged configurations still add up to the file's 111 bytes, so a check other than the
  // size has to refuse them. Type 5 comes with 99 + 12 bytes, and -3 times -64 is 192 again. 2^30
  // * 2^30 * 16 floats take 2^66 bytes, which wraps to 0 in 64 bits and leaves the 111 zero
  // points.
  const auto word = [](const WeightConfig& config) {
    return [config](Param& p) { p.wordEmbeddingConfig = config; };
  };
  // The word file has 96 bytes of weights, 12 of scales and 3 more.
  const std::pair<std::function<void(Param&)>, const char*> cases[] = {
      {[](Param& p) { p.tokenTypeEmbeddingConfig.name = "none"; }, "Failed to open file: "},
      {[](Param& p) { p.tokenTypeEmbeddingConfig = {}; }, "does not match"},
      {[](Param& p) { p.vocabsize = 4; }, "does not hold 4 rows of 64"},
      {[](Param& p) { p.hiddensize = 32; }, "does not hold 3 rows of 32"},
      {[](Param& p) { p.hiddensize = 0; }, "does not hold 3 rows of 0"},
      {word({"word", kInt4, {3, 64}, kFp16, {3, 2}, kInt8, {4}}),
       "size {111} does not match expected tensor size {112}."},
      {word({"word", 5, {3, 64}, kFp16, {3, 2}, kInt8, {99}}), "EmbeddingWeight load failed."},
      {word({"word", kInt4, {3, 64}, kFp16, {2, 3}, kInt8, {3}}), "needs one fp16 scale"},
      {word({"word", kInt4, {3, 64}, kInt8, {3, 2}, kInt8, {9}}), "needs one fp16 scale"},
      {word({"word", kInt4, {-3, -64}, kFp16, {3, 2}, kInt8, {3}}), "negative or too large"},
      {word({"word", kFp32, {1 << 30, 1 << 30, 16}, kFp16, {0}, kInt8, {111}}), "too large"},
      {[](Param& p) {
         // 48 is not a multiple of 32, so a row has no whole number of scale blocks, although 4 *
         // 48 / 32 gives exactly the six scales.
         p.hiddensize = 48;
         p.wordEmbeddingConfig = {"word", kInt4, {4, 48}, kFp16, {6, 1}, kInt8, {3}};
       },
       "needs one fp16 scale"},
      {word({"empty", kFp32, {0}, kFp16, {0}, kInt8, {0}}), "Failed to map file: "},
  };
  // Zero declared bytes match this file's size, but mapping a length of zero fails.
  dir.Write("empty", "");
  const Param good = WriteTables(kInt4, kFp16, kFp32);
  Embedding embedding;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [damage, logged] = cases[i];
    Param param = good;
    damage(param);
    EXPECT_EQ(embedding.init(param), 18) << "row " << i;
    EXPECT_THAT(log.Take(), HasSubstr(logged)) << "row " << i;
    EXPECT_EQ(MappedFiles(), 0) << "row " << i;
  }
  EXPECT_EQ(embedding.init(good), 0);
  EXPECT_EQ(MappedFiles(), 3);
}

TEST_F(EmbeddingTables, SizesAreExactWhereAFloatWouldRound) {
  // 2^24 + 1 is the first whole number that a float cannot hold; it would round to 16777216.
  constexpr int32_t kCount = (1 << 24) + 1;
  std::filesystem::resize_file(dir.Write("big", ""), size_t{kCount} * 2);
  EmbeddingTable table;
  ASSERT_TRUE(table.load(dir.path(), {"big", kFp16, {kCount, 1}, 0, {0}, 0, {0}}, 1, kCount));
  EXPECT_EQ(table.rows(), size_t{kCount});
}

}  // namespace
}  // namespace tamb::test
