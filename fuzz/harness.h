// What all the fuzzers share.
#pragma once

#include <string>
#include <string_view>

#include "robustness/scripted_frame.h"

namespace tamb::fuzz {

// Ends the run as a find unless the condition holds.
void Require(bool holds, const char* what, std::string_view evidence = {});

// The only place where a fuzzer writes. It is made under $TMPDIR and removed at exit.
const std::string& ScratchFolder();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);

using test::TakeUntil;

// Stands between the parts of an input that has several.
inline constexpr std::string_view kPartSeparator = "\n====\n";

}  // namespace tamb::fuzz
