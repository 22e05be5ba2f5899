/*
 * Checks the rectangle helpers: scaling pixels to fractions of the image, turning with the device,
 * and comparing two rectangles. Most expected sides are exact binary fractions, so they can be
 * compared without a tolerance.
 */
#include "utils/rect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tamb::test {
namespace {

std::array<float, 4> Sides(const RectF& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(Rect, NormalizingCutsOffWhatSticksOut) {
  EXPECT_EQ(Sides(NormalizeRect({-10, 120, 700, 360}, 640, 480)), Sides({0, 0.25f, 1, 0.75f}));
  // An image without a positive size cannot be divided by, so the whole image is the answer.
  EXPECT_EQ(Sides(NormalizeRect({0, 0, 50, 50}, 0, -3)), Sides(kWholeImage));
  // Swapped sides are not put in order; the result stays invalid for the caller to notice.
  EXPECT_FALSE(IsRectFValid(NormalizeRect({300, 0, 100, 480}, 640, 480)));
}

TEST(Rect, TurnsWithTheDeviceAndBack) {
  const RectF rect{0.125f, 0.25f, 0.5f, 1};
  const struct {
    int orientation;
    RectF upright;
  } cases[] = {{0, rect},
               {90, {0, 0.125f, 0.75f, 0.5f}},
               {180, {0.5f, 0, 0.875f, 0.75f}},
               {270, {0.25f, 0.5f, 1, 0.875f}},
               {45, rect},
               {INT32_MIN, rect}};
  for (const auto& c : cases) {
    EXPECT_EQ(Sides(RotateRectF(rect, c.orientation)), Sides(c.upright)) << c.orientation;
    EXPECT_EQ(Sides(InverseRotateRectF(c.upright, c.orientation)), Sides(rect)) << c.orientation;
  }
}

TEST(Rect, MeasuresPairs) {
  const RectF leftHalf{0, 0, 0.5f, 1};
  const struct {
    const char* name;
    RectF other;
    float iou, shareOfOther, distance;
  } cases[] = {
      {"same", leftHalf, 0.5f / 0.50001f, 0.5f / 0.500001f, 0},
      {"touching", {0.5f, 0, 1, 1}, 0, 0, 0.25f},
      {"centre on the edge", {0.25f, 0, 0.75f, 1}, 0.25f / 0.75001f, 0.25f / 0.500001f, 0.0625f},
      {"centre outside", {0.25f, 0, 1, 1}, 0.25f / 1.00001f, 0, 0.140625f},
      {"no width", {0.25f, 0, 0.25f, 1}, 0, 0, 0},
      {"outside the image", {0, 0, 1.5f, 1}, 0, 0, 0},
      {"not a number", {0, 0, NAN, 1}, 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(CalculateRectFIoU(c.other, leftHalf), c.iou) << c.name;
    EXPECT_FLOAT_EQ(CalculateOverlapRatio(c.other, leftHalf), c.shareOfOther) << c.name;
    EXPECT_FLOAT_EQ(CalculateRectFDistance(c.other, leftHalf), c.distance) << c.name;
  }
}

}  // namespace
}  // namespace tamb::test
