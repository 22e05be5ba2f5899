// A camera that plays a script to an agent and checks every answer.
#pragma once

#include <optional>
#include <string_view>

#include "harness.h"
#include "robustness/script.h"

namespace tamb::fuzz {

inline test::Script ReadScript(std::string_view text) { return {text, ScratchFolder()}; }

class ScriptedHost {
 public:
  // The agent has the example's stand-ins, and without `config` its language's sample.
  explicit ScriptedHost(const test::Script& script, std::optional<std::string_view> config = {});
  ~ScriptedHost();
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  // Frees each call's arguments as soon as it returns.
  void Play(test::Script& script);

 private:
  void* agent_ = nullptr;
};

}  // namespace tamb::fuzz
