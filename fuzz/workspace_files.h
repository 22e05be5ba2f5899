// A sound embedding work space, and inputs that damage it. An input's parts are each a file's name
// on one line and then its content.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tamb::fuzz {

class WorkspaceFiles {
 public:
  // Makes the sound work space in the scratch folder.
  WorkspaceFiles();

  // Writes it again, with the input's parts in the place of its own. A text is replaced whole.
  // Binary data is overwritten from its start, as only the right size gets past the first check.
  void Write(std::string_view input) const;

  // An input for each file that changes nothing.
  void WriteSeeds(const std::string& folder) const;

 private:
  std::map<std::string, std::string> sound_;
};

}  // namespace tamb::fuzz
