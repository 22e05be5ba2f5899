// Reads values out of an XML file. Nodes and texts live until the next load.
#pragma once

#include <tinyxml2.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_ops.h"

namespace qel {

class XmlReader {
 public:
  using Node = tinyxml2::XMLElement;

  // The root element; null for a file that cannot be read or is not XML.
  const Node* load(const std::string& path) {
    const std::optional<std::string> text = FileOps::read(path);
    if (!text || document_.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
      return nullptr;
    }
    return document_.RootElement();
  }

  static const Node* getNode(const Node& parent, const char* name) {
    return parent.FirstChildElement(name);
  }

  static const Node* getNextSiblingNode(const Node& node, const char* name) {
    return node.NextSiblingElement(name);
  }

  static const char* getStringAttribute(const Node& node, const char* name,
                                        const char* fallback = nullptr) {
    const char* text = node.Attribute(name);
    return text ? text : fallback;
  }

  static int32_t getIntAttribute(const Node& node, const char* name, int32_t fallback = 0) {
    return node.IntAttribute(name, fallback);
  }

  // The text of a child element. An empty child counts as missing.
  static const char* getStringSubData(const Node& parent, const char* name,
                                      const char* fallback = nullptr) {
    const Node* child = getNode(parent, name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : fallback;
  }

 private:
  tinyxml2::XMLDocument document_;
};

}  // namespace qel
