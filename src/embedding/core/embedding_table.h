// One table of the input-embedding layer, read in place from its mapped file.
#pragma once

#include <cstdint>
#include <string>

#include "embedding/embedding_config.h"
#include "embedding/utils/file_mapping.h"

namespace tamb {

// The sections of a table file that are read.
struct TableRows {
  const uint8_t* weights = nullptr;
  const uint8_t* scales = nullptr;
  size_t hiddensize = 0;   // Values of a row.
  size_t scaleStride = 0;  // Scales of a row, in a quantised table.
};

using RowOperation = void (*)(const TableRows& table, size_t row, float* output);

class EmbeddingTable {
 public:
  // Succeeds only when the file holds at least `minRows` whole rows of `hiddensize` values, with
  // their scales, so that addRow has nothing left to check.
  bool load(const std::string& workSpace, const WeightConfig& config, int32_t hiddensize,
            int32_t minRows);

  size_t rows() const { return rowCount; }

  // Adds a row below rows() onto `hiddensize` values.
  void addRow(size_t row, float* output) const { addFunc(table, row, output); }

 private:
  MappedFile file;
  TableRows table;
  size_t rowCount = 0;
  RowOperation addFunc = nullptr;
};

}  // namespace tamb
