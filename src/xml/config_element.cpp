#include "xml/config_element.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/log.h"
#include "utils/numeric.h"
#include "utils/text.h"
#include "xml/value_syntax.h"

namespace tamb {
namespace {

std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The two sides of "value@code" or "low:high".
struct Sides {
  std::string left;
  std::optional<std::string> right;  // Nothing without the separator.
};

Sides CutAt(char separator, const char* attribute) {
  const std::string text = WithoutSpaces(attribute);
  const size_t at = text.find(separator);
  if (at == text.npos) return {text, std::nullopt};
  return {text.substr(0, at), text.substr(at + 1)};
}

template <typename Number>
Number NumberOr(const std::optional<std::string>& text, Number fallback) {
  return text ? LeadingNumber<Number>(*text).value_or(fallback) : fallback;
}

const std::string& ListText(const std::string& text) { return text; }
std::string ListText(int32_t number) { return std::to_string(number); }
std::string ListText(float number) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

}  // namespace

const char* ConfigElement::Name() const { return element_ ? element_->Name() : ""; }

const char* ConfigElement::Text() const { return element_ ? OrEmpty(element_->GetText()) : ""; }

const char* ConfigElement::Attribute(const char* name) const {
  return element_ ? element_->Attribute(name) : nullptr;
}

std::vector<const char*> ConfigElement::AttributeNames() const {
  std::vector<const char*> names;
  for (auto* entry = element_ ? element_->FirstAttribute() : nullptr; entry; entry = entry->Next())
    names.push_back(entry->Name());
  return names;
}

ConfigElement ConfigElement::Child(const char* name) const {
  return ConfigElement(element_ ? element_->FirstChildElement(name) : nullptr);
}

ConfigElement ConfigElement::ExpectedChild(const char* name) const {
  const ConfigElement child = Child(name);
  if (!child) LOGW("Xml has no node of %s!", name);
  return child;
}

ConfigElement ConfigElement::KeyChild(const char* name, const char* reader) const {
  const ConfigElement child = Child(name);
  if (!child) LOGD("%s has no key of %s!", reader, name);
  return child;
}

std::vector<ConfigElement> ConfigElement::Children(const char* name) const {
  std::vector<ConfigElement> children;
  for (auto* child = Child(name).element_; child; child = child->NextSiblingElement(name))
    children.emplace_back(child);
  return children;
}

// Integers and booleans are parsed here because tinyxml2's versions disagree on "0x10" and "True".
void ConfigElement::Read(const char* attribute, int32_t& field) const {
  if (const char* text = Attribute(attribute)) field = LeadingNumber<int32_t>(text).value_or(field);
}

void ConfigElement::Read(const char* attribute, bool& field) const {
  const std::string_view text = OrEmpty(Attribute(attribute));
  if (text == "true" || text == "false") {
    field = text == "true";
  } else if (const auto number = LeadingNumber<int32_t>(text)) {
    field = *number != 0;
  }
}

void ConfigElement::Read(const char* attribute, float& field) const {
  field = ScannedFloat(OrEmpty(Attribute(attribute))).value_or(field);
}

void ConfigElement::Read(const char* attribute, std::string& field) const {
  if (const char* text = Attribute(attribute)) field = text;
}

template <typename Number>
void ConfigElement::Read(const char* attribute, _QRelationValue_<Number>& field,
                         const _QRelationValue_<Number>& fallback) const {
  const char* text = Attribute(attribute);
  if (!text) {
    field = fallback;
    return;
  }
  const auto [value, code] = CutAt('@', text);
  if (value.empty() && !code) return;
  field = {NumberOr(value, fallback.value), NumberOr(code, fallback.relationOpType)};
}

template <typename T>
void ConfigElement::Read(const char* attribute, _QRelationValue_<std::vector<T>>& field) const {
  const char* text = OrEmpty(Attribute(attribute));
  if (!*text) return;
  const auto [list, code] = CutAt('@', text);
  if constexpr (std::is_same_v<T, std::string>) {
    SplitList(list, field.value, ',');
    // Unlike a list of numbers, one of names with an unreadable code admits nothing.
    field.relationOpType = code ? NumberOr<int32_t>(code, kGreater) : kInList;
  } else {
    _StringToNumberVector(list, field.value);
    field.relationOpType = NumberOr<int32_t>(code, kInList);
  }
}

template <typename Number>
void ConfigElement::ReadList(const char* attribute, std::vector<Number>& list) const {
  _StringToNumberVector(OrEmpty(Attribute(attribute)), list);
}

void ConfigElement::ReadList(const char* attribute, std::vector<std::string>& list,
                             char separator) const {
  SplitList(OrEmpty(Attribute(attribute)), list, separator);
}

template <typename Number>
void ConfigElement::ReadRange(const char* attribute, std::vector<Number>& range,
                              std::common_type_t<Number> low,
                              std::common_type_t<Number> high) const {
  const char* text = Attribute(attribute);
  if (text && !*text) {
    range.clear();
    return;
  }
  const auto [from, to] = CutAt(':', OrEmpty(text));
  range = {NumberOr(from, low), NumberOr(to, high)};
}

void ConfigElement::ReadChildList(const char* child, const char* attribute,
                                  std::vector<std::string>& list, char separator) const {
  const ConfigElement node = Child(child);
  if (!node) LOGD("No key of %s", child);
  node.ReadList(attribute, list, separator);
}

ConfigElement ConfigElement::TracedChild(const char* child, const char* attribute) const {
  const ConfigElement node = Child(child);
  LOGD("_ParseNodeAttrTemplate %s.", child);
  if (node) LOGD("_ParseAttrTemplate %s.", attribute);
  return node;
}

ConfigElement ConfigElement::ThresholdChild(const char* child) const {
  const ConfigElement node = Child(child);
  if (!node) LOGD("No suck node of %s!", child);
  return node;
}

template <typename T>
void LogList(const char* label, const std::vector<T>& list) {
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  if (list.empty()) {
    LOGD("%s has no element!", label);
    return;
  }
  std::string elements;
  for (const T& element : list) elements += ListText(element) + ", ";
  LOGD("%s: %ssize = %d", label, elements.c_str(), SizeOf(list));
}

// The value forms that exist.
template <typename T>
using Relation = _QRelationValue_<T>;
template void ConfigElement::Read(const char*, Relation<int32_t>&, const Relation<int32_t>&) const;
template void ConfigElement::Read(const char*, Relation<float>&, const Relation<float>&) const;
template void ConfigElement::Read(const char*, Relation<std::vector<int32_t>>&) const;
template void ConfigElement::Read(const char*, Relation<std::vector<float>>&) const;
template void ConfigElement::Read(const char*, Relation<std::vector<std::string>>&) const;
template void ConfigElement::ReadList(const char*, std::vector<int32_t>&) const;
template void ConfigElement::ReadList(const char*, std::vector<float>&) const;
template void ConfigElement::ReadRange(const char*, std::vector<int32_t>&, int32_t, int32_t) const;
template void ConfigElement::ReadRange(const char*, std::vector<float>&, float, float) const;
template void LogList(const char*, const std::vector<int32_t>&);
template void LogList(const char*, const std::vector<float>&);
template void LogList(const char*, const std::vector<std::string>&);

}  // namespace tamb
