#include "platform/properties.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/android_platform.h"
#include "platform/number_text.h"

#if TAMB_ANDROID_PLATFORM
#if __has_include(<sys/system_properties.h>)
#include <sys/system_properties.h>
#else
// Bionic's, for a desk build of this branch, whose tests bring their own. It copies at most
// PROP_VALUE_MAX bytes, the ending zero included, and answers the length, 0 when unset.
extern "C" int __system_property_get(const char* name, char* value);
#define PROP_VALUE_MAX 92
#endif
#endif

namespace qel {
namespace {

// Room for a name or a value, so that reading a number on the frame path allocates nothing.
using Scratch = std::array<char, 128>;
#if TAMB_ANDROID_PLATFORM
static_assert(std::tuple_size_v<Scratch> >= PROP_VALUE_MAX);
#endif

// The property's text, empty when it is unset.
const char* Lookup(const char* name, Scratch& scratch) {
#if TAMB_ANDROID_PLATFORM
  return __system_property_get(name, scratch.data()) > 0 ? scratch.data() : "";
#else
  size_t length = 0;
  for (; name[length] != '\0' && length + 1 < scratch.size(); ++length) {
    const char c = name[length];
    scratch[length] = c == '.' ? '_' : c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  scratch[length] = '\0';
  const char* value = std::getenv(scratch.data());
  return value ? value : "";
#endif
}

}  // namespace

int32_t getIntProperty(const char* name, int32_t fallback) {
  Scratch scratch;
  const char* text = Lookup(name, scratch);
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text) return fallback;
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

float getFloatProperty(const char* name, float fallback) {
  Scratch scratch;
  return LeadingFloat(Lookup(name, scratch)).value_or(fallback);
}

std::string getStringProperty(const char* name, const char* fallback) {
  Scratch scratch;
  const char* text = Lookup(name, scratch);
  return *text != '\0' ? text : fallback;
}

}  // namespace qel
