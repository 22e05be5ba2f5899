// System properties, read anew at every call. Off Android a property is the environment variable
// of its name in upper case with underscores for dots, such as VENDOR_MBT_TAMBAGENT_DUMP.
#pragma once

#include <cstdint>
#include <string>

namespace qel {

// Each answers `fallback` for a property that is unset, empty or not of its type.
int32_t getIntProperty(const char* name, int32_t fallback);
float getFloatProperty(const char* name, float fallback);
std::string getStringProperty(const char* name, const char* fallback);

}  // namespace qel
