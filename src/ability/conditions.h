// Which cached frames an item's condition groups hold for.
#pragma once

#include <cstdint>
#include <vector>

#include "ability/ability_node.h"
#include "xml/condition.h"

namespace tamb {

// 1 for every cached frame that hit and 0 for the others, oldest first.
using HitHistory = std::vector<uint8_t>;

struct MeasuredFrame;

// Lives for one step of a recommender: it reads the record and the cached frames in place.
class ConditionEvaluator {
 public:
  explicit ConditionEvaluator(const _QAbilityNodeProcessParam_& processParam);
  ~ConditionEvaluator();

  // Groups join a running answer that starts as true, the first one included. Within a group all
  // eleven kinds of condition must hold.
  void MatchCachedFrames(const std::vector<_QCondition_>& groups, HitHistory& hits) const;

 private:
  const _QAbilityNodeProcessParam_& processParam_;
  std::vector<MeasuredFrame> frames_;
};

}  // namespace tamb
