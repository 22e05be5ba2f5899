#pragma once

#include <algorithm>
#include <mutex>
#include <random>

namespace tamb {

// A generator that all agents of the process may share. Unlike RandomIndex it is not seeded from
// the frame: prompts are meant to vary.
class SharedTwister {
 public:
  // Uniform in [0, 1).
  float Draw() {
    constexpr float kBelowOne = 0x1.fffffep-1f;  // The top outputs would round to 1.
    const std::lock_guard lock(mutex_);
    return std::min(static_cast<float>(twister_()) * 0x1p-32f, kBelowOne);
  }

 private:
  std::mutex mutex_;
  std::mt19937 twister_{std::random_device("/dev/urandom")()};
};

}  // namespace tamb
