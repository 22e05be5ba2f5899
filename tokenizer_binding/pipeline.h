// A whole tokenizer: the stages of a definition, in the order in which a text passes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tokenizer_binding/added_tokens.h"
#include "tokenizer_binding/decoder.h"
#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/normalizer.h"
#include "tokenizer_binding/post_processor.h"
#include "tokenizer_binding/pre_tokenizer.h"
#include "tokenizer_binding/word_piece.h"

namespace tamb::subword {

// Faults of the definition or of a text are thrown as TokenizerError.
class Pipeline {
 public:
  explicit Pipeline(const JsonTree& definition);

  std::vector<uint32_t> Encode(std::string_view text, bool addSpecialTokens) const;
  std::string Decode(const uint32_t* ids, size_t count, bool skipSpecialTokens) const;

 private:
  void _EncodeNormalized(std::string_view text, std::vector<uint32_t>& ids) const;

  Normalizer normalizer_;
  PreTokenizer preTokenizer_;
  WordPiece model_;
  AddedTokens addedTokens_;
  PostProcessor postProcessor_;
  Decoder decoder_;
};

}  // namespace tamb::subword
