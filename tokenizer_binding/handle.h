// The work behind the exported C binding, under names that only this library binds to.
//
// The library's own code calls these, not the C functions: the C names are exported, so a host or
// another library of the process that defines the same names would take over the library's calls.
// The contract is the C binding's (tokenizers_c.h): texts by pointer and length, nothing thrown,
// and a failure shown as a null handle, no ids or an empty text, with errno set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tokenizer_binding/tokenizers_c.h"

namespace tamb::subword {

TokenizerHandle NewTokenizer(const char* json, size_t len) noexcept;
void EncodeText(TokenizerHandle handle, const char* text, size_t len,
                bool addSpecialTokens) noexcept;
void GetEncodeIds(TokenizerHandle handle, const uint32_t** ids, size_t* len) noexcept;
void DecodeIds(TokenizerHandle handle, const uint32_t* ids, size_t len,
               bool skipSpecialTokens) noexcept;
void GetDecodeText(TokenizerHandle handle, const char** text, size_t* len) noexcept;
void FreeTokenizer(TokenizerHandle handle) noexcept;

}  // namespace tamb::subword
