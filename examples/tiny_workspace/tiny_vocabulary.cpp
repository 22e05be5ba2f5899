/*
 * Numbers tokens in the order in which they first appear and writes that table as a tokenizer
 * definition. A definition knows only the texts added before it was asked for.
 */
#include "tiny_vocabulary.h"

#include <nlohmann/json.hpp>

namespace tamb::tiny {

Vocabulary::Vocabulary() {
  IdOf("[PAD]");
  while (size() < 100) IdOf("[unused" + std::to_string(size()) + "]");
  // The loop above stops at 100 entries, so these get 100, 101 and 102, and the last two must
  // match the post-processor in Definition.
  for (const char* token : {"[UNK]", "[CLS]", "[SEP]"}) IdOf(token);
}

int32_t Vocabulary::IdOf(const std::string& token) {
  // A known token keeps its id, since emplace then inserts nothing; a new one gets the size before
  // insertion.
  return ids_.emplace(token, size()).first->second;
}

std::vector<int32_t> Vocabulary::Add(const std::string& text) {
  std::vector<int32_t> ids{IdOf("[CLS]")};
  for (size_t start = 0, end = 0; start < text.size(); start = end) {
    // Steps over UTF-8 continuation bytes, so the three bytes of 主 make one token.
    for (++end; end < text.size() && (text[end] & 0xC0) == 0x80;) ++end;
    ids.push_back(IdOf(text.substr(start, end - start)));
  }
  ids.push_back(IdOf("[SEP]"));
  return ids;
}

std::string Vocabulary::Definition() const {
  auto definition = nlohmann::json::parse(R"({
    "version": "1.0",
    "added_tokens": [],
    "normalizer": null,
    "pre_tokenizer":
        {"type": "Split", "pattern": {"Regex": "[\\s\\S]"}, "behavior": "Isolated", "invert": false},
    "post_processor": {"type": "BertProcessing", "cls": ["[CLS]", 101], "sep": ["[SEP]", 102]},
    "decoder": {"type": "WordPiece", "prefix": "##", "cleanup": true},
    "model": {"type": "WordPiece", "unk_token": "[UNK]", "continuing_subword_prefix": "##",
              "max_input_chars_per_word": 100}
  })");
  definition["model"]["vocab"] = ids_;
  return definition.dump(1);
}

}  // namespace tamb::tiny
