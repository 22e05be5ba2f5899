// A vocabulary with one token for each character, so that a text's ids are known without running a
// tokenizer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tamb::tiny {

class Vocabulary {
 public:
  // Holds BERT's special tokens at their usual ids.
  Vocabulary();

  // Learns the characters of a UTF-8 text and answers its ids, wrapped in [CLS] and [SEP].
  std::vector<int32_t> Add(const std::string& text);

  int32_t size() const { return static_cast<int32_t>(ids_.size()); }

  // The text of a tokenizer.json that gives these ids, and [UNK] for any other character.
  std::string Definition() const;

 private:
  int32_t IdOf(const std::string& token);

  std::map<std::string, int32_t> ids_;
};

}  // namespace tamb::tiny
