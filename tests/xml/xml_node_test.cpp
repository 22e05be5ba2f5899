/*
 * Checks which configuration file is chosen for a language and how XmlNode treats a file as a
 * whole. The ConfigFile tests write files into a temporary folder and compare the path that
 * ChooseConfigFile returns. The XmlNode tests look at the result of Process, at the defaults that
 * remain when nothing could be read, and at the order of the log.
 */
#include "xml/xml_node.h"

#include "matchers.h"
#include "orko_tamb_agent.h"
#include "support/config.h"
#include "support/sandbox.h"
#include "xml/config_file.h"

namespace tamb::test {
namespace {

using testing::HasSubstr;

// A file for the exact language wins. Otherwise "zh", its variants such as "zh_CN", and an empty
// language take the plain file, and the rest take the English one. "zh_TW" counts among the rest.
TEST(ConfigFile, FallsBackToChineseOrEnglish) {
  const TempDir dir;
  const std::string plain = dir.Write("TambAgentConfig.xml", "");
  const std::string english = dir.Write("TambAgentConfig_en.xml", "");
  const std::string german = dir.Write("TambAgentConfig_de.xml", "");
  const struct {
    const char* language;
    std::string expected;
  } cases[] = {{"de", german}, {"fr", english},  {"zh_TW", english},
               {"zh", plain},  {"zh_CN", plain}, {"", plain}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseConfigFile(dir.path(), c.language), c.expected) << c.language;
    // The path may also name a file. Its folder is searched then, and its own name has no
    // influence: the German file given with "fr" still leads to the English one.
    EXPECT_EQ(ChooseConfigFile(german, c.language), c.expected) << c.language;
  }
  // Even an empty language is first tried as a suffix, so this file is now preferred to the plain
  // one.
  const std::string unnamed = dir.Write("TambAgentConfig_.xml", "");
  EXPECT_EQ(ChooseConfigFile(dir.path(), ""), unnamed);
}

TEST(ConfigFile, OtherLanguagesNeverGetTheChineseFile) {
  const TempDir dir;
  dir.Write("TambAgentConfig.xml", "");
  LogCapture log;
  EXPECT_EQ(ChooseConfigFile(dir.path(), "fr"), std::nullopt);
  EXPECT_THAT(log.Take(), HasSubstr("xmlNode create failed cause xml file not exists!"));
}

TEST(ConfigFile, LanguageCannotLeadOutOfTheFolder) {
  const TempDir dir;
  dir.Write("outside.xml", "");
  // Creates a folder called TambAgentConfig_x. Without it the path with "../.." could not be
  // resolved on disk, and the test would pass whether or not slashes are replaced.
  dir.Write("config/TambAgentConfig_x/file", "");
  EXPECT_EQ(ChooseConfigFile(dir.path() + "/config", "x/../../outside"), std::nullopt);
}

// Only a '/' could lead out of the folder: the rest of a language stays in the file's name.
TEST(ConfigFile, LanguageNamesTheFileButForItsSlashes) {
  const TempDir dir;
  const struct {
    const char* language;
    const char* file;
  } cases[] = {{"..", "TambAgentConfig_...xml"}, {"x/y", "TambAgentConfig_x_y.xml"}};
  for (const auto& c : cases) {
    const std::string file = dir.Write(c.file, "");
    EXPECT_EQ(ChooseConfigFile(dir.path(), c.language), file) << c.language;
  }
}

// A document without any known section is still a success; a missing file, a folder, an empty file
// and an unclosed root are failures.
TEST(XmlNode, FailsOnlyOnWhatIsNotXml) {
  const TempDir dir;
  const struct {
    std::string path;
    int32_t expected;
  } cases[] = {{dir.path() + "/missing", kQRetFailed},
               {dir.path(), kQRetFailed},
               {dir.Write("empty", ""), kQRetFailed},
               {dir.Write("cut", "<a><CacheConfig max_size='9'/>"), kQRetFailed},
               {dir.Write("rootless", "<?xml version='1.0'?><!-- nothing -->"), kQRetOk},
               {dir.Write("bare", "<Anything/>"), kQRetOk}};
  for (const auto& c : cases) {
    XmlNode config(c.path);
    EXPECT_EQ(config.Process(), c.expected) << c.path;
    // 128 is the default. It must hold for the cut file too, whose max_size='9' is not taken over
    // from a document that failed to parse.
    EXPECT_EQ(config.cacheParam.maxSize, 128) << c.path;
  }
}

TEST(XmlNode, ReadsTheFirstOfTwoSections) {
  const auto config = LoadConfig("<CloudAlgConfig wait_time='5'/><CloudAlgConfig wait_time='6'/>");
  EXPECT_EQ(config->cloudAlgWaitTime, 5);
}

TEST(XmlNode, LogsEverySectionInOrderEvenWhenMissing) {
  LogCapture capture;
  // The result is dropped at once, so the configuration is destroyed within this statement and the
  // release message is in the log before Take is called.
  LoadConfig();
  const std::string log = capture.Take();
  size_t at = 0;
  for (const char* line :
       {"Xml Version = NoVersion", "[++++] abilityRecommednParam.infoList size = 0",
        "[++++] colorStyleRecommendParam.infoList size = 0",
        "[++++] spotLightRecommendParam.infoList size = 0", "Xml has no node of CompositionConfig!",
        "Xml has no node of Thinking!",
        "[====] cacheParam.maxSize = 128, firstCardUse = 0, firstCardCS = 5,",
        "[====] CloudAlg wait_time = 2000 ms!", "_ParseStableConfig finish",
        "_ParseFocalLengthConfig finish", "_ParseAbilityCSPostProcessParam finish",
        "Xml has no node of embedding!",
        "[Echo] bRunEcho=0 W(g=0.550 ai=0.400 pref=0.500 cross=0.100) ",
        "T(promote=0.040 demote=0.025 base=0.420) ", "Prune(soft=0.000 min=1 max=2 extra=1) ",
        "positive_count_threshold=0 exclude=鲜明", "[KPXConfig] no <KPXConfig> node found.",
        "XmlNode release ...."}) {
    // Each search starts where the last one matched, so a line that appears only earlier in the
    // log counts as missing.
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tamb::test
