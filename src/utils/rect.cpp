#include "utils/rect.h"

#include <algorithm>

#include "platform/log.h"

namespace tamb {

RectF Union(const RectF& a, const RectF& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

RectF Intersection(const RectF& a, const RectF& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

RectF NormalizeRect(const QTambRect& pixelRect, int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const auto share = [](int32_t part, int32_t whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
  };
  return {share(std::max(pixelRect.left, 0), width), share(std::max(pixelRect.top, 0), height),
          share(std::min(pixelRect.right, width), width),
          share(std::min(pixelRect.bottom, height), height)};
}

RectF RotateRectF(const RectF& rect, int32_t orientation) {
  switch (orientation) {
    case 90:
      return {1 - rect.bottom, rect.left, 1 - rect.top, rect.right};
    case 180:
      return {1 - rect.right, 1 - rect.bottom, 1 - rect.left, 1 - rect.top};
    case 270:
      return {rect.top, 1 - rect.right, rect.bottom, 1 - rect.left};
    default:
      return rect;
  }
}

RectF InverseRotateRectF(const RectF& rect, int32_t orientation) {
  const bool sideways = orientation == 90 || orientation == 270;
  return RotateRectF(rect, sideways ? 360 - orientation : orientation);
}

RectF UprightRect(const QTambAgentInArgs& in, const QTambRect& pixelRect) {
  return RotateRectF(NormalizeRect(pixelRect, in.image.width, in.image.height), in.orientation);
}

bool IsRectFValid(const RectF& rect) {
  if (rect.left < rect.right && rect.top < rect.bottom && IsRectFInside(rect, kWholeImage))
    return true;
  LOGD("rectF(l, r, t, b) -> [%f, %f, %f, %f] invalid!", rect.left, rect.right, rect.top,
       rect.bottom);
  return false;
}

bool IsRectFInside(const RectF& inner, const RectF& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

float CalculateRectFArea(const RectF& rect) {
  const float area = IsRectFValid(rect) ? Area(rect) : 0;
  LOGD("rectF(l, r, t, b) -> [%f, %f, %f, %f] area = %f!", rect.left, rect.right, rect.top,
       rect.bottom, area);
  return area;
}

float CalculateRectFDistance(const RectF& a, const RectF& b) {
  const float dx = CenterX(a) - CenterX(b);
  const float dy = CenterY(a) - CenterY(b);
  const float distance = IsRectFValid(a) && IsRectFValid(b) ? dx * dx + dy * dy : 0;
  LOGD("rectF(l, r, t, b) = [%f, %f, %f, %f], rectF(l, r, t, b) = [%f, %f, %f, %f], distance = %f",
       a.left, a.right, a.top, a.bottom, b.left, b.right, b.top, b.bottom, distance);
  return distance;
}

float CalculateRectFIoU(const RectF& a, const RectF& b) {
  if (!IsRectFValid(a) || !IsRectFValid(b)) return 0;
  const float shared = CalculateRectFArea(Intersection(a, b));
  const float covered = CalculateRectFArea(a) + CalculateRectFArea(b) - shared;
  const auto iou = static_cast<float>(shared / (covered + 1e-5));
  LOGD("iou = %f!", iou);
  return iou;
}

float CalculateOverlapRatio(const RectF& a, const RectF& b) {
  if (!IsRectFValid(a) || !IsRectFValid(b)) return 0;
  if (!IsRectFInside({CenterX(a), CenterY(a), CenterX(a), CenterY(a)}, b)) return 0;
  const float shared = CalculateRectFArea(Intersection(a, b));
  return static_cast<float>(shared / (CalculateRectFArea(a) + 1e-6));
}

}  // namespace tamb
