// Small tokenizer definitions, and a handle that frees itself.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tokenizer_binding/tokenizers_c.h"

namespace tamb::test {

using Definition = nlohmann::json;
using Ids = std::vector<uint32_t>;

inline Definition AddedToken(const std::string& content, uint32_t id,
                             const std::vector<std::string>& flags) {
  Definition token = {{"id", id}, {"content", content}};
  for (const char* flag : {"special", "normalized", "single_word", "lstrip", "rstrip"}) {
    token[flag] = false;
  }
  for (const std::string& flag : flags) token[flag] = true;
  return token;
}

// Uncased BERT with [UNK] 0, [CLS] 1 and [SEP] 2, and then these tokens from id 3 on.
inline Definition BertDefinition(const std::vector<std::string>& tokens) {
  Definition definition = R"({
    "version": "1.0",
    "truncation": {"max_length": 2},
    "padding": {"strategy": {"Fixed": 9}},
    "normalizer": {"type": "BertNormalizer", "clean_text": true, "handle_chinese_chars": true,
                   "strip_accents": null, "lowercase": true},
    "pre_tokenizer": {"type": "BertPreTokenizer"},
    "post_processor": {"type": "BertProcessing", "cls": ["[CLS]", 1], "sep": ["[SEP]", 2]},
    "decoder": {"type": "WordPiece", "prefix": "##", "cleanup": true},
    "model": {"type": "WordPiece", "unk_token": "[UNK]", "continuing_subword_prefix": "##",
              "max_input_chars_per_word": 100}})"_json;
  Definition& vocabulary = definition["model"]["vocab"];
  uint32_t id = 0;
  for (const char* special : {"[UNK]", "[CLS]", "[SEP]"}) {
    definition["added_tokens"].push_back(AddedToken(special, id, {"special"}));
    vocabulary[special] = id++;
  }
  for (const std::string& token : tokens) vocabulary[token] = id++;
  return definition;
}

inline Definition SplitStep(const char* kind, const std::string& pattern, const char* behavior,
                            bool invert = false) {
  return {{"type", "Split"},
          {"pattern", {{kind, pattern}}},
          {"behavior", behavior},
          {"invert", invert}};
}

class Binding {
 public:
  explicit Binding(const std::string& json)
      : handle_(tokenizers_new_from_str(json.data(), json.size()), tokenizers_free) {}

  TokenizerHandle get() const { return handle_.get(); }

  Ids KeptIds() const {
    const uint32_t* ids = nullptr;
    size_t count = 99;
    tokenizers_get_encode_ids(get(), &ids, &count);
    return {ids, ids + count};
  }

  Ids Encode(std::string_view text, bool addSpecialTokens = false) const {
    tokenizers_encode(get(), text.data(), text.size(), addSpecialTokens);
    return KeptIds();
  }

  std::string Decode(const Ids& ids, bool skipSpecialTokens = true) const {
    tokenizers_decode(get(), ids.data(), ids.size(), skipSpecialTokens);
    const char* text = nullptr;
    size_t length = 99;
    tokenizers_get_decode_str(get(), &text, &length);
    return {text, length};
  }

 private:
  std::unique_ptr<void, decltype(&tokenizers_free)> handle_;
};

}  // namespace tamb::test
