// Judges a frame's block motion vectors.
#pragma once

#include <cstdint>

#include "orko_tamb_agent.h"
#include "xml/stable_param.h"

namespace tamb {

// Whether there is a grid to judge; warns when there is none.
bool CheckMotionVectorInput(const QDraxoLiteBlockMV& grid);

// The configured conditions' verdict on a grid that passed the check.
bool MotionVectorsShowStillness(const _QStableParam_& param, const QDraxoLiteBlockMV& grid,
                                int32_t imageHeight);

}  // namespace tamb
