#include "flow/host_copies.h"

#include "utils/host_arrays.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Points `array` at a copy of itself in `storage`.
template <typename T>
void Own(T*& array, int64_t length, std::vector<T>& storage) {
  storage = ArrayView<T>(array, length).ToVector();
  array = storage.empty() ? nullptr : storage.data();
}

}  // namespace

SystemRawInputCopy::SystemRawInputCopy(const QSystemRawInput& input) : record_(input) {
  for (size_t i = 0; i < texts_.size(); ++i) {
    texts_[i] = OrEmpty(input.*kSystemTexts[i].member);
    record_.*kSystemTexts[i].member = texts_[i].c_str();
  }
}

ClsQuintorResultCopy::ClsQuintorResultCopy(const QClsQuintorResult& result) : record_(result) {
  const int64_t total = SumOfCounts(result.clsCount, result.clsTypeNum);
  Own(record_.clsQuintorType, result.clsTypeNum, types_);
  Own(record_.clsCount, result.clsTypeNum, counts_);
  Own(record_.clsHitFlags, total, hitFlags_);
  Own(record_.clsValues, total, values_);
}

}  // namespace tamb
