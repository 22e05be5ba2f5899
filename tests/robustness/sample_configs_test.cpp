// The sample configurations are where integrators start: each shows all that the reader knows.

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "orko_tamb_agent.h"
#include "support/sandbox.h"
#include "xml/xml_node.h"

namespace tamb::test {
namespace {

// What the readers log when a section, an element or an attribute's element is not there.
constexpr const char* kMissing[] = {"Xml has no node of", "has no key of",
                                    "No suck node of",    "No such node of",
                                    "No key of",          "not found",
                                    "has no Labels node", "has no SceneLevelPriority node",
                                    "no <presets> node",  "no <KPXConfig> node"};

std::string LinesOfMissingParts(const std::string& log) {
  std::istringstream lines(log);
  std::string missing;
  for (std::string line; std::getline(lines, line);) {
    for (const char* mark : kMissing)
      if (line.find(mark) != line.npos) missing += line + "\n";
  }
  return missing;
}

TEST(SampleConfigurations, LackNothingThatTheReaderKnows) {
  for (const char* name : {"TambAgentConfig.xml", "TambAgentConfig_en.xml"}) {
    LogCapture log(/*level=*/5);
    XmlNode config(SOURCE_DIR "/examples/config/" + std::string(name));
    ASSERT_EQ(config.Process(), kQRetOk) << name;
    const std::string text = log.Take();
    EXPECT_THAT(text, testing::HasSubstr("XmlNode Process xml file")) << "the log is not verbose";
    EXPECT_EQ(LinesOfMissingParts(text), "") << name;
  }
}

}  // namespace
}  // namespace tamb::test
