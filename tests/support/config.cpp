/*
 * Wraps the given sections in a root element, writes them to a temporary file and has an XmlNode
 * process it.
 */
#include "support/config.h"

#include <gtest/gtest.h>

#include <string>

#include "orko_tamb_agent.h"
#include "support/sandbox.h"

namespace tamb::test {

std::shared_ptr<XmlNode> LoadConfig(std::string_view sections) {
  const TempDir dir;
  const std::string xml = "<Config>" + std::string(sections) + "</Config>";
  auto config = std::make_shared<XmlNode>(dir.Write("config.xml", xml));
  // Must run before the return, which removes the folder and its file. A failure here is reported
  // but still answers the node.
  EXPECT_EQ(config->Process(), kQRetOk) << "not XML: " << xml;
  return config;
}

_QCompositionParam_ LoadComposition(const std::string& children) {
  return LoadConfig("<CompositionConfig>" + children + "</CompositionConfig>")->compositionParam;
}

}  // namespace tamb::test
