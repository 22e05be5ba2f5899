/*
 * Puts a Pipeline and its latest results behind an opaque pointer. Encoding and decoding each
 * store their result in the handle, and the getters lend out pointers into it, so a getter is
 * called after the work and before the next work of the same kind. Exceptions end in one wrapper,
 * which logs them and sets errno.
 */
#include "tokenizer_binding/handle.h"

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/pipeline.h"

namespace tamb::subword {
namespace {

struct Handle {
  explicit Handle(std::string_view json) : pipeline(ParseDefinition(json)) {}

  Pipeline pipeline;
  std::vector<uint32_t> ids;
  std::string text;
};

// The work's result, or an empty one and a log line when it throws.
template <typename Work>
auto ResultOrEmpty(const char* call, Work work) noexcept -> decltype(work()) {
  try {
    return work();
  } catch (const std::exception& error) {
    LOGE("%s: %s", call, error.what());
    // Running out of memory is told apart by the exception's dynamic type; whatever else is thrown
    // counts as bad input.
    errno = dynamic_cast<const std::bad_alloc*>(&error) ? ENOMEM : EINVAL;
    return {};
  }
}

void RequireData(const void* data, size_t len) {
  // Null with a length of zero passes as an empty input.
  if (!data && len > 0) throw TokenizerError("null data");
}

}  // namespace

TokenizerHandle NewTokenizer(const char* json, size_t len) noexcept {
  return ResultOrEmpty("tokenizers_new_from_str", [&] {
    RequireData(json, len);
    return new Handle({json, len});
  });
}

void EncodeText(TokenizerHandle handle, const char* text, size_t len,
                bool addSpecialTokens) noexcept {
  auto* self = static_cast<Handle*>(handle);
  if (!self) return;
  // The assignment also happens after a failure, so the ids of an earlier text can't be mistaken
  // for this one's.
  self->ids = ResultOrEmpty("tokenizers_encode", [&] {
    RequireData(text, len);
    return self->pipeline.Encode({text, len}, addSpecialTokens);
  });
}

void GetEncodeIds(TokenizerHandle handle, const uint32_t** ids, size_t* len) noexcept {
  const auto* self = static_cast<const Handle*>(handle);
  // Either out pointer may be null and is then skipped.
  if (ids) *ids = self ? self->ids.data() : nullptr;
  if (len) *len = self ? self->ids.size() : 0;
}

void DecodeIds(TokenizerHandle handle, const uint32_t* ids, size_t len,
               bool skipSpecialTokens) noexcept {
  auto* self = static_cast<Handle*>(handle);
  if (!self) return;
  self->text = ResultOrEmpty("tokenizers_decode", [&] {
    RequireData(ids, len);
    return self->pipeline.Decode(ids, len, skipSpecialTokens);
  });
}

void GetDecodeText(TokenizerHandle handle, const char** text, size_t* len) noexcept {
  const auto* self = static_cast<const Handle*>(handle);
  if (text) *text = self ? self->text.data() : "";
  if (len) *len = self ? self->text.size() : 0;
}

void FreeTokenizer(TokenizerHandle handle) noexcept { delete static_cast<Handle*>(handle); }

}  // namespace tamb::subword
