// What a phone has and this machine lacks. A real host needs none of this.
#pragma once

#include <string>

namespace example {

// Scripts the STAND-IN model's replies, and writes a tiny UNTRAINED embedding work space into the
// configuration folder. The replies repeat labels word for word, so that they match all the same.
void SetUpStandIns(const std::string& folder, const std::string& language);

// The script outruns a real camera, so it gives the agent's background start-up time to end.
bool WaitForStandInModel();

// A user who likes the warm colour style, under its name in either sample configuration.
const char* PreferenceHistory();

}  // namespace example
