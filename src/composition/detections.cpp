/*
 * Converts the host's pixel rectangles to upright boxes, dropping those that turn out invalid, and
 * derives the pitch from gravity; faces take the same path with their own confidence.
 */
#include "composition/detections.h"

#include <cmath>

#include "platform/log.h"
#include "utils/relation.h"

namespace tamb {

OptionalBox DetectedBox(const QTambAgentInArgs& in, const QTambRect& pixelRect, float conf) {
  const RectF rect = UprightRect(in, pixelRect);
  return IsRectFValid(rect) ? OptionalBox({rect, conf}) : std::nullopt;
}

OptionalBox DetectedFace(const QTambAgentInArgs& in, const QFaceInfo& face) {
  // A confidence of 850 becomes 0.85.
  return DetectedBox(in, face.faceRect, static_cast<float>(face.confidence) / 1000);
}

OptionalBox StandInFace(const QTambAgentInArgs& in, const QFaceInfo& face,
                        const std::vector<float>& areaRange) {
  const OptionalBox box = DetectedFace(in, face);
  return box && IsValueInRange(areaRange, CalculateRectFArea(box->rect)) ? box : std::nullopt;
}

float _CalcCurrentPitch(const QTambAgentInArgs& in) {
  if (!in.pGravityData) return 0;
  const auto [x, y, z] = *in.pGravityData;
  LOGD("orientation is %d, gz is  %lf, gy is %lf, gx is %lf", in.orientation, z, y, x);
  // At orientation 90, y = 9.8 and z = 0 give 0 degrees, while y = 0 and z = 9.8 give 90.
  // Orientations that are not vertical use x.
  const double down = IsVertical(in.orientation) ? y : x;
  const double pitch = std::atan2(double{z}, down) * 180 / M_PI;
  return std::isnan(pitch) ? 0 : static_cast<float>(pitch);
}

}  // namespace tamb
