/*
 * Runs the stages of a definition over a text and back. Encoding splits off added tokens twice, in
 * the raw text and again in each normalized stretch; what remains is cut into words for the model,
 * and the post-processor completes the ids. Decoding looks up each id and joins the tokens found.
 */
#include "tokenizer_binding/pipeline.h"

#include <utility>

#include "tokenizer_binding/unicode.h"

namespace tamb::subword {

// Members are built in the order of their declaration, and addedTokens_ takes model_ and
// normalizer_, so it has to be declared after both.
Pipeline::Pipeline(const JsonTree& definition)
    : normalizer_(definition["normalizer"]),
      preTokenizer_(definition["pre_tokenizer"]),
      model_(ObjectOf(definition, "model")),
      addedTokens_(definition, model_, normalizer_),
      postProcessor_(definition["post_processor"]),
      decoder_(definition["decoder"]) {
  // A definition without a version is accepted. One that is not a string fails in TextOf instead,
  // as a member of the wrong type.
  if (const JsonTree* version = definition.Find("version"); version && version->text != "1.0") {
    ThrowUnsupported("version", TextOf(definition, "version"));
  }
}

std::vector<uint32_t> Pipeline::Encode(std::string_view text, bool addSpecialTokens) const {
  if (!IsValidUtf8(text)) throw TokenizerError("the text is not valid UTF-8");
  std::vector<uint32_t> ids;
  for (const TextPart& part : addedTokens_.SplitRaw(text)) {
    if (part.id) {
      ids.push_back(*part.id);
    } else {
      _EncodeNormalized(normalizer_.Normalize(part.text), ids);
    }
  }
  return postProcessor_.Apply(ids, addSpecialTokens);
}

std::string Pipeline::Decode(const uint32_t* ids, size_t count, bool skipSpecialTokens) const {
  std::vector<std::string> tokens;
  for (size_t i = 0; i < count; ++i) {
    const std::string* token = addedTokens_.TokenOf(ids[i]);
    // Added tokens come first, so where both know an id, their text wins over the model's.
    if (!token) token = model_.TokenOf(ids[i]);
    if (token && !(skipSpecialTokens && addedTokens_.IsSpecial(*token))) tokens.push_back(*token);
  }
  return decoder_.Join(std::move(tokens));
}

void Pipeline::_EncodeNormalized(std::string_view text, std::vector<uint32_t>& ids) const {
  for (const TextPart& part : addedTokens_.SplitNormalized(text)) {
    if (part.id) {
      ids.push_back(*part.id);
    } else {
      for (const std::string_view word : preTokenizer_.Split(part.text)) model_.Encode(word, ids);
    }
  }
}

}  // namespace tamb::subword
