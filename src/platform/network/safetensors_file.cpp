#include "platform/network/safetensors_file.h"

#include <Eigen/Core>
#include <algorithm>
#include <utility>

#include "platform/file_ops.h"
#include "platform/network/model_json.h"

namespace qel {
namespace {

constexpr uint64_t kMaxHeaderSize = 16 << 20;

bool LiesWithin(const Json::Value& tensor, uint64_t dataSize) {
  if (!tensor.isObject()) return false;
  const Json::Value& offsets = tensor["data_offsets"];
  return offsets.isArray() && offsets.size() == 2 && offsets[0].isUInt64() &&
         offsets[1].isUInt64() && offsets[0].asUInt64() <= offsets[1].asUInt64() &&
         offsets[1].asUInt64() <= dataSize;
}

bool HasShape(const Json::Value& tensor, const std::vector<int32_t>& shape) {
  const Json::Value& found = tensor["shape"];
  return found.isArray() && std::equal(shape.begin(), shape.end(), found.begin(), found.end(),
                                       [](int32_t a, const Json::Value& b) { return b == a; });
}

std::string ShapeText(const std::vector<int32_t>& shape) {
  std::string text;
  for (const int32_t length : shape) text += (text.empty() ? "" : ", ") + std::to_string(length);
  return "[" + text + "]";
}

}  // namespace

SafetensorsFile::SafetensorsFile(std::string path) : path_(std::move(path)) {
  _ReadHeader();
  header_.removeMember("__metadata__");
  for (auto tensor = header_.begin(); tensor != header_.end(); ++tensor) {
    if (!LiesWithin(*tensor, dataSize_)) {
      _Fail(tensor.name(), "has offsets outside the file, which may be truncated");
    }
  }
}

std::vector<float> SafetensorsFile::Read(const std::string& name,
                                         const std::vector<int32_t>& shape) {
  if (!Has(name)) _Fail(name, "is missing");
  const Json::Value& tensor = header_[name];
  const bool half = tensor["dtype"] == "F16";
  if (!half && tensor["dtype"] != "F32") _Fail(name, "is neither F32 nor F16");
  if (!HasShape(tensor, shape)) _Fail(name, "does not have the shape " + ShapeText(shape));

  uint64_t count = 1;
  for (const int32_t length : shape) count *= length;
  const uint64_t begin = tensor["data_offsets"][0].asUInt64();
  const uint64_t size = tensor["data_offsets"][1].asUInt64() - begin;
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

void SafetensorsFile::_ReadHeader() {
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
  header_ = ParseModelJson(text, path_);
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
