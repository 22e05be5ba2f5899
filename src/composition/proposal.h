// What the planners share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "composition/composition_result.h"
#include "composition/crop_geometry.h"

namespace tamb {

inline _QCompositionNodeResult_ NewProposal(CompositionRule rule, const std::string& name,
                                            const Crop& crop) {
  _QCompositionNodeResult_ proposal;
  proposal.hasCompositionBox = true;
  proposal.compositionReady = false;
  proposal.compositionBox = crop.box;
  proposal.scaleRatio = crop.size.scaleRatio;
  proposal.compositionName = name;
  proposal.compositionRule = rule;
  return proposal;
}

// Notes where in its crop the proposal has the head. False for a crop too small to tell.
inline bool LocateHead(const RectF& head, _QCompositionNodeResult_& proposal) {
  const std::optional<PointF> position = PositionInCrop(Center(head), proposal.compositionBox);
  proposal.hasHeadCenterInCrop = position.has_value();
  proposal.headCenterInCrop = position.value_or(PointF{});
  return proposal.hasHeadCenterInCrop;
}

// How many of `count` proposals are kept.
inline int32_t CropLimit(int32_t count, int32_t maxCropNum) {
  return maxCropNum > 0 && maxCropNum < count ? maxCropNum : count;
}

// Unlike IsValueInRange this includes the upper end, and needs both ends.
inline bool IsInClosedRange(const std::vector<float>& range, float value) {
  return range.size() >= 2 && range[0] <= value && value <= range[1];
}

}  // namespace tamb
