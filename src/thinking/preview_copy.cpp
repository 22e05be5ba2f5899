/*
 * Keeps a private copy of an NV21 picture, with luma and chroma one after the other in a single
 * buffer. CopyFrom lays the planes out anew only when the sizes have changed or there is no usable
 * picture, then copies both planes. A null plane pointer stands for the lack of a copy, and the
 * copying step relies on it.
 */
#include "thinking/preview_copy.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/log.h"
#include "utils/nv21.h"

namespace tamb {
namespace {

bool HaveSameSizes(const QTambImage& a, const QTambImage& b) {
  return a.width == b.width && a.height == b.height &&
         std::equal(std::begin(a.stride), std::end(a.stride), std::begin(b.stride));
}

void LogImage(const char* name, const char* member, const QTambImage& image) {
  LOGD("%s.format = %d, width = %d, height = %d!", name, image.format, image.width, image.height);
  for (int k = 0; k < 4; ++k) {
    LOGD("%sstride[%d] = %d, %sdata[%d] = %d!", member, k, image.stride[k], member, k,
         image.data[k] != nullptr);
  }
}

}  // namespace

void PreviewCopy::CopyFrom(const QTambImage& image) {
  LogImage("vImage", "vImage->", image);
  const bool hasSpace = previewQImage_.data[kLumaPlane] && HaveSameSizes(image, previewQImage_);
  if (hasSpace && IsReadableNv21(image)) {
    LOGD("vImage same do not need create image space!");
  } else {
    _CreatePreviewImageSpace(image);
  }

  LOGD("Start to copy image content!");
  LogImage("previewQImage_", "previewQImage_.", previewQImage_);
  if (image.format != kQIFormatNV21) LOGD("previewQImage_.format = %d not support!", image.format);
  for (const Nv21Plane plane : {kLumaPlane, kChromaPlane}) {
    // The planes of an unreadable picture are null by now, so its data is not touched.
    if (uint8_t* target = previewQImage_.data[plane])
      std::memcpy(target, image.data[plane], Nv21PlaneSize(image, plane));
  }
}

void PreviewCopy::_CreatePreviewImageSpace(const QTambImage& image) {
  // This takes over the host's plane pointers too; they are cleared at once so that the copy does
  // not refer to the host's memory.
  previewQImage_ = image;
  std::fill(std::begin(previewQImage_.data), std::end(previewQImage_.data), nullptr);
  if (image.format != kQIFormatNV21) {
    LOGD("vImage->format = %d not support!", image.format);
  } else if (!IsReadableNv21(image)) {
    LOGW("kQIFormatNV21 stride = [%d, %d], height = %d, invalid!", image.stride[0], image.stride[1],
         image.height);
  } else {
    const size_t lumaSize = Nv21PlaneSize(image, kLumaPlane);
    // Resizing may move the storage, so the plane pointers are set after it.
    buffer_.resize(lumaSize + Nv21PlaneSize(image, kChromaPlane));
    previewQImage_.data[kLumaPlane] = buffer_.data();
    previewQImage_.data[kChromaPlane] = buffer_.data() + lumaSize;
  }
}

}  // namespace tamb
