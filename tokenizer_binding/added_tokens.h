// Tokens such as [CLS] that are found whole in a text before it is cut into words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/normalizer.h"
#include "tokenizer_binding/word_piece.h"

namespace tamb::subword {

struct AddedToken {
  std::string pattern;  // As it stands in the text that is searched; never empty.
  uint32_t id;
  bool singleWord;  // Not found inside a word.
  bool leftStrip;   // Takes the white space before it along.
  bool rightStrip;
};

// An added token, or else a stretch of ordinary text.
struct TextPart {
  std::optional<uint32_t> id;
  std::string_view text;
};

class AddedTokens {
 public:
  // From the definition's "added_tokens".
  AddedTokens(const JsonTree& definition, const WordPiece& model, const Normalizer& normalizer);

  // Some tokens are looked for in the text as it was given, the others after normalization.
  std::vector<TextPart> SplitRaw(std::string_view text) const;
  std::vector<TextPart> SplitNormalized(std::string_view text) const;

  const std::string* TokenOf(uint32_t id) const;
  bool IsSpecial(const std::string& token) const { return special_.count(token) > 0; }

 private:
  std::vector<AddedToken> raw_;  // Both with the longest patterns first.
  std::vector<AddedToken> normalized_;
  std::unordered_map<uint32_t, std::string> tokens_;
  std::unordered_set<std::string> special_;
};

}  // namespace tamb::subword
