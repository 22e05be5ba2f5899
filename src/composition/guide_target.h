// Guidance to a box: where the guide point and its target lie, what the user is told, and when the
// target is reached.
#pragma once

#include <string>
#include <vector>

#include "composition/composition_result.h"
#include "xml/composition_param.h"

namespace tamb {

// Points outside the image, by which the host knows to draw nothing.
inline constexpr PointF kNoTargetPoint{-20, -20};
inline constexpr PointF kNoNowPoint{-10, -10};

// Draws one of the wordings; the empty text when there is none.
void PickText(const std::vector<std::string>& wordings, std::string& text);

// Gives the result one of the message's wordings, and its time on screen.
void ShowText(const GuidanceText& text, _QCompositionNodeResult_& result);

// Gives the result the way still to go, and its direction.
void SetWayToTarget(PointF way, _QCompositionNodeResult_& result);

// A zoom that cannot be divided by, such as 0, counts as 1.
float DivideByZoom(float value, float uiZoomRatio);

struct TargetUpdate {
  bool updateTarget;  // Ties the guide point to the faces where they are now.
  bool personTexts;   // Speaks of the person's place in the crop, not of the direction to move in.
};

void UpdateGuideTarget(const _QCompositionParam_& param, float uiZoomRatio, TargetUpdate update,
                       _QCompositionNodeResult_& result);

}  // namespace tamb
