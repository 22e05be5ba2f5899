/* A subword tokenizer for the tokenizer.json files of BERT-style models.
 *
 * Texts are UTF-8, given by pointer and length, and never NUL-terminated. Arguments are read only
 * during the call. A handle is used by one thread at a time; different handles are independent.
 * No call throws or ends the process: a failure shows as a null handle, no ids or an empty text,
 * and sets errno to ENOMEM or EINVAL. A null handle gives empty results. */
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#define TOKENIZERS_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef void* TokenizerHandle;

/* Null, with the reason in the log, for a definition that is invalid or has a component that
 * BERT-style models do not use. Its "padding" and "truncation" are ignored. */
TOKENIZERS_EXPORT TokenizerHandle tokenizers_new_from_str(const char* json, size_t len);

/* Replaces the handle's ids. */
TOKENIZERS_EXPORT void tokenizers_encode(TokenizerHandle handle, const char* text, size_t len,
                                         bool add_special_tokens);

/* The ids belong to the handle and last until its next tokenizers_encode. */
TOKENIZERS_EXPORT void tokenizers_get_encode_ids(TokenizerHandle handle, const uint32_t** ids,
                                                 size_t* len);

/* Replaces the handle's text. Unknown ids are left out. */
TOKENIZERS_EXPORT void tokenizers_decode(TokenizerHandle handle, const uint32_t* ids, size_t len,
                                         bool skip_special_tokens);

/* The text belongs to the handle and lasts until its next tokenizers_decode. */
TOKENIZERS_EXPORT void tokenizers_get_decode_str(TokenizerHandle handle, const char** text,
                                                 size_t* len);

TOKENIZERS_EXPORT void tokenizers_free(TokenizerHandle handle);

/* Releases the regular-expression engine's global state, unless a live tokenizer still needs it. */
TOKENIZERS_EXPORT void tokenizer_cleanup(void);

#ifdef __cplusplus
}
#endif
