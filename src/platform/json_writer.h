// A JSON tree that is built in memory, node by node.
#pragma once

#include <json/value.h>

namespace qel {

class JsonWriter {
 public:
  using Node = Json::Value;

  Node* root() { return &root_; }

  // An empty object, in place of any earlier member of that name. Null unless the parent is an
  // object. The node lives until it is replaced.
  static Node* newNode(Node* parent, const char* name) {
    return setMember(parent, name, Json::objectValue);
  }

  static bool setStringSubNode(Node* parent, const char* name, const char* text) {
    return setMember(parent, name, text) != nullptr;
  }

 private:
  static Node* setMember(Node* parent, const char* name, Node value) {
    if (!parent || !parent->isObject()) return nullptr;
    Node& member = (*parent)[name];
    member.swap(value);
    return &member;
  }

  Node root_{Json::objectValue};
};

}  // namespace qel
