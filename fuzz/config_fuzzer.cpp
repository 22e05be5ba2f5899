// A configuration file and, as a second part, a script of frames.

#include <cstdint>

#include "harness.h"
#include "scripted_host.h"

namespace tamb::fuzz {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view config = TakeUntil(input, kPartSeparator);
  test::Script script = ReadScript(input);
  ScriptedHost(script, config).Play(script);
  return 0;
}

}  // namespace tamb::fuzz
