#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamb {

// The configuration file for a language: its own, or else the plain one for Chinese and the English
// one for every other. `xmlPath` is their folder, or any configuration file in it. Nothing when the
// chosen file does not exist.
std::optional<std::string> ChooseConfigFile(const std::string& xmlPath, std::string_view language);

}  // namespace tamb
