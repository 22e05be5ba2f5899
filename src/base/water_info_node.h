// The run-information hook of the dump settings. The agent has nothing to add, so it only logs.
#pragma once

#include <cstdint>

#include "platform/log.h"

namespace tamb {

class LumarWaterInfo {
 public:
  virtual ~LumarWaterInfo() = default;
  virtual int32_t SetRunInfo() = 0;
  virtual void Process() = 0;
};

class WaterInfoNode : public LumarWaterInfo {
 public:
  WaterInfoNode() { LOGD("WaterInfoNode create ...."); }
  ~WaterInfoNode() override { LOGD("WaterInfoNode release ...."); }

  int32_t SetRunInfo() override {
    LOGD("WaterInfoNode SetRunInfo ....");
    return 0;
  }

  void Process() override { LOGD("WaterInfoNode Process ...."); }
};

}  // namespace tamb
