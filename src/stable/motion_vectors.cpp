/*
 * Counts the inner blocks whose motion meets a threshold, turns each count into a condition's
 * result, and chains the results into one verdict on stillness.
 */
#include "stable/motion_vectors.h"

#include "platform/log.h"
#include "utils/relation.h"

namespace tamb {
namespace {

// In every other mode the conditions describe movement.
enum MotionMode : int32_t { kAlwaysStill = 1, kConditionsDescribeStillness = 2 };

// The outer ring of blocks is left out. A block's motion is its first float, with its sign.
int64_t CountInteriorBlocks(const QDraxoLiteBlockMV& grid, int32_t relationOpType, float limit) {
  return WithRelation(relationOpType, [&](auto relation) {
    int64_t count = 0;
    for (int64_t i = 1; i < grid.horNum - 1; ++i) {
      // Each block has two floats, stored group by group. With verNum = 8, block 2 of group 1
      // starts at 2 * 1 * 8 + 2 * 2 = 20. A grid of 6 by 8 has 4 * 6 = 24 inner blocks; one with a
      // side below 3 has none.
      const float* group = grid.mvData + 2 * i * grid.verNum;
      for (int64_t j = 1; j < grid.verNum - 1; ++j) count += relation(group[2 * j], limit);
    }
    return count;
  });
}

bool Holds(const _QDraxoLiteMVCondition_& cond, const QDraxoLiteBlockMV& grid,
           int32_t imageHeight) {
  // The threshold becomes a fraction of the image height: 12 at a height of 3000 gives 0.004.
  const float limit = static_cast<float>(cond.mvThreshold.value) / static_cast<float>(imageHeight);
  const int64_t count = CountInteriorBlocks(grid, cond.mvThreshold.relationOpType, limit);
  return Compare<int64_t>(count, cond.countThreshold.relationOpType, cond.countThreshold.value);
}

}  // namespace

bool CheckMotionVectorInput(const QDraxoLiteBlockMV& grid) {
  if (!grid.mvData) {
    LOGW("StabelNode pInArgs->draxoLiteBlockMV.mvData is nullptr!");
    return false;
  }
  if (grid.horNum < 1 || grid.verNum < 1) {
    LOGW("StabelNode pInArgs->draxoLiteBlockMV.horNum = %d, pInArgs->draxoLiteBlockMV.verNum = %d",
         grid.horNum, grid.verNum);
    return false;
  }
  return true;
}

bool MotionVectorsShowStillness(const _QStableParam_& param, const QDraxoLiteBlockMV& grid,
                                int32_t imageHeight) {
  const int32_t mode = param.mvCondHead.logicalOpType;
  if (mode == kAlwaysStill) return true;

  bool met = false;
  for (const _QDraxoLiteMVCondition_& cond : param.mvCondList) {
    const bool holds = Holds(cond, grid, imageHeight);
    // The first condition has nothing before it, so its logicalOpType is ignored. The others
    // combine strictly from left to right.
    met = &cond == &param.mvCondList.front() ? holds : Chain(met, cond.logicalOpType, holds);
  }
  return mode == kConditionsDescribeStillness ? met : !met;
}

}  // namespace tamb
