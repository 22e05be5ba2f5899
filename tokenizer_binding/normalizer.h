// Cleans a text before it is cut into words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tokenizer_binding/definition.h"

namespace tamb::subword {

class Normalizer {
 public:
  // From the definition's "normalizer": null, BertNormalizer or a Sequence of them.
  explicit Normalizer(const JsonTree& component);

  std::string Normalize(std::string_view text) const;

 private:
  using Pass = std::u32string (*)(const std::u32string&);
  std::vector<Pass> passes_;
};

}  // namespace tamb::subword
