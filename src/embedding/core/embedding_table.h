// One table of the input-embedding layer, read in place from its mapped file.
#pragma once

#include <cstdint>
#include <string>

#include "embedding/embedding_config.h"
#include "embedding/utils/file_mapping.h"

namespace tamb {

class EmbeddingTable {
 public:
  // Succeeds only when the file holds at least `minRows` whole rows of `hiddensize` values, with
  // their scales, so that addRow has nothing left to check.
  bool load(const std::string& workSpace, const WeightConfig& config, int32_t hiddensize,
            int32_t minRows);

  size_t rows() const { return rows_; }

  // Adds a row below rows() onto `hiddensize` values.
  void addRow(size_t row, float* output) const;

 private:
  MappedFile file_;
  const uint8_t* scales_ = nullptr;
  int32_t dataType_ = kFp32;
  size_t width_ = 0;
  size_t rows_ = 0;
};

}  // namespace tamb
