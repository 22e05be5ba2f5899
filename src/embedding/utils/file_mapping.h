// Read-only mappings of whole files.
#pragma once

#include <cstdint>
#include <string>

namespace tamb {

// Maps a file of exactly `size` bytes. A failure may leave a mapping in `address` too, so it goes
// to unmapFile either way.
bool mapFile(const std::string& path, void*& address, int32_t size);

// A null address counts as released.
bool unmapFile(void* address, int32_t size);

// Owns one mapping.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { unmapFile(address_, size_); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Replaces any earlier mapping.
  bool map(const std::string& path, int32_t size);

  // Null unless a file is mapped.
  const uint8_t* data() const { return static_cast<const uint8_t*>(address_); }

 private:
  void release();

  void* address_ = nullptr;
  int32_t size_ = 0;
};

}  // namespace tamb
