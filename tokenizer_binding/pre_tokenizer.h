// Cuts a normalized text into the words that the model sees one by one.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/pattern.h"

namespace tamb::subword {

// What becomes of the delimiters, shown for "a--b" cut at "-".
enum class SplitBehavior {
  kRemoved,             // a b
  kIsolated,            // a - - b
  kMergedWithPrevious,  // a- - b
  kMergedWithNext,      // a - -b
  kContiguous           // a -- b
};

using CharacterClass = bool (*)(char32_t);

struct SplitRule {
  std::variant<CharacterClass, Pattern> delimiter;
  SplitBehavior behavior;
  bool invert;  // The delimiters are what lies between the matches.
};

class PreTokenizer {
 public:
  // From the definition's "pre_tokenizer": null, BertPreTokenizer, Split or a Sequence of them.
  explicit PreTokenizer(const JsonTree& component);

  // Views into `text`, none of them empty.
  std::vector<std::string_view> Split(std::string_view text) const;

 private:
  std::vector<SplitRule> rules_;
};

}  // namespace tamb::subword
