/*
 * Reads members out of a parsed JSON tree and turns each unmet expectation into a TokenizerError
 * that names the member. The typed readers share one type check, so a member of another type, null
 * among them, never reaches the caller. Lists, objects and steps are handed out as references or
 * pointers into the tree, which has to outlive them.
 */
#include "tokenizer_binding/definition.h"

#include <optional>
#include <utility>

namespace tamb::subword {
namespace {

// Odd, so that what lies deeper and comes back empty is a component, which is then refused, and
// never a list of steps.
constexpr size_t kLevelsRead = 31;

void Require(bool holds, const std::string& name) {
  if (!holds) throw TokenizerError("'" + name + "' is missing or of the wrong type");
}

const JsonTree& MemberOf(const JsonTree& object, const std::string& name, JsonTree::Type type) {
  const JsonTree& member = object[name];
  Require(member.type == type, name);
  return member;
}

}  // namespace

JsonTree ParseDefinition(std::string_view json) {
  std::optional<JsonTree> root = qel::ParseJsonTree(json, kLevelsRead);
  // A raw NUL byte anywhere refuses the whole definition, even if the parser has accepted it.
  if (!root || json.find('\0') != json.npos) {
    throw TokenizerError("the definition is not valid UTF-8 JSON");
  }
  return std::move(*root);
}

std::string TextOf(const JsonTree& object, const std::string& name) {
  return MemberOf(object, name, JsonTree::Type::kString).text;
}

bool FlagOf(const JsonTree& object, const std::string& name) {
  return MemberOf(object, name, JsonTree::Type::kBool).number != 0;
}

uint32_t NumberOf(const JsonTree& object, const std::string& name) {
  return AsNumber(object[name], name);
}

const std::vector<JsonTree>& ListOf(const JsonTree& object, const std::string& name) {
  return MemberOf(object, name, JsonTree::Type::kArray).children;
}

const JsonTree& ObjectOf(const JsonTree& object, const std::string& name) {
  return MemberOf(object, name, JsonTree::Type::kObject);
}

uint32_t AsNumber(const JsonTree& value, const std::string& name) {
  // The range check has to come before the cast, which would otherwise wrap a larger number round
  // to some other id.
  Require(value.IsCount(UINT32_MAX), name);
  return static_cast<uint32_t>(value.number);
}

std::vector<const JsonTree*> StepsOf(const JsonTree& component, const std::string& listName) {
  if (component.IsNull()) return {};
  if (TextOf(component, "type") != "Sequence") return {&component};
  std::vector<const JsonTree*> steps;
  for (const JsonTree& entry : ListOf(component, listName)) {
    // The recursion flattens nested sequences in place: [X, Sequence [Y, Z]] gives X, Y, Z. A null
    // entry adds no step.
    for (const JsonTree* step : StepsOf(entry, listName)) steps.push_back(step);
  }
  return steps;
}

void ThrowUnsupported(const std::string& role, const std::string& name) {
  throw TokenizerError("unsupported " + role + " '" + name + "'");
}

}  // namespace tamb::subword
