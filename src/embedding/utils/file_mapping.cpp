#include "embedding/utils/file_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_ops.h"
#include "platform/log.h"

namespace tamb {

bool mapFile(const std::string& path, void*& address, int32_t size) {
  // Without O_NONBLOCK a pipe in the file's place would hang the caller.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) {
    LOGE("Failed to open file: %s", path.c_str());
    return false;
  }
  if (const int64_t fileSize = qel::FileOps::size(path); fileSize != size) {
    LOGE("File %s size {%d} does not match expected tensor size {%d}.", path.c_str(),
         static_cast<int32_t>(std::min<int64_t>(fileSize, INT32_MAX)), size);
    ::close(file);
    return false;
  }
  address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
  ::close(file);
  if (address == MAP_FAILED) {
    LOGE("Failed to map file: %s", path.c_str());
    return false;
  }
  // Rows are read here and there; huge pages would pull in far more than is used.
  if (::madvise(address, size, MADV_NOHUGEPAGE) != 0) {
    LOGE("Failed to advise OS on memory usage err: %s", std::strerror(errno));
    return false;
  }
  return true;
}

bool unmapFile(void* address, int32_t size) {
  if (!address || (address != MAP_FAILED && ::munmap(address, size) == 0)) return true;
  LOGE("Failed to unmap buffer");
  return false;
}

bool MappedFile::map(const std::string& path, int32_t size) {
  release();
  size_ = size;
  if (mapFile(path, address_, size_)) return true;
  release();
  return false;
}

void MappedFile::release() { unmapFile(std::exchange(address_, nullptr), size_); }

}  // namespace tamb
