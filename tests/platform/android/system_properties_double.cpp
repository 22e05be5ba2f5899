#include "platform/android/system_properties_double.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace tamb::test {
namespace {

// What the service holds, and what it was asked.
std::map<std::string, std::string>& Properties() {
  static std::map<std::string, std::string> properties;
  return properties;
}

std::vector<std::string>& Asked() {
  static std::vector<std::string> asked;
  return asked;
}

}  // namespace

ScopedSystemProperty::ScopedSystemProperty(std::string name, std::string value)
    : name_(std::move(name)) {
  Properties()[name_] = std::move(value);
}

ScopedSystemProperty::~ScopedSystemProperty() { Properties().erase(name_); }

std::vector<std::string> TakeAskedPropertyNames() { return std::exchange(Asked(), {}); }

}  // namespace tamb::test

// Bionic's contract: the value, cut to PROP_VALUE_MAX (92) bytes with its ending zero, and its
// length; an empty text and 0 when the property is unset.
extern "C" int __system_property_get(const char* name, char* value) {
  constexpr size_t kPropValueMax = 92;
  tamb::test::Asked().emplace_back(name);
  const auto& properties = tamb::test::Properties();
  const auto found = properties.find(name);
  const size_t length =
      found == properties.end() ? 0 : std::min(found->second.size(), kPropValueMax - 1);
  if (length > 0) std::memcpy(value, found->second.data(), length);
  value[length] = '\0';
  return static_cast<int>(length);
}
