#pragma once

#include <cstdint>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb {

// The agent's own copy of a preview picture, which outlives the host's frame.
class PreviewCopy {
 public:
  PreviewCopy() = default;
  PreviewCopy(const PreviewCopy&) = delete;
  PreviewCopy& operator=(const PreviewCopy&) = delete;

  // Reuses the buffer. Anything but a readable NV21 picture leaves only its sizes, and null planes.
  void CopyFrom(const QTambImage& image);

  const QTambImage& image() const { return previewQImage_; }

 private:
  void _CreatePreviewImageSpace(const QTambImage& image);

  QTambImage previewQImage_{};
  std::vector<uint8_t> buffer_;
};

}  // namespace tamb
