// Puts a text's ids between the model's special tokens.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tokenizer_binding/definition.h"

namespace tamb::subword {

class PostProcessor {
 public:
  // From the definition's "post_processor": null, TemplateProcessing or BertProcessing, alone or
  // as the only step of a Sequence.
  explicit PostProcessor(const JsonTree& component);

  std::vector<uint32_t> Apply(const std::vector<uint32_t>& ids, bool addSpecialTokens) const;

  // Special ids in order; an empty place stands for the text's ids.
  using Template = std::vector<std::optional<uint32_t>>;

 private:
  Template template_ = {std::nullopt};
};

}  // namespace tamb::subword
