// What a phone has and this machine lacks. A real host needs none of this.
#pragma once

#include <string>

namespace example {

// Scripts the STAND-IN model's replies, and writes a tiny UNTRAINED embedding work space into the
// configuration folder. The replies repeat labels word for word, so that they match all the same.
void SetUpStandIns(const std::string& folder, const std::string& language);

// Waits for the stand-in's start-up, which the sample configurations run in the background, so that
// the first cycle has the model. No real host has such a call: there a slow start-up costs the
// first cycle its model (docs/integrating.md, "The model's start-up").
bool WaitForStandInModel();

// A user who likes the warm colour style, under its name in either sample configuration.
const char* PreferenceHistory();

}  // namespace example
