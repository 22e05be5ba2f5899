#include "utils/random.h"

#include <cstdlib>
#include <numeric>
#include <random>

namespace tamb {
namespace {

// Spelt out because the standard distributions differ from one C++ library to the next.
float DrawUniform() {
  std::mt19937 twister(std::rand());
  const double low = twister();
  const double high = twister();
  return static_cast<float>((low + high * 0x1p32) * 0x1p-64);
}

}  // namespace

int32_t RandomIndex(int32_t n) { return n < 1 ? n : std::rand() % n; }

const std::string& RandomEntry(const std::vector<std::string>& texts) {
  static const std::string kNone;
  return texts.empty() ? kNone : texts[RandomIndex(static_cast<int32_t>(texts.size()))];
}

int32_t WeightedRandomPick(std::vector<float> weights) {
  if (weights.empty()) return -1;
  std::partial_sum(weights.begin(), weights.end(), weights.begin());

  const auto count = static_cast<int32_t>(weights.size());
  const float total = weights.back();
  const float draw = DrawUniform();
  for (int32_t i = 0; i < count; ++i) {
    const float bound = total > 0 ? weights[i] / total : static_cast<float>(i + 1) / count;
    if (bound > draw) return i;
  }
  return 0;
}

}  // namespace tamb
