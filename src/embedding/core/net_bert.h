// Takes a batch of texts through a BERT-style sentence encoder to their labels. The model's first
// input takes the embedded tokens, its second the attention mask, and its first output gives one
// vector for each text.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "embedding/core/embedding.h"
#include "embedding/core/label_match.h"
#include "embedding/core/net_base.h"
#include "embedding/core/tokenizers.h"

namespace tamb {

class NetBert : public NetBase {
 public:
  NetBert(std::shared_ptr<const Embedding> embedding,
          std::shared_ptr<const LabelMatcher> labelMatcher);

  int32_t init(const NetInitParam& param) override;
  int32_t deinit() override;

  // The model fixes the number of texts. One that is empty or too long fails the whole batch.
  int32_t process(const ModelInferParams& params, std::vector<MatchResult>& results) override;

 private:
  int32_t adoptModelShape();
  size_t tokenize(const std::string& text, std::vector<int32_t>& row);
  int32_t fillInputs(const std::vector<InferQuery>& queries, const std::vector<IoBuffer>& inputs);
  int32_t lendHostMemory(const std::vector<IoBuffer>& inputs);
  int32_t matchOutputs(const std::vector<InferQuery>& queries, std::vector<MatchResult>& results);

  std::mutex mutex;  // Held by init and deinit.

  // All 0 unless the buffers are known to hold this shape.
  size_t batch = 0;
  size_t maxInputLen = 0;
  size_t hidden = 0;

  std::unique_ptr<Tokenizer> mTokenizer;
  const std::shared_ptr<const Embedding> mEmbedding;
  const std::shared_ptr<const LabelMatcher> mLabelMatcher;
};

}  // namespace tamb
