/*
 * Parses XML text with parseConfigFile and checks the return code, the parsed fields and the log.
 * The fixture writes the text as embedding_config.xml into a temporary directory and parses that
 * directory, so reading the file is covered too. One valid document, kConfig, is the starting
 * point, and the failing cases damage it by replacing a piece of text. A return of 18 marks a
 * refused version or broken XML, and 6 a malformed or missing required value.
 */
#include "embedding/embedding_config.h"

#include <gmock/gmock.h>

#include "edited.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

std::string Table(const std::string& element, const std::string& shape) {
  // ReadsEveryValue expects the type text " 1x" to come out as 1 and "none" as 0, so a leading
  // blank and trailing letters must not spoil a number.
  return "<" + element + "><Name>" + element.substr(0, 4) + ".bin</Name><WeightsShape>" + shape +
         "</WeightsShape><WeightsDataType> 1x</WeightsDataType>"
         "<ScalesDataType>2</ScalesDataType><ScalesShape>7 2</ScalesShape>"
         "<ZeroPointsDataType>none</ZeroPointsDataType><ZeroPointsShape>0</ZeroPointsShape></" +
         element + ">";
}

// PositonEmbedding has to keep this spelling, because the position table is filled from the
// element of that name. The second input Item has no alloc or memType and must be read as false
// and 0.
const std::string kConfig = R"(<?xml version="1.0"?><Any version="1.5.2.3">
  <ModelConfig id="9" engine="1" thread="2" power="3" frequency="4" graphId="5">
    <ModelPath>net/model</ModelPath>
    <InputNodes><Item name="a" alloc="2" memType="1"/><Other/><Item name="b"/></InputNodes>
    <OutputNodes><Item name="c" memType="2"/></OutputNodes>
  </ModelConfig>
  <LabelConfig>labels.json</LabelConfig>
  <Embedding vocabsize="12" hiddensize="64">)" +
                            Table("WordEmbedding", "12 64") + Table("PositonEmbedding", "8 64") +
                            Table("TokenTypeEmbedding", "64") + "</Embedding></Any>";

struct EmbeddingConfig : testing::Test {
  int32_t Parse(const std::string& xml) {
    dir.Write("embedding_config.xml", xml);
    return parseConfigFile(dir.path(), config);
  }

  TempDir dir;
  LogCapture log;
  EmbeddingAppConfig config;
};

TEST_F(EmbeddingConfig, ReadsEveryValue) {
  ASSERT_EQ(Parse(kConfig), 0);
  // FieldsAre goes by declaration order, so the 2 before the 1 is thread before engine.
  EXPECT_THAT(config.network,
              FieldsAre(dir.path(), 2, 1, 3, 4, 5,
                        ElementsAre(FieldsAre("a", true, 1), FieldsAre("b", false, 0)),
                        ElementsAre(FieldsAre("c", false, 2)), "net/model"));
  const auto table = [](const char* name, const std::vector<int64_t>& shape) {
    return FieldsAre(name, 1, shape, 2, ElementsAre(7, 2), 0, ElementsAre(0));
  };
  EXPECT_THAT(config.tables, FieldsAre(dir.path(), 12, 64, table("Word.bin", {12, 64}),
                                       table("Posi.bin", {8, 64}), table("Toke.bin", {64})));
  EXPECT_EQ(config.labelEmbeddingFile, "labels.json");
}

TEST_F(EmbeddingConfig, JudgesVersionsAndRequiredValues) {
  const struct {
    const char *from, *to;
    int32_t code;
    const char* logged;
  } cases[] = {
      {"1.5.2.3", "1..5", 0, "configure file version 1.5.0.0"},
      {"1.5.2.3", "1.5.7.8.9", 0, "configure file version 1.5.7.8"},
      {"1.5.2.3", "1.6", 18, "sdk version V1.5.6.10"},
      {"1.5.2.3", "v1.5", 18, "configure file version 0.5.0.0"},
      {"1.5.2.3", "4294967297.5", 18, "is invalid! ret 18"},
      {"Any version", "Any v", 18, "stringAttribute(version) failed!"},
      {"</Any>", "", 18, "embedding_config.xml) failed!"},
      {"net/model", "", 6, "get content of ModelPath failed!"},
      {"InputNodes", "X", 6, "get inputNodes failed!"},
      {"OutputNodes", "X", 6, "get outputNodes failed!"},
      {"name=\"b\"", "", 6, "get content of NodeName failed!"},
      {"name=\"c\"", "", 6, "parseNodesConfig error!"},
      {"ScalesShape", "X", 6, "get content of scalesShape failed!"},
      {"12 64", "12  64", 6, "get content of WeightsShape failed!"},
      {"12 64", "12 64 ", 6, "parse wordEmbeddingConfig failed! ret 6"},
      {"8 64", "8 x", 6, "parse positionEmbeddingConfig failed! ret 6"},
      {">64<", ">2147483648<", 6, "parse tokenTypeEmbeddingConfig failed! ret 6"},
      {"LabelConfig", "X", 0, "label matching will be disabled."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(Edited(kConfig, c.from, c.to)), c.code) << c.from << " -> " << c.to;
    EXPECT_THAT(log.Take(), HasSubstr(c.logged)) << c.from << " -> " << c.to;
  }
}

TEST_F(EmbeddingConfig, AMissingSectionEndsTheReadingWithoutError) {
  ASSERT_EQ(Parse(Edited(kConfig, "PositonEmbedding", "X")), 0);
  EXPECT_EQ(config.tables.wordEmbeddingConfig.name, "Word.bin");
  EXPECT_EQ(config.tables.tokenTypeEmbeddingConfig.name, "");
  EXPECT_EQ(config.labelEmbeddingFile, "labels.json");

  // LabelConfig stands before Embedding in the text but is expected empty here, so the label file
  // is taken up after that section. The config member is reused from the parse before, so this
  // also checks that old values are cleared.
  ASSERT_EQ(Parse(Edited(kConfig, "Embedding", "X")), 0);
  EXPECT_EQ(config.network.modelPath, "net/model");
  EXPECT_EQ(config.labelEmbeddingFile, "");

  ASSERT_EQ(Parse(Edited(kConfig, "ModelConfig", "X")), 0);
  EXPECT_EQ(config.network.modelPath, "");
  EXPECT_EQ(config.tables.vocabsize, 0);
}

}  // namespace
}  // namespace tamb::test
