#pragma once

#include <stdexcept>
#include <string>

namespace qel {

// A damaged or unsupported model file. ZOLTHelper::init turns it into a log line and a code.
class ModelError : public std::runtime_error {
 public:
  ModelError(const std::string& path, const std::string& fault)
      : std::runtime_error(path + ": " + fault) {}
};

}  // namespace qel
