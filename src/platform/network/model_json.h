// What the readers of a model's two files share.
#pragma once

#include <json/value.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace qel {

// A damaged or unsupported model file. ZOLTHelper::init turns it into a log line and a code.
class ModelError : public std::runtime_error {
 public:
  ModelError(const std::string& path, const std::string& fault)
      : std::runtime_error(path + ": " + fault) {}
};

// Throws ModelError, naming `path`, unless the text is one JSON object.
Json::Value ParseModelJson(std::string_view text, const std::string& path);

}  // namespace qel
