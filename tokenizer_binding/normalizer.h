// Cleans a text before it is cut into words.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

namespace tamb::subword {

class Normalizer {
 public:
  // From the definition's "normalizer": null, BertNormalizer or a Sequence of them.
  explicit Normalizer(const Json::Value& component);

  std::string Normalize(std::string_view text) const;

 private:
  using Pass = std::u32string (*)(const std::u32string&);
  std::vector<Pass> passes_;
};

}  // namespace tamb::subword
