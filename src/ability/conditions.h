// Whether an item's condition groups hold. Groups join a running answer that starts as true, the
// first one included; within a group all eleven kinds of condition must hold.
#pragma once

#include <cstddef>
#include <vector>

#include "ability/ability_node.h"
#include "xml/condition.h"

namespace tamb {

// The answer for one of the cached frames, with every partial result in the log.
bool IsConditionMatched(const std::vector<_QCondition_>& groups,
                        const _QAbilityNodeProcessParam_& step, size_t cacheIndex);

// The answer for every cached frame, oldest first.
void MatchCachedFrames(const std::vector<_QCondition_>& groups,
                       const _QAbilityNodeProcessParam_& step, std::vector<bool>& hits);

}  // namespace tamb
