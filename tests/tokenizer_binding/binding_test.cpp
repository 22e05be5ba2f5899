#include <gmock/gmock.h>

#include <thread>

#include "embedding/core/tokenizers.h"
#include "orko_tamb_agent.h"
#include "support/sandbox.h"
#include "tokenizer_binding/definition_builder.h"

namespace tamb::test {
namespace {

using testing::HasSubstr;

std::string SplittingAt(const std::string& regex) {
  Definition definition = BertDefinition({"a", "b"});
  definition["pre_tokenizer"] = SplitStep("Regex", regex, "Removed");
  return definition.dump();
}

TEST(Binding, KeepsOnlyTheLastResult) {
  const Binding tokenizer(BertDefinition({"a", "b"}).dump());
  EXPECT_EQ(tokenizer.KeptIds(), Ids{});
  tokenizer.Encode("a a");
  EXPECT_EQ(tokenizer.Encode("b"), Ids{4});
  EXPECT_EQ(tokenizer.Decode({3}), "a");
  EXPECT_EQ(tokenizer.KeptIds(), Ids{4});
  EXPECT_EQ(tokenizer.Decode({}), "");

  for (const char* broken : {"a \xFF", "a \xE6\xB5", "\xC0\xA0", "\xED\xA0\x80"}) {
    tokenizer.Encode("a");
    EXPECT_EQ(tokenizer.Encode(broken, true), Ids{}) << testing::PrintToString(std::string(broken));
  }
}

TEST(Binding, NullArgumentsGiveEmptyResults) {
  EXPECT_EQ(tokenizers_new_from_str(nullptr, 5), nullptr);
  const Binding none("");
  EXPECT_EQ(none.Encode("a"), Ids{});
  EXPECT_EQ(none.Decode({3}), "");

  const Binding tokenizer(BertDefinition({"a"}).dump());
  tokenizer.Encode("a");
  tokenizers_encode(tokenizer.get(), nullptr, 1, true);
  EXPECT_EQ(tokenizer.KeptIds(), Ids{});
}

TEST(Binding, RefusesWhatIsNotStrictJson) {
  const std::string good = BertDefinition({"a"}).dump();
  for (const std::string& json :
       {good + "x", good + '\0', good.substr(0, good.size() - 1), std::string("[]"),
        "{\"note\":\"\xFF\"," + good.substr(1), R"({"note":"\uDC00",)" + good.substr(1),
        std::string(100000, '[') + std::string(100000, ']')}) {
    EXPECT_EQ(Binding(json).get(), nullptr) << json.substr(0, 20);
  }
}

TEST(Binding, RefusesADefinitionAndNamesItsFault) {
  const struct {
    const char* place;
    Definition value;
    const char* named;
  } cases[] = {
      {"/normalizer", R"({"type": "Sequence", "normalizers": [{"type": "NFKC"}]})"_json, "NFKC"},
      {"/normalizer/lowercase", "yes", "lowercase"},
      {"/pre_tokenizer/type", "ByteLevel", "ByteLevel"},
      {"/pre_tokenizer", SplitStep("String", "-", "Shuffled"), "Shuffled"},
      {"/pre_tokenizer", SplitStep("Regex", "(a", "Removed"), "parenthesis"},
      {"/pre_tokenizer", SplitStep("Regex", std::string(1000, '('), "Removed"), "too complex"},
      {"/model/type", "Unigram", "Unigram"},
      {"/model/vocab/a", -1, "vocab"},
      {"/model", nullptr, "model"},
      {"/added_tokens/0", 7, "content"},
      {"/post_processor/type", "RobertaProcessing", "RobertaProcessing"},
      {"/post_processor", R"({"type": "TemplateProcessing", "special_tokens": {},
                              "single": [{"SpecialToken": {"id": "[EOS]"}}]})"_json,
       "[EOS]"},
      {"/post_processor/sep", {"[SEP]"}, "sep"},
      {"/decoder/type", "Metaspace", "Metaspace"},
      {"/version", "2.0", "2.0"}};
  for (const auto& c : cases) {
    Definition definition = BertDefinition({"a"});
    definition[Definition::json_pointer(c.place)] = c.value;
    LogCapture log;
    EXPECT_EQ(Binding(definition.dump()).get(), nullptr) << c.named;
    EXPECT_THAT(log.Take(), HasSubstr(c.named)) << c.named;
  }
}

TEST(Binding, ADeeplyNestedStepIsAppliedOrRefusedButNeverSkipped) {
  Definition definition = BertDefinition({"a"});
  for (int depth = 1; depth < 40; ++depth) {
    Definition& normalizer = definition["normalizer"];
    normalizer = {{"type", "Sequence"}, {"normalizers", Definition::array({normalizer})}};
    const Binding tokenizer(definition.dump());
    EXPECT_EQ(tokenizer.Encode("A"), tokenizer.get() || depth < 5 ? Ids{3} : Ids{}) << depth;
  }
}

TEST(Binding, ARunawayPatternRejectsTheText) {
  const Binding tokenizer(SplittingAt("(a|aa)+$"));
  EXPECT_EQ(tokenizer.Encode(std::string(80, 'a') + "b"), Ids{});
  EXPECT_EQ(tokenizer.Encode("baa"), Ids{4});
}

TEST(Binding, CleanupSparesLiveAndLaterTokenizers) {
  const auto useAndCleanUp = [] {
    for (int round = 0; round < 20; ++round) {
      tokenizer_cleanup();
      const Binding tokenizer(SplittingAt(R"(\p{Nd}|(*FAIL))"));
      tokenizer_cleanup();
      EXPECT_EQ(tokenizer.Encode("a１b"), (Ids{3, 4})) << "round " << round;
    }
  };
  std::thread other(useAndCleanUp);
  useAndCleanUp();
  other.join();
}

TEST(HTokenizer, EncodesWithoutMarkersAndDecodesWithoutWhiteSpace) {
  TempDir workSpace;
  workSpace.Write("tokenizer/tokenizer.json", BertDefinition({"a", "海", "b\t\r\u3000c"}).dump());
  HTokenizer tokenizer;
  ASSERT_EQ(tokenizer.init(workSpace.path()), kQRetOk);
  EXPECT_EQ(tokenizer.encode("A海"), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(tokenizer.decode({1, 3, 4, -1, 5, 2}), "a海b\u3000c");

  LogCapture log;
  EXPECT_TRUE(tokenizer.encode(" ").empty());
  EXPECT_THAT(log.Take(), HasSubstr("tokenizers_get_encode_ids has failed."));
  tokenizer.release();
  EXPECT_TRUE(tokenizer.encode("a").empty());
  EXPECT_THAT(log.Take(), HasSubstr("tokenizers does not init. please init."));
}

TEST(HTokenizer, TellsAMissingFileFromARefusedOne) {
  TempDir workSpace;
  HTokenizer tokenizer;
  LogCapture log;
  EXPECT_EQ(tokenizer.init(workSpace.path()), kQRetFileError);
  EXPECT_THAT(log.Take(), HasSubstr("open tokenizer file has failed!"));
  workSpace.Write("tokenizer/tokenizer.json", "");
  EXPECT_EQ(tokenizer.init(workSpace.path()), kQRetFailed);
  EXPECT_THAT(log.Take(), HasSubstr("tokenizers_new_from_str has failed!"));
}

}  // namespace
}  // namespace tamb::test
