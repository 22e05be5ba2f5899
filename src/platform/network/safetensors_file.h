// A safetensors file: the length of a JSON header in eight bytes, the header, and the data that
// the header's offsets point into. All little-endian, like every processor that this runs on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/json_tree.h"

namespace qel {

// Faults are thrown as ModelError, naming the file and the tensor.
class SafetensorsFile {
 public:
  // Checks that every tensor lies inside the file, also those that will never be read.
  explicit SafetensorsFile(std::string path);

  bool Has(const std::string& name) const { return tensors_.count(name) > 0; }

  // The row-major values of an F32 or F16 tensor of exactly this shape. Each is read at most once.
  std::vector<float> Read(const std::string& name, const std::vector<int32_t>& shape);

 private:
  JsonTree _ReadHeader();
  void _ReadBytes(uint64_t offset, void* bytes, size_t count);
  [[noreturn]] void _Fail(const std::string& tensor, const std::string& fault) const;

  std::string path_;
  std::unique_ptr<FILE, int (*)(FILE*)> file_{nullptr, std::fclose};
  std::map<std::string, JsonTree> tensors_;
  uint64_t dataStart_ = 0;
  uint64_t dataSize_ = 0;
  uint64_t dataRead_ = 0;
};

}  // namespace qel
