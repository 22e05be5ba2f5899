// The agent's recent history: detector results, stable flags and the times of past decisions.
#pragma once

#include <cstdint>
#include <vector>

#include "base/abstract_node.h"
#include "cache/cached_frame.h"
#include "orko_tamb_agent.h"
#include "utils/window.h"

namespace tamb {

struct _QCacheNodeInitParam_ {
  int32_t maxSize = 1024;  // Entries that every window keeps.
};

template <typename T>
using ClassHistory = Column<CachedFrame, std::vector<T>>;
using StableList = Column<StableFlags, bool>;

// Frames, stable flags and events advance independently. Every window is oldest first.
class CacheNode : public TambAgentAbstractNode {
 public:
  explicit CacheNode(const _QCacheNodeInitParam_& initParam);
  ~CacheNode() override;

  void CacheStableInfoWithTimestamp(bool mmStable, const QTambAgentInArgs& in);

  // Adds the frame, or only logs when it has no classes. Of several times the first is kept.
  // Running out of memory leaves the newest frame half written; the agent is reset after that.
  void CacheInArgsInfo(const QTambAgentInArgs& in);

  // For the stability checks, which remember the times of their positive answers.
  void AddRecognizingTimestamp(const QTambAgentInArgs& in);
  void AddKeepStableTimestamp(const QTambAgentInArgs& in);
  void AddStableTimestamp(const QTambAgentInArgs& in);
  void AddUnStableTimestamp(const QTambAgentInArgs& in);

  // Empties every window. The scene choice goes on from the class held before.
  void Clear();

  int32_t GetCacheSize() const { return static_cast<int32_t>(frames_.size()); }
  const Window<CachedFrame>& frames() const { return frames_; }
  Column<CachedFrame, int64_t> cachedTimestamp() const {
    return {frames_, &CachedFrame::timeStamp};
  }

  // Class histories, by frame and then by class. Type 1 asks for extra history number `index`; none
  // is ever recorded, so that only logs and answers the frames' own.
  ClassHistory<int32_t> GetExtraAiSceneResult(int32_t type, int32_t /*index*/) const {
    return _History(&CachedFrame::cachedAiSceneResult, type, "extraAiSceneResult");
  }
  ClassHistory<float> GetExtraAiSceneConfs(int32_t type, int32_t /*index*/) const {
    return _History(&CachedFrame::cachedAiSceneConfs, type, "extraAiSceneConfs");
  }
  ClassHistory<int32_t> GetExtraAiCSResult(int32_t type, int32_t /*index*/) const {
    return _History(&CachedFrame::cachedAiCSResult, type, "extraAiCSResult");
  }
  ClassHistory<float> GetExtraAiCSConfs(int32_t type, int32_t /*index*/) const {
    return _History(&CachedFrame::cachedAiCSConfs, type, "extraAiCSConfs");
  }

  StableList cachedGyroMMStableList() const { return {stableFlags_, &StableFlags::gyroMM}; }
  StableList cachedGyroStableList() const { return {stableFlags_, &StableFlags::gyro}; }
  StableList cachedMMStableList() const { return {stableFlags_, &StableFlags::mm}; }
  Column<StableFlags, int64_t> cachedTimestampNoSkip() const {
    return {stableFlags_, &StableFlags::timeStamp};
  }

  const Window<int64_t>& GetRecognizingTimestamps() const { return cachedRecognizingTimestamp; }
  const Window<int64_t>& GetKeepStableTimestamps() const { return cachedKeepStableTimestamp; }
  const Window<int64_t>& GetStableTimestamps() const { return cachedStableTimestamp; }
  const Window<int64_t>& GetUnStableTimestamps() const { return cachedUnStableTimestamp; }

 private:
  template <typename T>
  ClassHistory<T> _History(std::vector<T> CachedFrame::*classes, int32_t type,
                           const char* extraName) const {
    if (type == 1) LOGD("%s empty!", extraName);
    return {frames_, classes};
  }

  void _CacheFrame(const QTambAgentInArgs& in);
  void _ReCalculateNowAiSceneType(const QAiSceneResult& scene);

  const int32_t maxSize_;
  Window<CachedFrame> frames_{maxSize_};
  Window<StableFlags> stableFlags_{maxSize_};
  Window<int64_t> cachedRecognizingTimestamp{maxSize_};
  Window<int64_t> cachedKeepStableTimestamp{maxSize_};  // When the phone was found moving.
  Window<int64_t> cachedStableTimestamp{maxSize_};
  Window<int64_t> cachedUnStableTimestamp{maxSize_};

  int32_t nowAiSceneType = -1;
  float nowAiSceneConf = 0;
};

}  // namespace tamb
