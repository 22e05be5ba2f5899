// The host's arrays, wrapped where they enter so that later code just loops.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb {

// A read-only view that is empty for a null pointer or a count below 1.
template <typename T>
class ArrayView {
 public:
  ArrayView() = default;
  ArrayView(const T* data, int64_t count) : data_(data), size_(data && count > 0 ? count : 0) {}

  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](size_t index) const { return data_[index]; }

  // Whatever of [offset, offset + count) lies inside the view; nothing for a negative offset.
  ArrayView Slice(int64_t offset, int64_t count) const {
    const auto size = static_cast<int64_t>(size_);
    if (offset < 0 || offset >= size) return {};
    return {data_ + offset, std::min(count, size - offset)};
  }

  std::vector<T> ToVector() const { return {begin(), end()}; }

 private:
  const T* data_ = nullptr;
  size_t size_ = 0;
};

// The first `count` entries of a fixed array, never more than it holds.
template <typename T, size_t kCapacity>
ArrayView<T> FirstOf(const T (&array)[kCapacity], int32_t count) {
  return {array, std::min<int64_t>(count, kCapacity)};
}

// The length of an array whose groups lie back to back. A negative count is an empty group.
inline int64_t SumOfCounts(const int32_t* counts, int32_t groups) {
  int64_t sum = 0;
  for (const int32_t count : ArrayView(counts, groups)) sum += std::max(count, 0);
  return sum;
}

inline ArrayView<QFaceInfo> Faces(const QTambAgentInArgs& in) {
  return FirstOf(in.fdDetectResult.faceInfo, in.fdDetectResult.faceNum);
}

inline ArrayView<QObjectInfo> Objects(const QTambAgentInArgs& in) {
  return FirstOf(in.modResults.objectInfo, in.modResults.objectNum);
}

// Whatever the main-object detector finds is a person, unless it is a bird.
inline bool IsBird(const QObjectInfo& object) { return object.objectCls == 5; }
inline bool IsPerson(const QObjectInfo& object) { return !IsBird(object); }

// The first result of an on-device or a cloud recognition; null when there is none.
template <typename RecognitionInfo>
const QObjectRecognitionResult* FirstResult(const RecognitionInfo* info) {
  return info && info->objectRecognitionNum > 0 ? info->objectRecognitionResult : nullptr;
}

}  // namespace tamb
