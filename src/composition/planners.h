// The crop planners, one for each rule. Each answers finished proposals, the best first.
#pragma once

#include "composition/composition_result.h"
#include "composition/subjects.h"

namespace tamb {

struct PlanInput {
  const QTambAgentInArgs& in;
  const _QBoxInfo_& boxInfo;
  const _QCompositionParam_& param;
};

// A crop from each strategy that suits the size of the head and the scene. `cachedClassification`
// may be null.
ProposalList _CalculateSinglePersonWithFaceROI(const PlanInput& input,
                                               const QClsQuintorResult* cachedClassification);

// A full-body crop of the group, and a half-body one when that is clearly tighter.
ProposalList _CalculateDoublePersonWithFaceROI(const PlanInput& input);

ProposalList _CalculateSaliencyROI(const PlanInput& input);

// A crop around the whole of a person who is stretched out across the picture.
ProposalList _CalculateFallbackLikeROI(const PlanInput& input);

}  // namespace tamb
