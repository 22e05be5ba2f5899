// The WordPiece model: a vocabulary of words and of pieces that continue a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tokenizer_binding/definition.h"

namespace tamb::subword {

class WordPiece {
 public:
  // From the definition's "model".
  explicit WordPiece(const JsonTree& model);
  WordPiece(const WordPiece&) = delete;
  WordPiece& operator=(const WordPiece&) = delete;

  // Appends the word's pieces, each the longest that fits, or else the one unknown token. Throws
  // TokenizerError when that is needed and the vocabulary lacks it.
  void Encode(std::string_view word, std::vector<uint32_t>& ids) const;

  std::optional<uint32_t> IdOf(const std::string& token) const;
  const std::string* TokenOf(uint32_t id) const;
  size_t size() const { return ids_.size(); }

 private:
  bool _AppendPieces(std::string_view word, std::vector<uint32_t>& ids) const;

  std::unordered_map<std::string, uint32_t> ids_;
  std::unordered_map<uint32_t, const std::string*> tokens_;  // The keys of ids_.
  std::string unknownToken_;
  std::string continuingPrefix_;
  size_t maxWordCharacters_ = 0;
  size_t longestTokenSize_ = 0;
};

}  // namespace tamb::subword
