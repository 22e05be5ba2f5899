#include "thinking/streamed_greeting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "thinking/answer_stream.h"

namespace tamb::test {
namespace {

TEST(StreamedGreeting, KeepsAPlainLineWithoutItsOpeningSymbols) {
  const struct {
    const char *line, *greeting;
  } cases[] = {{"  \"Bonjour\"  \r", "Bonjour\""},
               {"[<你好>]", "你好>]"},
               {"\u3000你好\u3000", "\u3000你好\u3000"},
               {"1.5 times the light", "1.5 times the light"},
               {"2024", "2024"},
               {"3、看", "3、看"},
               {"（1）item", "（1）item"},
               {"1)item", "1)item"},
               {"1.\u3000", "1.\u3000"},
               {"cannot do it", "cannot do it"},
               {"a\xFF😀", "a\xFF😀"},
               {"cut \xE4\xBD", "cut \xE4\xBD"}};
  for (const auto& c : cases)
    EXPECT_EQ(ExtractGreeting(c.line, 32, {{"cannot", "help"}}), c.greeting) << c.line;
}

TEST(StreamedGreeting, RejectsEmptyLinesListItemsEmojiAndForbiddenPhrases) {
  for (const char* line :
       {"", " \"(", "\u3000", "- item", "• item", "* item", "1. item", "(1) item", "12) item",
        "1： item", "（ ３ ）. item", "٣、 看", "nice 😀", "☀ up", "so sorry", "I cannot help here"})
    EXPECT_EQ(ExtractGreeting(line, 32, {{"sorry"}, {"help", "", "cannot"}}), std::nullopt) << line;
}

TEST(StreamedGreeting, LimitCountsCodePointsWithoutSurroundingSpace) {
  EXPECT_TRUE(ExtractGreeting("\u3000今天真好\u00A0", 4, {}));
  EXPECT_FALSE(ExtractGreeting("今天真好", 3, {}));
  EXPECT_FALSE(ExtractGreeting("\xFF", -1, {}));
}

enum class Class { kEmoji, kSpace, kDigit };

std::string Utf8(char32_t c) {
  if (c < 0x80) return {static_cast<char>(c)};
  if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  if (c < 0x10000)
    return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
          static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// A line that is refused exactly when `c` is of the class: an emoji anywhere, white space between
// a number and its mark, a digit as the number of a list item.
std::string LineWith(Class of, char32_t c) {
  switch (of) {
    case Class::kEmoji:
      return "a" + Utf8(c) + "b";
    case Class::kSpace:
      return "1" + Utf8(c) + ". x";
    case Class::kDigit:
      return Utf8(c) + ". x";
  }
  return "";
}

TEST(StreamedGreeting, EachRangeOfCharactersTakesItsEdgesAndNothingBeyond) {
  const struct {
    Class of;
    char32_t first, last;
  } ranges[] = {{Class::kEmoji, 0x2600, 0x27BF},
                {Class::kEmoji, 0x1F1E0, 0x1F1FF},
                {Class::kEmoji, 0x1F300, 0x1F64F},
                {Class::kEmoji, 0x1F680, 0x1F6FF},
                {Class::kEmoji, 0x1F900, 0x1FAFF},  // Two blocks that adjoin.
                {Class::kSpace, 0x09, 0x0D},
                {Class::kSpace, 0x2000, 0x200A},
                // The digit blocks named for the greeting: ASCII, fullwidth, the last script block
                // of Unicode 10, and the mathematical digits, five sets that adjoin.
                {Class::kDigit, 0x30, 0x39},
                {Class::kDigit, 0xFF10, 0xFF19},
                {Class::kDigit, 0x11D50, 0x11D59},
                {Class::kDigit, 0x1D7CE, 0x1D7FF}};
  for (const auto& range : ranges) {
    const std::pair<char32_t, bool> edges[] = {
        {range.first - 1, false}, {range.first, true}, {range.last, true}, {range.last + 1, false}};
    for (const auto& [c, inside] : edges) {
      const std::string line = LineWith(range.of, c);
      EXPECT_EQ(ExtractGreeting(line, 32, {}),
                inside ? std::nullopt : std::optional<std::string>(line))
          << std::hex << "U+" << static_cast<uint32_t>(c);
    }
  }
}

TEST(AnswerStream, SettlesTheGreetingOnTheFirstLineFeed) {
  const _QVLMCreateInitParam_ param;
  AnswerStream stream(param);
  stream.Open(true);
  for (const char* chunk : {"\xE4", static_cast<const char*>(nullptr), "\xBD\xA0%s"})
    stream.HandleStreamChunk(chunk);
  EXPECT_EQ(stream.GetGreeting(), "");
  stream.HandleStreamChunk("!\nmore");
  EXPECT_EQ(stream.GetGreeting(), "你%s!");
  stream.HandleStreamChunk("\nand more");
  stream.Finish();
  EXPECT_EQ(stream.GetGreeting(), "你%s!");
  EXPECT_EQ(stream.GetText(), "你%s!\nmore\nand more");
}

TEST(AnswerStream, FallsBackOnlyWhenAGreetingIsWanted) {
  _QVLMCreateInitParam_ param;
  param.greetingFallbacks = {"Hello"};
  const struct {
    bool wanted;
    const char *answer, *greeting;
  } cases[] = {{true, "no line feed", "Hello"},
               {true, "- item\n", "Hello"},
               {false, "Hi\n", ""},
               {false, "Hi", ""}};
  for (const auto& c : cases) {
    AnswerStream stream(param);
    stream.Open(c.wanted);
    stream.HandleStreamChunk(c.answer);
    stream.Finish();
    EXPECT_EQ(stream.GetGreeting(), c.greeting) << c.answer;
  }
}

}  // namespace
}  // namespace tamb::test
