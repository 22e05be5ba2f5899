#include "tokenizer_binding/definition.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace tamb::subword {
namespace {

void Require(bool holds, const std::string& name) {
  if (!holds) throw TokenizerError("'" + name + "' is missing or of the wrong type");
}

const Json::Value& MemberOf(const Json::Value& object, const std::string& name,
                            Json::ValueType type) {
  const Json::Value& member = JsonMember(object, name);
  Require(member.type() == type, name);
  return member;
}

}  // namespace

Json::Value ParseDefinition(std::string_view json) {
  // jsoncpp lets comments, broken UTF-8 and trailing text pass. The strict check stops at a NUL.
  const bool strict = json.find('\0') == json.npos && nlohmann::json::accept(json);
  std::optional<Json::Value> root = strict ? ParseJsonText(json) : std::nullopt;
  if (!root) throw TokenizerError("the definition is not valid UTF-8 JSON");
  return std::move(*root);
}

std::string TextOf(const Json::Value& object, const std::string& name) {
  return MemberOf(object, name, Json::stringValue).asString();
}

bool FlagOf(const Json::Value& object, const std::string& name) {
  return MemberOf(object, name, Json::booleanValue).asBool();
}

uint32_t NumberOf(const Json::Value& object, const std::string& name) {
  return AsNumber(JsonMember(object, name), name);
}

const Json::Value& ListOf(const Json::Value& object, const std::string& name) {
  return MemberOf(object, name, Json::arrayValue);
}

const Json::Value& ObjectOf(const Json::Value& object, const std::string& name) {
  return MemberOf(object, name, Json::objectValue);
}

uint32_t AsNumber(const Json::Value& value, const std::string& name) {
  Require(value.isUInt(), name);
  return value.asUInt();
}

std::vector<const Json::Value*> StepsOf(const Json::Value& component, const std::string& listName) {
  if (component.isNull()) return {};
  if (TextOf(component, "type") != "Sequence") return {&component};
  std::vector<const Json::Value*> steps;
  for (const Json::Value& entry : ListOf(component, listName)) {
    for (const Json::Value* step : StepsOf(entry, listName)) steps.push_back(step);
  }
  return steps;
}

void ThrowUnsupported(const std::string& role, const std::string& name) {
  throw TokenizerError("unsupported " + role + " '" + name + "'");
}

}  // namespace tamb::subword
