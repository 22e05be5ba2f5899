// Texts to token ids and back, as the network front needs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tokenizer_binding/tokenizers_c.h"

namespace tamb {

class Tokenizer {
 public:
  virtual ~Tokenizer() = default;

  virtual int32_t init(const std::string& workSpace) = 0;
  virtual void release() = 0;
  virtual std::string decode(const std::vector<int32_t>& ids) = 0;
  virtual std::vector<int32_t> encode(const std::string& text) = 0;
};

// The tokenizer of the C binding. Used by one thread at a time.
class HTokenizer : public Tokenizer {
 public:
  // Loads tokenizer/tokenizer.json: kQRetFileError when it cannot be read, kQRetFailed when the
  // binding refuses it.
  int32_t init(const std::string& workSpace) override;
  void release() override;

  // Without special tokens and without ASCII white space.
  std::string decode(const std::vector<int32_t>& ids) override;

  // Adds no special tokens. Empty, with a log line, when the text yields no id.
  std::vector<int32_t> encode(const std::string& text) override;

 private:
  bool _CheckInited() const;

  std::unique_ptr<void, decltype(&tokenizers_free)> handle_{nullptr, tokenizers_free};
};

}  // namespace tamb
