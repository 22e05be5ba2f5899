// What the model streams. The first line is the size of the pieces, and each further line one of
// its answers in a cycle: on the scene, on a picked card, and on the preset card.

#include <cstdint>
#include <string>

#include "harness.h"
#include "scripted_host.h"

namespace tamb::fuzz {
namespace {

// Long steps, so that few frames make a cycle.
constexpr char kCycle[] = R"(
picture 64 48 64 64 18
times 1 0 0.9
scene 2 0 0.9
hdr 1
awb 1
style 2 1 0.9
zoom 1 1
recommend 1 1
motion 1
vectors 2 2 0
salients 0
system 1780000000 30 120
reset 1
play 1 300000
reset
play 14 300000
picked {"Index":0}
turn 1
play 3 300000
picked {"Index":2}
play 3 300000
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string text = "init\nchunk " + std::string(TakeUntil(input, "\n"));
  while (!input.empty()) text.append("\nreply ").append(TakeUntil(input, "\n"));
  test::Script script = ReadScript(text + kCycle);

  // Making an agent would take most of the time, and a reset forgets every answer.
  static ScriptedHost host(script);
  host.Play(script);
  return 0;
}

}  // namespace tamb::fuzz
