#include "embedding/core/tokenizer.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <new>
#include <optional>

#include "orko_tamb_agent.h"
#include "platform/file_ops.h"
#include "platform/log.h"

namespace tamb {

int32_t HTokenizer::init(const std::string& workSpace) {
  release();
  const std::optional<std::string> definition =
      qel::FileOps::read(workSpace + "/tokenizer/tokenizer.json");
  if (!definition) {
    LOGE("open tokenizer file has failed!");
    return kQRetFileError;
  }
  handle_.reset(tokenizers_new_from_str(definition->data(), definition->size()));
  if (!handle_ && errno == ENOMEM) throw std::bad_alloc();  // No fault of the file's.
  if (!handle_) {
    LOGE("tokenizers_new_from_str has failed!");
    return kQRetFailed;
  }
  return kQRetOk;
}

void HTokenizer::release() { handle_.reset(); }

std::string HTokenizer::decode(const std::vector<int32_t>& ids) {
  if (!_CheckInited()) return {};
  tokenizers_decode(handle_.get(), reinterpret_cast<const uint32_t*>(ids.data()), ids.size(), true);
  const char* decoded = nullptr;
  size_t length = 0;
  tokenizers_get_decode_str(handle_.get(), &decoded, &length);

  std::string text;
  std::remove_copy_if(decoded, decoded + length, std::back_inserter(text),
                      [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
  return text;
}

std::vector<int32_t> HTokenizer::encode(const std::string& text) {
  if (!_CheckInited()) return {};
  tokenizers_encode(handle_.get(), text.data(), text.size(), false);
  const uint32_t* ids = nullptr;
  size_t count = 0;
  tokenizers_get_encode_ids(handle_.get(), &ids, &count);
  if (count == 0) {
    LOGE("tokenizers_get_encode_ids has failed.");
    return {};
  }
  return std::vector<int32_t>(ids, ids + count);
}

bool HTokenizer::_CheckInited() const {
  if (!handle_) LOGE("tokenizers does not init. please init.");
  return handle_ != nullptr;
}

}  // namespace tamb
