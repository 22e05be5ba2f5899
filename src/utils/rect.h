// Geometry of normalised rectangles. The Calculate functions answer 0 for an invalid rectangle.
#pragma once

#include <cmath>
#include <cstdint>

#include "orko_tamb_agent.h"

// A rectangle as four log arguments, in the order that logs print them.
#define LRTB(rect) (rect).left, (rect).right, (rect).top, (rect).bottom

namespace tamb {

inline constexpr RectF kWholeImage{0, 0, 1, 1};

// The start of a union: joined with any rectangle of the image, it gives that rectangle.
inline constexpr RectF kEmptyUnion{1, 1, 0, 0};

struct PointF {
  float x = 0;
  float y = 0;
};

inline constexpr PointF kImageCenter{0.5f, 0.5f};

inline PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }

inline float Distance(PointF a, PointF b) {
  const PointF way = a - b;
  return std::sqrt(way.x * way.x + way.y * way.y);
}

struct RectFWithConf {
  RectF rect{};
  float conf = 0;
};

inline float Width(const RectF& rect) { return rect.right - rect.left; }
inline float Height(const RectF& rect) { return rect.bottom - rect.top; }
inline float Area(const RectF& rect) { return Width(rect) * Height(rect); }
inline float CenterX(const RectF& rect) { return (rect.left + rect.right) / 2; }
inline float CenterY(const RectF& rect) { return (rect.top + rect.bottom) / 2; }
inline PointF Center(const RectF& rect) { return {CenterX(rect), CenterY(rect)}; }

// The smallest rectangle around both.
RectF Union(const RectF& a, const RectF& b);

// Inverted when the two are apart.
RectF Intersection(const RectF& a, const RectF& b);

// Cuts off what sticks out of the image; an inverted rectangle stays inverted.
RectF NormalizeRect(const QTambRect& pixelRect, int32_t width, int32_t height);

// From the sensor's picture to the upright one, and back. Only 90, 180 and 270 turn.
RectF RotateRectF(const RectF& rect, int32_t orientation);
RectF InverseRotateRectF(const RectF& rect, int32_t orientation);

// A detector's rectangle in the upright picture of its frame. It may be invalid.
RectF UprightRect(const QTambAgentInArgs& in, const QTambRect& pixelRect);

// Inside the image and not empty.
bool IsRectFValid(const RectF& rect);

// Touching edges count as inside.
bool IsRectFInside(const RectF& inner, const RectF& outer);

float CalculateRectFArea(const RectF& rect);

// The squared distance between the centres.
float CalculateRectFDistance(const RectF& a, const RectF& b);

float CalculateRectFIoU(const RectF& a, const RectF& b);

// The share of `a` that `b` covers; 0 unless `b` holds the centre of `a`.
float CalculateOverlapRatio(const RectF& a, const RectF& b);

}  // namespace tamb
