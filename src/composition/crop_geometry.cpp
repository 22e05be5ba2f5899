/*
 * Computes crops that keep the image's aspect, places them around a subject, moves or grows them
 * over boxes they must contain, and measures how they lie on the image. Sizes are worked out in
 * pixels, because the normalised axes have different scales, and positions are normalised.
 */
#include "composition/crop_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace tamb {
namespace {

constexpr float kMinCropArea = 1e-6f;
constexpr float kMinCropSide = 1e-4f;

float AreaOrZero(const RectF& rect) {
  // Each side is clamped on its own; otherwise two negative sides would multiply to a positive
  // area.
  return std::max(Width(rect), 0.0f) * std::max(Height(rect), 0.0f);
}

// How far a span must slide to cover a shorter one.
float ShiftToCover(float low, float high, float innerLow, float innerHigh) {
  if (low > innerLow) return innerLow - low;
  return high < innerHigh ? innerHigh - high : 0;
}

}  // namespace

CropSize SizeCrop(const _QBoxInfo_& image, float minWidthPx, float minHeightPx) {
  // The image must have a width and a height, as both are divided by.
  const float aspect = image.imgW / image.imgH;
  // For a 4000 by 3000 image and a minimum of 1000 by 1200, the height is the larger of 1200 and
  // 750. The crop becomes 1600 by 1200, with a scaleRatio of 2.5.
  const float height = std::max(minHeightPx, minWidthPx / aspect);
  const float width = aspect * height;
  const float longerSide = std::max(width, height);
  return {width, height, longerSide > 0 ? std::max(image.imgW, image.imgH) / longerSide : 1};
}

Crop CropAround(const RectF& subject, const _QBoxInfo_& image, const Framing& framing) {
  const CropSize size = SizeCrop(image, Width(subject) * image.imgW * framing.expandScale,
                                 Height(subject) * image.imgH * framing.expandScale);
  const float left = CenterX(subject) - framing.anchorX * size.widthPx / image.imgW;
  const float top = CenterY(subject) - framing.anchorY * size.heightPx / image.imgH;
  const RectF box{left, top, left + size.widthPx / image.imgW, top + size.heightPx / image.imgH};
  return {box, size, {framing.anchorX, framing.anchorY}};
}

bool _EnsureCropContainsBoxes(RectF& crop, const RectF& boxes) {
  if (IsRectFInside(boxes, crop)) return false;
  if (Width(crop) >= Width(boxes) && Height(crop) >= Height(boxes)) {
    const float dx = ShiftToCover(crop.left, crop.right, boxes.left, boxes.right);
    const float dy = ShiftToCover(crop.top, crop.bottom, boxes.top, boxes.bottom);
    crop = {crop.left + dx, crop.top + dy, crop.right + dx, crop.bottom + dy};
    LOGD("_EnsureCropContainsBoxes: shifted dx=%f, dy=%f!", dx, dy);
  } else {
    crop = Union(crop, boxes);
    LOGD("_EnsureCropContainsBoxes: expanded to (l,r,t,b)=[%f,%f,%f,%f]!", LRTB(crop));
  }
  return true;
}

std::optional<float> PadAreaRatio(const RectF& crop) {
  const float area = AreaOrZero(crop);
  // Infinity exceeds any finite limit, so a caller that compares the ratio with one drops the
  // crop.
  if (!std::isfinite(area)) return INFINITY;
  if (area <= kMinCropArea) return std::nullopt;
  // A crop from -0.1 to 0.9 across and 0 to 1 down has a tenth of its area outside, which gives
  // 0.1.
  return (area - AreaOrZero(Intersection(crop, kWholeImage))) / area;
}

std::optional<PointF> PositionInCrop(PointF point, const RectF& crop) {
  // Written as a negation so that a NaN side fails as well.
  if (!(Width(crop) > kMinCropSide && Height(crop) > kMinCropSide)) return std::nullopt;
  return PointF{(point.x - crop.left) / Width(crop), (point.y - crop.top) / Height(crop)};
}

}  // namespace tamb
