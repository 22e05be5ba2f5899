// Texts to token ids and back, as the network front needs them.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"
#include "platform/file_ops.h"
#include "platform/log.h"
#include "tokenizer_binding/handle.h"

namespace tamb {

class Tokenizer {
 public:
  virtual ~Tokenizer() = default;

  virtual int32_t init(const std::string& workSpace) = 0;
  virtual void release() = 0;
  virtual std::string decode(const std::vector<int32_t>& ids) = 0;
  virtual std::vector<int32_t> encode(const std::string& text) = 0;
};

// The tokenizer of the C binding, reached through the library's own names (handle.h). Used by one
// thread at a time.
class HTokenizer : public Tokenizer {
 public:
  // Loads tokenizer/tokenizer.json: kQRetFileError when it cannot be read, kQRetFailed when the
  // binding refuses it.
  int32_t init(const std::string& workSpace) override {
    release();
    const std::optional<std::string> definition =
        qel::FileOps::read(workSpace + "/tokenizer/tokenizer.json");
    if (!definition) {
      LOGE("open tokenizer file has failed!");
      return kQRetFileError;
    }
    handle.reset(subword::NewTokenizer(definition->data(), definition->size()));
    if (!handle && errno == ENOMEM) throw std::bad_alloc();  // No fault of the file's.
    if (!handle) {
      LOGE("tokenizers_new_from_str has failed!");
      return kQRetFailed;
    }
    return kQRetOk;
  }

  void release() override { handle.reset(); }

  // Without special tokens and without ASCII white space.
  std::string decode(const std::vector<int32_t>& ids) override {
    if (!checkInited()) return {};
    subword::DecodeIds(handle.get(), reinterpret_cast<const uint32_t*>(ids.data()), ids.size(),
                       true);
    const char* decoded = nullptr;
    size_t length = 0;
    subword::GetDecodeText(handle.get(), &decoded, &length);

    std::string text;
    std::remove_copy_if(decoded, decoded + length, std::back_inserter(text),
                        [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    return text;
  }

  // Adds no special tokens. Empty, with a log line, when the text yields no id.
  std::vector<int32_t> encode(const std::string& text) override {
    if (!checkInited()) return {};
    subword::EncodeText(handle.get(), text.data(), text.size(), false);
    const uint32_t* ids = nullptr;
    size_t count = 0;
    subword::GetEncodeIds(handle.get(), &ids, &count);
    if (count == 0) {
      LOGE("tokenizers_get_encode_ids has failed.");
      return {};
    }
    return std::vector<int32_t>(ids, ids + count);
  }

 private:
  bool checkInited() const {
    if (!handle) LOGE("tokenizers does not init. please init.");
    return handle != nullptr;
  }

  std::unique_ptr<void, decltype(&subword::FreeTokenizer)> handle{nullptr, subword::FreeTokenizer};
};

}  // namespace tamb
