#include <gmock/gmock.h>

#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/definition_builder.h"
#include "tokenizer_binding/normalizer.h"
#include "tokenizer_binding/pre_tokenizer.h"
#include "tokenizer_binding/unicode.h"

namespace tamb::test {
namespace {

std::string Normalized(const std::string& text, const char* options = "{}") {
  Definition component = BertDefinition({})["normalizer"];
  component.update(Definition::parse(options));
  return subword::Normalizer(subword::ParseDefinition(component.dump())).Normalize(text);
}

// The words, with | between them.
std::string Words(const Definition& component, std::string_view text) {
  const subword::PreTokenizer preTokenizer(subword::ParseDefinition(component.dump()));
  std::string joined;
  for (const std::string_view word : preTokenizer.Split(text)) joined.append("|").append(word);
  return joined.erase(0, 1);
}

TEST(Normalizer, TreatsEachClassOfCharacter) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"a\tb\nc\rd\u00A0e\u2028f\u3000g", "a b c d e f g"},
      {"a\0b\ac\vd\fe\u0085f\u200Bg\u00ADh\uE000i\uFFFDj"s, "abcdefghij"},
      {"a\u0378b", "a\u0378b"},  // Unassigned.
      {"a海\u3400\U00020000b", "a 海  \u3400  \U00020000 b"},
      {"ひ\u4DC0\U0002B820", "ひ\u4DC0\U0002B820"},
      {"\uF900", " \u8C48 "},  // A compatibility ideograph decomposes.
      {"Café ÅNGSTRÖM İ ﬁ", "cafe angstrom i ﬁ"},
      {"한", "\u1112\u1161\u11AB"},
      {"ΟΔΟΣ", "οδοσ"},
      {"\U0001D16D\u0301\U0001D165", "\U0001D165\U0001D16D"}};  // Spacing marks stay, in order.
  for (const auto& [text, expected] : cases) EXPECT_EQ(Normalized(text), expected) << text;
}

TEST(Normalizer, FollowsItsOptions) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"lowercase": false})", "Éİ 海 "},
      {R"({"lowercase": false, "strip_accents": true})", "EI 海 "},
      {R"({"strip_accents": false})", "éi\u0307 海 "},
      {R"({"handle_chinese_chars": false})", "ei海"},
      {R"({"clean_text": false})", "ei 海 \a"}};
  for (const auto& [options, expected] : cases) {
    EXPECT_EQ(Normalized("Éİ海\a", options), expected) << options;
  }
}

TEST(Normalizer, SetsApartEveryIdeographOfTheFormatsRangesAndNothingNextToThem) {
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xF900, 0xFAFF},
      {0x20000, 0x2A6DF}, {0x2A700, 0x2B81F},  // Extensions C and D, which adjoin.
      {0x2B920, 0x2CEAF},                      // Extension E, from where the format counts it.
      {0x2F800, 0x2FA1F}};
  const char* onlyIdeographs = R"({"clean_text": false, "lowercase": false})";
  for (const auto& [first, last] : ranges) {
    const std::pair<char32_t, bool> edges[] = {
        {first - 1, false}, {first, true}, {last, true}, {last + 1, false}};
    for (const auto& [c, ideograph] : edges) {
      std::string character;
      subword::AppendUtf8(character, c);
      EXPECT_EQ(Normalized(character, onlyIdeographs),
                ideograph ? " " + character + " " : character)
          << std::hex << "U+" << static_cast<uint32_t>(c);
    }
  }
}

TEST(PreTokenizer, BertCutsAtWhiteSpaceAndAroundPunctuation) {
  const Definition bert = {{"type", "BertPreTokenizer"}};
  EXPECT_EQ(Words(bert, " a\u3000b\u0085 it's..."), "a|b|it|'|s|.|.|.");
  EXPECT_EQ(Words(bert, "$1+a^b 5€±x «光»，a_b"), "$|1|+|a|^|b|5€±x|«|光|»|，|a|_|b");
}

TEST(PreTokenizer, SplitHasFiveBehaviorsAndTheirInverses) {
  const struct {
    const char *behavior, *plain, *inverted;
  } cases[] = {{"Removed", "a|b|c", "-|-|-|-"},
               {"Isolated", "-|a|-|b|-|-|c", "-|a|-|b|-|-|c"},
               {"MergedWithPrevious", "-|a-|b-|-|c", "-a|-b|-|-c"},
               {"MergedWithNext", "-a|-b|-|-c", "-|a-|b-|-|c"},
               {"Contiguous", "-|a|-|b|--|c", "-|a|-|b|--|c"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Words(SplitStep("String", "-", c.behavior), "-a-b--c"), c.plain) << c.behavior;
    EXPECT_EQ(Words(SplitStep("String", "-", c.behavior, true), "-a-b--c"), c.inverted)
        << c.behavior;
  }
}

TEST(PreTokenizer, PatternsAreLiteralsOrUnicodeExpressions) {
  EXPECT_EQ(Words(SplitStep("String", ".", "Removed"), "ab.c"), "ab|c");
  EXPECT_EQ(Words(SplitStep("Regex", R"(\p{Han}+)", "Isolated"), "a海边b"), "a|海边|b");
  EXPECT_EQ(Words(SplitStep("Regex", "x*", "Isolated"), "海xxé."), "海|xx|é|.");

  const Definition sequence = {
      {"type", "Sequence"},
      {"pretokenizers", {{{"type", "BertPreTokenizer"}}, SplitStep("Regex", "^.", "Isolated")}}};
  EXPECT_EQ(Words(sequence, "abc de"), "a|bc|d|e");
}

