// The source of the buffers that the network runtime shares with its caller.
#pragma once

#include <cstddef>
#include <vector>

namespace qel {

// On a phone the two names pick the heap that an accelerator can reach. The CPU needs no such heap.
// The class keeps the runtime front's own spelling, so that a phone's front can take its place.
class MemAlloctor {
 public:
  MemAlloctor(const char* /*owner*/, const char* /*heap*/) {}

  std::vector<float> allocateZeroed(size_t count) const { return std::vector<float>(count); }
};

}  // namespace qel
