// How configured thresholds, ranges and chains of conditions are evaluated.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

// A threshold and a range as two log arguments each. The ends of an empty range are 0.
#define VALUE_AND_OP(threshold) (threshold).value, (threshold).relationOpType
#define RANGE_ENDS(range) \
  (range).empty() ? 0 : (range).front(), (range).empty() ? 0 : (range).back()

namespace tamb {

// Configurations hold these codes as numbers, so a record may carry any other value too.
enum RelationOp : int32_t {
  kGreater = 0,
  kGreaterEqual = 1,
  kLess = 2,
  kLessEqual = 3,
  kEqual = 4,
  kInList = 5,
  kNotInList = 6,
};
enum LogicalOp : int32_t { kAnd = 0, kOr = 1, kAndAfterNot = 2 };

// Calls `use` with the comparison that the code stands for, so that a loop need not look the code
// up at every turn. Every code that is not an ordering compares for equality.
template <typename Use>
constexpr auto WithRelation(int32_t relationOpType, Use use) {
  switch (relationOpType) {
    case kGreater:
      return use(std::greater<>());
    case kGreaterEqual:
      return use(std::greater_equal<>());
    case kLess:
      return use(std::less<>());
    case kLessEqual:
      return use(std::less_equal<>());
    default:
      return use(std::equal_to<>());
  }
}

template <typename T>
constexpr bool Compare(T measured, int32_t relationOpType, T threshold) {
  return WithRelation(relationOpType, [&](auto relation) { return relation(measured, threshold); });
}

// The answer of a chain of conditions after one more link. An unknown code is AND.
constexpr bool Chain(bool soFar, int32_t logicalOpType, bool next) {
  if (logicalOpType == kOr) return soFar || next;
  return (logicalOpType == kAndAfterNot ? !soFar : soFar) && next;
}

// A configured number or list with its relation code, written "value@code" in the file.
template <typename T>
struct _QRelationValue_ {
  T value{};
  int32_t relationOpType = kGreater;

  // For a number.
  bool Holds(T measured) const { return Compare(measured, relationOpType, value); }

  // For a list of names. No code but kInList and kNotInList admits any.
  bool Admits(std::string_view name) const {
    const bool listed = std::find(value.begin(), value.end(), name) != value.end();
    return relationOpType == (listed ? kInList : kNotInList);
  }
};

// first <= value < last. A range of one element has no upper end, and an empty one holds nothing.
template <typename T>
bool IsValueInRange(const std::vector<T>& range, T value) {
  if (range.empty()) {
    LOGW("vectorData empty!");
    return false;
  }
  if (range.size() == 1) {
    LOGW("vectorData only 1 element!");
    return value >= range.front();
  }
  return value >= range.front() && value < range.back();
}

}  // namespace tamb
