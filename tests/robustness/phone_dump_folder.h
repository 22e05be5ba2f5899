// The model's input dumps go below the phone's dump folder, whatever folder the host sets later,
// since the model is handed its folder when the agent is created. A PhoneDumpFolder stands in for
// that folder, so that tests and fuzzers keep those dumps in their sandbox: on a desk the phone's
// folder is missing, and where it exists nothing may be written there.
#pragma once

#include <string>

namespace tamb::test {

// While it lives, the files that the program opens below the phone's dump folder are opened below
// `folder` instead. The one made last wins.
class PhoneDumpFolder {
 public:
  explicit PhoneDumpFolder(const std::string& folder);
  ~PhoneDumpFolder();
  PhoneDumpFolder(const PhoneDumpFolder&) = delete;
  PhoneDumpFolder& operator=(const PhoneDumpFolder&) = delete;

  struct Redirection;

 private:
  const Redirection* const previous_;
};

}  // namespace tamb::test
