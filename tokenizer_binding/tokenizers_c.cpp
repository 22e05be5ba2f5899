#include "tokenizer_binding/tokenizers_c.h"

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/pattern.h"
#include "tokenizer_binding/pipeline.h"

namespace {

using namespace tamb::subword;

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
    errno = dynamic_cast<const std::bad_alloc*>(&error) ? ENOMEM : EINVAL;
    return {};
  }
}

void RequireData(const void* data, size_t len) {
  if (!data && len > 0) throw TokenizerError("null data");
}

}  // namespace

TokenizerHandle tokenizers_new_from_str(const char* json, size_t len) {
  return ResultOrEmpty(__func__, [&] {
    RequireData(json, len);
    return new Handle({json, len});
  });
}

void tokenizers_encode(TokenizerHandle handle, const char* text, size_t len,
                       bool add_special_tokens) {
  auto* self = static_cast<Handle*>(handle);
  if (!self) return;
  self->ids = ResultOrEmpty(__func__, [&] {
    RequireData(text, len);
    return self->pipeline.Encode({text, len}, add_special_tokens);
  });
}

void tokenizers_get_encode_ids(TokenizerHandle handle, const uint32_t** ids, size_t* len) {
  const auto* self = static_cast<const Handle*>(handle);
  if (ids) *ids = self ? self->ids.data() : nullptr;
  if (len) *len = self ? self->ids.size() : 0;
}

void tokenizers_decode(TokenizerHandle handle, const uint32_t* ids, size_t len,
                       bool skip_special_tokens) {
  auto* self = static_cast<Handle*>(handle);
  if (!self) return;
  self->text = ResultOrEmpty(__func__, [&] {
    RequireData(ids, len);
    return self->pipeline.Decode(ids, len, skip_special_tokens);
  });
}

void tokenizers_get_decode_str(TokenizerHandle handle, const char** text, size_t* len) {
  const auto* self = static_cast<const Handle*>(handle);
  if (text) *text = self ? self->text.data() : "";
  if (len) *len = self ? self->text.size() : 0;
}

void tokenizers_free(TokenizerHandle handle) { delete static_cast<Handle*>(handle); }

void tokenizer_cleanup(void) { ReleasePatternEngine(); }