TEST(WordPiece, TakesTheLongestPiecesOrGivesTheWordUp) {
  Definition definition = BertDefinition({"sun", "suns", "##et", "##set", "##s", "я", "##я"});
  definition["model"]["max_input_chars_per_word"] = 7;
  const Binding tokenizer(definition.dump());
  EXPECT_EQ(tokenizer.Encode("Sunsets sun"), (Ids{4, 5, 7, 3}));
  EXPECT_EQ(tokenizer.Encode("sun sunsx set"), (Ids{3, 0, 0}));
  EXPECT_EQ(tokenizer.Encode("яяяяяяя"), (Ids{8, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(tokenizer.Encode("яяяяяяяя"), (Ids{0}));
}

TEST(WordPiece, RejectsOnlyTheTextsThatNeedAMissingUnknownToken) {
  Definition definition = BertDefinition({"a"});
  definition["model"]["unk_token"] = "<none>";
  const Binding tokenizer(definition.dump());
  EXPECT_EQ(tokenizer.Encode("a"), Ids{3});
  EXPECT_EQ(tokenizer.Encode("a b"), Ids{});
}

TEST(AddedTokens, FollowTheirFlags) {
  const struct {
    const char* flag;
    const char* text;
    Ids expected;
  } cases[] = {{"special", "a Xy a", {3, 5, 7, 4, 6}},
               {"special", "aXyXy", {3, 7, 7}},
               {"special", "xy", {0}},
               {"normalized", "aXÝa", {3, 7, 3}},
               {"lstrip", "a  Xy a", {3, 7, 4, 6}},
               {"rstrip", "a Xy\u3000 a", {3, 5, 7, 3}},
               {"single_word", "Xy a Xy", {7, 4, 6, 5, 7}},
               {"single_word", "éXy", {0}},
               {"single_word", "Xy_", {0}}};
  for (const auto& c : cases) {
    // Without a pre-tokenizer, the spaces that are left show in the ids.
    Definition definition = BertDefinition({"a", " ", "## ", "##a"});
    definition["pre_tokenizer"] = nullptr;
    definition["added_tokens"].push_back(AddedToken("Xy", 7, {c.flag}));
    EXPECT_EQ(Binding(definition.dump()).Encode(c.text), c.expected) << c.flag << ": " << c.text;
  }
}

TEST(AddedTokens, TheLongestWinsAndIdsContinueTheVocabulary) {
  Definition definition = BertDefinition({"a"});
  definition["added_tokens"].push_back(AddedToken("<x", 40, {}));
  definition["added_tokens"].push_back(AddedToken("<x>", 50, {"special"}));
  definition["added_tokens"].push_back(AddedToken("\u200B", 6, {"normalized"}));
  const Binding tokenizer(definition.dump());
  EXPECT_EQ(tokenizer.Encode("<x><x[SEP]a\u200B"), (Ids{5, 4, 2, 3}));
  EXPECT_EQ(tokenizer.Decode({5, 4, 2, 3}), "<x a");
}

TEST(PostProcessor, AddsSpecialTokensOnlyWhenAsked) {
  Definition definition = BertDefinition({"a"});
  EXPECT_EQ(Binding(definition.dump()).Encode("a a a", true), (Ids{1, 3, 3, 3, 2}));
  EXPECT_EQ(Binding(definition.dump()).Encode("", true), (Ids{1, 2}));

  definition["post_processor"] = R"({"type": "Sequence", "processors": [{
    "type": "TemplateProcessing",
    "single": [{"Sequence": {"id": "A"}}, {"SpecialToken": {"id": "end"}}],
    "special_tokens": {"end": {"ids": [2, 1]}}}]})"_json;
  EXPECT_EQ(Binding(definition.dump()).Encode("a", true), (Ids{3, 2, 1}));
  EXPECT_EQ(Binding(definition.dump()).Encode("a", false), Ids{3});

  definition["post_processor"] = nullptr;
  EXPECT_EQ(Binding(definition.dump()).Encode("a", true), Ids{3});
}

TEST(Decoder, JoinsPiecesAndCleansEachTokenAlone) {
  Definition definition = BertDefinition({"it", "##s", "'", "'s", ".", "do not"});
  const Ids ids = {1, 4, 3, 4, 5, 3, 6, 999, 8, 7, 2};
  EXPECT_EQ(Binding(definition.dump()).Decode(ids), "##s its ' it's don't.");
  EXPECT_EQ(Binding(definition.dump()).Decode(ids, false), "[CLS]s its ' it's don't. [SEP]");

  definition["decoder"]["cleanup"] = false;
  EXPECT_EQ(Binding(definition.dump()).Decode(ids), "##s its ' it 's do not .");

  definition["decoder"] = nullptr;
  EXPECT_EQ(Binding(definition.dump()).Decode(ids), "##s it ##s ' it 's do not .");
}

}  // namespace
}  // namespace tamb::test
