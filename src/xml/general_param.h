// Settings of the agent as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamb {

struct _QCacheParam_ {
  int32_t maxSize = 128;      // Frames of history.
  bool firstCardUse = false;  // The first card stays in place when the cards are ordered.
  std::string firstCardCS = "5";
  int32_t maxCompositionNum = 1;
  int32_t userDataMaxNum = 10;  // User-data files kept.
};

// The focal length of each lens with its zoom ratio, paired by position.
struct _QFocalLengthConfig_ {
  std::vector<float> focalLengthBase;
  std::vector<float> zoomRatioBase;
};

}  // namespace tamb
