/*
 * Turns down a proposal when any number of its best box, head point, scale, zoom, head size or
 * pitch is infinite or NaN.
 */
#include "composition/composition_result.h"

#include <cmath>

namespace tamb {

bool IsFinite(const _QCompositionNodeResult_& result) {
  const auto finite = [](auto... numbers) { return (std::isfinite(numbers) && ...); };
  return finite(LRTB(result.bestROI)) && finite(result.guideHeadPoint.x, result.guideHeadPoint.y) &&
         finite(result.scaleRatio, result.targetUiZoom, result.targetHeadAreaRatio,
                result.targetPitch);
}

}  // namespace tamb
