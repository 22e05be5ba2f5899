// What the host's detectors and sensors report, as planning and guidance both read it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "orko_tamb_agent.h"
#include "utils/rect.h"

namespace tamb {

using OptionalBox = std::optional<RectFWithConf>;

// An unknown orientation is neither.
inline bool IsHorizontal(int32_t orientation) { return orientation == 0 || orientation == 180; }
inline bool IsVertical(int32_t orientation) { return orientation == 90 || orientation == 270; }

// A detector's rectangle in the upright image; nothing when it is empty there.
OptionalBox DetectedBox(const QTambAgentInArgs& in, const QTambRect& pixelRect, float conf = 1);

// The same for a face of the face detector.
OptionalBox DetectedFace(const QTambAgentInArgs& in, const QFaceInfo& face);

// Such a face, if it is of a size to stand in for a person whom the main-object detector missed.
OptionalBox StandInFace(const QTambAgentInArgs& in, const QFaceInfo& face,
                        const std::vector<float>& areaRange);

// The phone's pitch in degrees; 0 without usable gravity data.
float _CalcCurrentPitch(const QTambAgentInArgs& in);

}  // namespace tamb
