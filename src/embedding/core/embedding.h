// The network's input-embedding layer. It is computed here, from tables that stay mapped, so that
// the model file starts after it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "embedding/core/embedding_table.h"
#include "embedding/embedding_config.h"

namespace tamb {

struct EmbeddingProcessParam {
  std::vector<int32_t> ids;
  float* output = nullptr;  // Room for `hiddensize` values for each id.
};

class Embedding {
 public:
  // kQRetFileError when a table is missing or does not fit its configuration.
  int32_t init(const EmbeddingInitParam& param);

  // Sets row i of the output to word[ids[i]] + tokenType[0] + position[i].
  int32_t process(const EmbeddingProcessParam& param) const;

  // 0 before `init`.
  size_t hiddensize() const;

 private:
  struct EmbeddingWeight {
    int32_t vocabsize = 0;
    size_t hiddensize = 0;
    EmbeddingTable wordTable;
    EmbeddingTable positionTable;
    EmbeddingTable tokenTypeTable;
  };

  mutable std::mutex mutex;
  std::unique_ptr<const EmbeddingWeight> weight;
};

}  // namespace tamb
