// Joins tokens into a text.
#pragma once

#include <string>
#include <vector>

#include "tokenizer_binding/definition.h"

namespace tamb::subword {

class Decoder {
 public:
  // From the definition's "decoder": WordPiece, a Sequence of them, or null, which puts a space
  // between any two tokens.
  explicit Decoder(const JsonTree& component);

  std::string Join(std::vector<std::string> tokens) const;

 private:
  struct Step {
    std::string continuingPrefix;
    bool cleanUp;
  };

  std::vector<Step> steps_;
  const char* separator_;
};

}  // namespace tamb::subword
