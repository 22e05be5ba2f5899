// A script of frames with their JSON texts, for an agent with a sample configuration.

#include <cstdint>

#include "scripted_host.h"

namespace tamb::fuzz {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  test::Script script = ReadScript({reinterpret_cast<const char*>(data), size});
  ScriptedHost(script).Play(script);
  return 0;
}

}  // namespace tamb::fuzz
