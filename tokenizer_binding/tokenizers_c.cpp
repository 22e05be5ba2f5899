// The exported C binding forwards to the library's own functions (handle.h), which the library
// itself calls, so that a namesake elsewhere in the process takes none of the library's calls.

#include "tokenizer_binding/tokenizers_c.h"

#include "tokenizer_binding/handle.h"
#include "tokenizer_binding/pattern.h"

namespace subword = tamb::subword;

TokenizerHandle tokenizers_new_from_str(const char* json, size_t len) {
  return subword::NewTokenizer(json, len);
}

void tokenizers_encode(TokenizerHandle handle, const char* text, size_t len,
                       bool add_special_tokens) {
  subword::EncodeText(handle, text, len, add_special_tokens);
}

void tokenizers_get_encode_ids(TokenizerHandle handle, const uint32_t** ids, size_t* len) {
  subword::GetEncodeIds(handle, ids, len);
}

void tokenizers_decode(TokenizerHandle handle, const uint32_t* ids, size_t len,
                       bool skip_special_tokens) {
  subword::DecodeIds(handle, ids, len, skip_special_tokens);
}

void tokenizers_get_decode_str(TokenizerHandle handle, const char** text, size_t* len) {
  subword::GetDecodeText(handle, text, len);
}

void tokenizers_free(TokenizerHandle handle) { subword::FreeTokenizer(handle); }

void tokenizer_cleanup(void) { subword::ReleasePatternEngine(); }
