#include "embedding/core/embedding_table.h"

#include <Eigen/Core>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log.h"

namespace tamb {
namespace {

using Shape = std::vector<int64_t>;

// Quantised values share one binary16 scale in groups of this many.
constexpr int32_t kGroupSize = 32;
constexpr int32_t kScaleBytes = 2;

// More elements than any mappable file holds, yet small enough for sums and products of sizes.
constexpr int64_t kTooMany = int64_t{1} << 40;

// 0 for an unknown type.
int32_t BitsPerElement(int32_t dataType) {
  return dataType >= kInt4 && dataType <= kFp32 ? 4 << dataType : 0;
}

// A negative extent makes too many, like a product that overflows.
int64_t CountElements(Shape::const_iterator first, Shape::const_iterator last) {
  int64_t count = 1;
  for (; first != last; ++first) {
    if (*first == 0) return 0;
    count = *first < 0 || *first > kTooMany / count ? kTooMany : count * *first;
  }
  return count;
}

int64_t SectionBytes(const Shape& shape, int32_t dataType) {
  return CountElements(shape.begin(), shape.end()) * BitsPerElement(dataType) / 8;
}

// How many rows of `width` values the shape describes; 0 when its rows have another width. A row
// may span several trailing extents, and a shape of one extent says nothing about its rows.
int64_t CountRows(const Shape& shape, int32_t width) {
  if (width < 1) return 0;
  if (shape.size() == 1) return shape[0] % width == 0 ? shape[0] / width : 0;
  for (auto split = shape.begin(); split != shape.end(); ++split) {
    if (CountElements(split, shape.end()) == width) return CountElements(shape.begin(), split);
  }
  return 0;
}

bool HasScalesFor(const WeightConfig& config, int64_t rows, int32_t width) {
  const int64_t scaleStride = config.scalesShape.empty() ? 0 : config.scalesShape.back();
  return width % kGroupSize == 0 && scaleStride == width / kGroupSize &&
         SectionBytes(config.scalesShape, config.scalesDataType) >=
             rows * scaleStride * kScaleBytes;
}

// The files are little-endian, as is every processor that this library runs on.
template <typename T>
T Element(const uint8_t* section, size_t index) {
  T value;
  std::memcpy(&value, section + index * sizeof value, sizeof value);
  return value;
}

float HalfElement(const uint8_t* section, size_t index) {
  return Eigen::numext::bit_cast<Eigen::half>(Element<uint16_t>(section, index));
}

// The low nibble comes first, and the code 8 stands for zero.
int32_t Int4Element(const uint8_t* section, size_t index) {
  return ((section[index / 2] >> (index % 2 * 4)) & 0x0F) - 8;
}

template <auto kElement>
void AddValues(const TableRows& table, size_t row, float* output) {
  const size_t first = row * table.hiddensize;
  for (size_t i = 0; i < table.hiddensize; ++i) output[i] += kElement(table.weights, first + i);
}

template <auto kCode>
void AddScaledCodes(const TableRows& table, size_t row, float* output) {
  const size_t first = row * table.hiddensize;
  for (size_t group = 0; group < table.scaleStride; ++group) {
    const float scale = HalfElement(table.scales, row * table.scaleStride + group);
    for (size_t i = group * kGroupSize; i < (group + 1) * kGroupSize; ++i) {
      output[i] += static_cast<float>(kCode(table.weights, first + i)) * scale;
    }
  }
}

constexpr RowOperation vec_add_int4_to_fp32 = AddScaledCodes<Int4Element>;
constexpr RowOperation vec_add_fp16_to_fp32 = AddValues<HalfElement>;
constexpr RowOperation vec_add_fp32_to_fp32 = AddValues<Element<float>>;

void vec_add_int8_to_fp32(const TableRows& table, size_t row, float* output) {
  LOGV("vec_add_int8_to_fp32 offset %d size %d scaleStride %d", static_cast<int>(row),
       static_cast<int>(table.hiddensize), static_cast<int>(table.scaleStride));
  AddScaledCodes<Element<int8_t>>(table, row, output);
}

// By WeightDataType.
constexpr RowOperation addFuncTable[] = {vec_add_int4_to_fp32, vec_add_int8_to_fp32,
                                         vec_add_fp16_to_fp32, vec_add_fp32_to_fp32};

}  // namespace

bool EmbeddingTable::load(const std::string& workSpace, const WeightConfig& config,
                          int32_t hiddensize, int32_t minRows) {
  const char* name = config.name.c_str();
  const int64_t weightBytes = SectionBytes(config.weightsShape, config.weightsDataType);
  const int64_t totalSize = weightBytes + SectionBytes(config.scalesShape, config.scalesDataType) +
                            SectionBytes(config.zeroPointsShape, config.zeroPointsDataType);
  if (totalSize > INT32_MAX) {
    LOGE("table %s: a shape is negative or too large.", name);
    return false;
  }
  if (!file.map(workSpace + "/" + config.name, static_cast<int32_t>(totalSize))) return false;
  if (BitsPerElement(config.weightsDataType) == 0) return false;

  const int64_t rows = CountRows(config.weightsShape, hiddensize);
  if (rows < std::max(minRows, 1)) {
    LOGE("table %s: WeightsShape does not hold %d rows of %d values.", name, minRows, hiddensize);
    return false;
  }
  if (config.weightsDataType <= kInt8 && !HasScalesFor(config, rows, hiddensize)) {
    LOGE("table %s: needs one fp16 scale for every %d values of a row.", name, kGroupSize);
    return false;
  }
  const auto width = static_cast<size_t>(hiddensize);
  table = {file.data(), file.data() + weightBytes, width, width / kGroupSize};
  rowCount = rows;
  addFunc = addFuncTable[config.weightsDataType];
  return true;
}

}  // namespace tamb
