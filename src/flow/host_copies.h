// The host may free its records as soon as the call returns, so what later frames need is copied.
// Each copy offers a record of the host's shape that points into the copy itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb {

struct SystemText {
  const char* name;
  const char* QSystemRawInput::*member;
};

inline constexpr SystemText kSystemTexts[] = {{"timezone", &QSystemRawInput::timezone},
                                              {"cityName", &QSystemRawInput::cityName},
                                              {"parentCityName", &QSystemRawInput::parentCityName},
                                              {"sunrise", &QSystemRawInput::sunrise},
                                              {"sunset", &QSystemRawInput::sunset},
                                              {"lunarFestival", &QSystemRawInput::lunarFestival},
                                              {"solarFestival", &QSystemRawInput::solarFestival}};

class SystemRawInputCopy {
 public:
  explicit SystemRawInputCopy(const QSystemRawInput& input);
  SystemRawInputCopy(const SystemRawInputCopy&) = delete;
  SystemRawInputCopy& operator=(const SystemRawInputCopy&) = delete;

  // None of its texts is null.
  const QSystemRawInput& record() const { return record_; }

 private:
  std::array<std::string, std::size(kSystemTexts)> texts_;
  QSystemRawInput record_;
};

class ClsQuintorResultCopy {
 public:
  explicit ClsQuintorResultCopy(const QClsQuintorResult& result);
  ClsQuintorResultCopy(const ClsQuintorResultCopy&) = delete;
  ClsQuintorResultCopy& operator=(const ClsQuintorResultCopy&) = delete;

  // An array that the host left out is null here too.
  const QClsQuintorResult& record() const { return record_; }

 private:
  std::vector<int32_t> types_, counts_, hitFlags_;
  std::vector<float> values_;
  QClsQuintorResult record_;
};

}  // namespace tamb
