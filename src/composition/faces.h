// The faces that a composition must keep, and that guidance follows from frame to frame.
#pragma once

#include "composition/composition_result.h"
#include "composition/face_matching.h"
#include "orko_tamb_agent.h"
#include "xml/composition_param.h"

namespace tamb {

// One box for each person of the frame: the face, or what the configuration accepts instead.
FaceList GuidanceFaces(const QTambAgentInArgs& in, const _QCompositionParam_& param);

// Both update the result's faces, if its box condition protects them, and then its face bound.
// The first chooses the faces that belong to the composition; the second finds those again.
void SelectFaces(const FaceList& faces, _QCompositionNodeResult_& result);
void FollowFaces(const FaceList& faces, _QCompositionNodeResult_& result);

}  // namespace tamb
