#include "utils/nv21.h"

#include <algorithm>

#include "platform/file_ops.h"

namespace tamb {
namespace {

static_assert(sizeof(size_t) >= 8, "the product of two int32 values must fit");

// More than any sensor delivers: such sizes are garbage, and following them would crash.
constexpr size_t kMaxPlaneBytes = size_t{1} << 29;

bool HasPlane(const QTambImage& image, Nv21Plane plane) {
  return image.data[plane] && image.width >= 0 && image.stride[plane] >= image.width &&
         Nv21PlaneSize(image, plane) <= kMaxPlaneBytes;
}

bool HasPlanes(const QTambImage& image) {
  return HasPlane(image, kLumaPlane) && HasPlane(image, kChromaPlane);
}

size_t Rows(const QTambImage& image, Nv21Plane plane) {
  return std::max(plane == kLumaPlane ? image.height : image.height / 2, 0);
}

std::string PackRows(const QTambImage& image, Nv21Plane plane) {
  const auto* pixels = reinterpret_cast<const char*>(image.data[plane]);
  const size_t rows = image.width > 0 ? Rows(image, plane) : 0;
  std::string packed;
  packed.reserve(rows * image.width);
  for (size_t row = 0; row < rows; ++row) {
    packed.append(pixels + row * image.stride[plane], image.width);
  }
  return packed;
}

}  // namespace

bool IsReadableNv21(const QTambImage& image) {
  return image.format == kQIFormatNV21 && image.width > 0 && image.height > 0 && HasPlanes(image);
}

size_t Nv21PlaneSize(const QTambImage& image, Nv21Plane plane) {
  const size_t size = Rows(image, kLumaPlane) * std::max(image.stride[plane], 0);
  return plane == kLumaPlane ? size : size / 2;
}

bool WriteNv21File(const QTambImage& image, const std::string& path) {
  return HasPlanes(image) &&
         qel::FileOps::write(path, {PackRows(image, kLumaPlane), PackRows(image, kChromaPlane)});
}

}  // namespace tamb
