// Configurations written in place, as XML.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace tamb::test {

// Loads a file that holds the given sections under its root element.
std::shared_ptr<XmlNode> LoadConfig(std::string_view sections = "");

// The record of a "CompositionConfig" section with the given children.
_QCompositionParam_ LoadComposition(const std::string& children);

}  // namespace tamb::test
