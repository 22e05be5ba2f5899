#include "thinking/streamed_greeting.h"

#include <gtest/gtest.h>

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
