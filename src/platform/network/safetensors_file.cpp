#include "platform/network/safetensors_file.h"

#include <Eigen/Core>
#include <algorithm>
#include <utility>

#include "platform/file_ops.h"
#include "platform/network/model_error.h"

namespace qel {
namespace {

constexpr uint64_t kMaxHeaderSize = 16 << 20;
constexpr size_t kHeaderLevels = 3;  // The header, a tensor, its shape.

bool LiesWithin(const JsonTree& tensor, uint64_t dataSize) {
  const JsonTree& offsets = tensor["data_offsets"];
  const std::vector<JsonTree>& ends = offsets.children;
  return offsets.IsArray() && ends.size() == 2 && ends[1].IsCount(static_cast<int64_t>(dataSize)) &&
         ends[0].IsCount(static_cast<int64_t>(ends[1].number));
}

bool HasShape(const JsonTree& tensor, const std::vector<int32_t>& shape) {
  const JsonTree& found = tensor["shape"];
  return found.IsArray() &&
         std::equal(shape.begin(), shape.end(), found.children.begin(), found.children.end(),
                    [](int32_t a, const JsonTree& b) { return b.IsNumber() && b.number == a; });
}

std::string ShapeText(const std::vector<int32_t>& shape) {
  std::string text;
  for (const int32_t length : shape) text += (text.empty() ? "" : ", ") + std::to_string(length);
  return "[" + text + "]";
}

}  // namespace

SafetensorsFile::SafetensorsFile(std::string path) : path_(std::move(path)) {
  JsonTree header = _ReadHeader();
  for (JsonTree& tensor : header.children) {
    const std::string name = tensor.key;
    if (name == "__metadata__") continue;
    if (!LiesWithin(tensor, dataSize_)) {
      _Fail(name, "has offsets outside the file, which may be truncated");
    }
    tensors_.emplace(name, std::move(tensor));
  }
}

std::vector<float> SafetensorsFile::Read(const std::string& name,
                                         const std::vector<int32_t>& shape) {
  if (!Has(name)) _Fail(name, "is missing");
  const JsonTree& tensor = tensors_.at(name);
  const bool half = tensor["dtype"].text == "F16";
  if (!half && tensor["dtype"].text != "F32") _Fail(name, "is neither F32 nor F16");
  if (!HasShape(tensor, shape)) _Fail(name, "does not have the shape " + ShapeText(shape));

  uint64_t count = 1;
  for (const int32_t length : shape) count *= length;
  const std::vector<JsonTree>& ends = tensor["data_offsets"].children;
  const auto begin = static_cast<uint64_t>(ends[0].number);
  const auto size = static_cast<uint64_t>(ends[1].number) - begin;
  if (size != count * (half ? 2 : 4)) _Fail(name, "has offsets that do not fit its shape");

  // Tensors that share their bytes would let a small file fill the memory.
  dataRead_ += size;
  if (dataRead_ > dataSize_) _Fail(name, "overlaps other tensors");

  if (half) {
    std::vector<Eigen::half> values(count);
    _ReadBytes(dataStart_ + begin, values.data(), size);
    return {values.begin(), values.end()};
  }
  std::vector<float> values(count);
  _ReadBytes(dataStart_ + begin, values.data(), size);
  return values;
}

JsonTree SafetensorsFile::_ReadHeader() {
  const int64_t fileSize = FileOps::size(path_);
  if (fileSize >= 0) file_.reset(std::fopen(path_.c_str(), "rbe"));
  if (!file_) throw ModelError(path_, "cannot be read");

  uint64_t headerSize = 0;
  _ReadBytes(0, &headerSize, sizeof headerSize);
  dataStart_ = sizeof headerSize + headerSize;
  if (headerSize > kMaxHeaderSize || dataStart_ > static_cast<uint64_t>(fileSize)) {
    throw ModelError(path_, "is truncated, or not a safetensors file");
  }
  dataSize_ = fileSize - dataStart_;

  std::string text(headerSize, '\0');
  _ReadBytes(sizeof headerSize, text.data(), text.size());
  JsonTree header = ParseJsonTree(text, kHeaderLevels).value_or(JsonTree{});
  if (!header.IsObject()) throw ModelError(path_, "malformed JSON");
  return header;
}

void SafetensorsFile::_ReadBytes(uint64_t offset, void* bytes, size_t count) {
  if (fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) != 0 ||
      std::fread(bytes, 1, count, file_.get()) != count) {
    throw ModelError(path_, "is truncated");
  }
}

void SafetensorsFile::_Fail(const std::string& tensor, const std::string& fault) const {
  throw ModelError(path_, "tensor " + tensor + " " + fault);
}

}  // namespace qel
