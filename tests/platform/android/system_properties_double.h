// Android's property service, for a desk build of src/platform/'s Android branch: this folder
// defines the __system_property_get that the branch calls, and holds the properties it answers.
#pragma once

#include <string>
#include <vector>

namespace tamb::test {

// Sets a system property for a scope, as `setprop name value` would.
class ScopedSystemProperty {
 public:
  ScopedSystemProperty(std::string name, std::string value);
  ~ScopedSystemProperty();
  ScopedSystemProperty(const ScopedSystemProperty&) = delete;
  ScopedSystemProperty& operator=(const ScopedSystemProperty&) = delete;

 private:
  std::string name_;
};

// The names that __system_property_get was asked for since the last call.
std::vector<std::string> TakeAskedPropertyNames();

}  // namespace tamb::test
