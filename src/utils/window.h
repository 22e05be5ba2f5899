// Bounded histories.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tamb {

// The newest entries of a series, oldest first. Storage grows with use up to the bound and is then
// a ring: a new entry takes over the oldest one's slot and no other entry moves.
template <typename T>
class Window {
 public:
  // A bound below 1 counts as 1.
  explicit Window(int32_t bound) : bound_(std::max(bound, 1)) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](size_t index) const { return slots_[SlotOf(index)]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void PushBounded(const T& value) { PushRecycled() = value; }

  // Appends an entry for the caller to overwrite. It may still hold a dropped entry, whose buffers
  // then serve again.
  T& PushRecycled() {
    if (size_ == bound_) {
      oldest_ = SlotOf(1);
    } else {
      if (size_ == slots_.size()) slots_.emplace_back();
      ++size_;
    }
    return slots_[SlotOf(size_ - 1)];
  }

  // Keeps the storage.
  void Clear() { oldest_ = size_ = 0; }

 private:
  size_t SlotOf(size_t index) const {
    const size_t slot = oldest_ + index;
    return slot < bound_ ? slot : slot - bound_;
  }

  size_t bound_;
  size_t oldest_ = 0;
  size_t size_ = 0;
  std::vector<T> slots_;
};

// One member of every record in a window, read in place as a series of its own.
template <typename Record, typename Member>
class Column {
 public:
  Column(const Window<Record>& window, Member Record::*member)
      : window_(&window), member_(member) {}

  size_t size() const { return window_->size(); }
  bool empty() const { return window_->empty(); }
  const Member& operator[](size_t index) const { return (*window_)[index].*member_; }

 private:
  const Window<Record>* window_;
  Member Record::*member_;
};

}  // namespace tamb
