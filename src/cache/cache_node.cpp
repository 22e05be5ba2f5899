#include "cache/cache_node.h"

#include <algorithm>

#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/rect.h"

namespace tamb {
namespace {

int32_t FirstCount(const int32_t* counts) { return counts ? counts[0] : 0; }

// The entries of a frame's first classification.
template <typename T>
ArrayView<T> FirstTime(const T* entries, const int32_t* counts) {
  return {entries, FirstCount(counts)};
}

template <typename T>
void Join(std::vector<T>& list, std::initializer_list<ArrayView<T>> parts) {
  list.clear();
  for (const ArrayView<T>& part : parts) list.insert(list.end(), part.begin(), part.end());
}

bool HasClasses(const QTambAgentInArgs& in) {
  const auto positive = [](const char* name, int32_t count) {
    if (count < 1) LOGE("pInArgs->%s = %d invalid!", name, count);
    return count >= 1;
  };
  return positive("aiSceneResult.aiSceneTimes", in.aiSceneResult.aiSceneTimes) &&
         positive("csResult.aiCSTimes", in.aiCSResult.aiCSTimes) &&
         positive("aiSceneResult.aiSceneTypeNum[0]", FirstCount(in.aiSceneResult.aiSceneTypeNum)) &&
         positive("csResult.aiCSTypeNum[0]", FirstCount(in.aiCSResult.aiCSTypeNum));
}

void _CachedAiSceneResult(const QAiSceneResult& scene, CachedFrame& frame) {
  LOGD("_CachedAiSceneResult aiSceneTypeNum[0] = %d", scene.aiSceneTypeNum[0]);
  Join(frame.cachedAiSceneResult, {FirstTime(scene.aiSceneTypes, scene.aiSceneTypeNum),
                                   FirstTime(scene.hdrTypeType, scene.hdrTypeNum),
                                   FirstTime(scene.awbTypeType, scene.awbTypeNum)});
  Join(frame.cachedAiSceneConfs, {FirstTime(scene.aiSceneTypeConfs, scene.aiSceneTypeNum),
                                  FirstTime(scene.hdrTypeConfs, scene.hdrTypeNum),
                                  FirstTime(scene.awbTypeConfs, scene.awbTypeNum)});
}

void CachedAiCSResult(const QAiCSResult& styles, CachedFrame& frame) {
  LOGD("CachedAiCSResult csResult.aiCSTypeNum[0] = %d", styles.aiCSTypeNum[0]);
  Join(frame.cachedAiCSResult, {FirstTime(styles.aiCSTypes, styles.aiCSTypeNum)});
  Join(frame.cachedAiCSConfs, {FirstTime(styles.aiCSTypeConfs, styles.aiCSTypeNum)});
}

void ReadFaces(const QTambAgentInArgs& in, CachedFrame& frame) {
  frame.cachedFaceList.clear();
  for (const QFaceInfo& face : Faces(in)) {
    const RectF rect = UprightRect(in, face.faceRect);
    const float conf = static_cast<float>(face.confidence) / 1000;
    if (IsRectFValid(rect)) frame.cachedFaceList.push_back({rect, conf});
  }
}

void ReadPersons(const QTambAgentInArgs& in, CachedFrame& frame) {
  frame.cachedBodyList.clear();
  frame.cachedBodyAFList.clear();
  frame.cachedBodyFaceList.clear();
  for (const QObjectInfo& person : Objects(in)) {
    if (!IsPerson(person)) continue;
    const RectF body = UprightRect(in, person.objectBodyRect);
    const RectF halfBody = UprightRect(in, person.objectBodyRect_AF);
    const RectF face = UprightRect(in, person.objectFaceRect);
    if (!IsRectFValid(body) || !IsRectFValid(halfBody) || !IsRectFValid(face)) continue;
    frame.cachedBodyList.push_back({body, 1});
    frame.cachedBodyAFList.push_back({halfBody, 1});
    frame.cachedBodyFaceList.push_back({face, 1});
  }
  LOGD("objectNum = %d, bodyList.size = %zu, bodyAFList.size = %zu, bodyFaceList.size = %zu!",
       in.modResults.objectNum, frame.cachedBodyList.size(), frame.cachedBodyAFList.size(),
       frame.cachedBodyFaceList.size());
}

int32_t StableCount(const Window<StableFlags>& flags) {
  return flags.empty() ? 0 : flags.back().gyro + flags.back().mm + flags.back().gyroMM;
}

void AddTimestamp(Window<int64_t>& window, const char* name, const QTambAgentInArgs& in) {
  window.PushBounded(in.timeStamp);
  LOGD("%s.size = %zu!", name, window.size());
}

}  // namespace

CacheNode::CacheNode(const _QCacheNodeInitParam_& initParam)
    : TambAgentAbstractNode("CacheNode"), maxSize_(initParam.maxSize) {
  LOGD("CacheNode maxSize = %d", maxSize_);
  LOGD("CacheNode create ....");
}

CacheNode::~CacheNode() { LOGD("CacheNode release ...."); }

void CacheNode::CacheStableInfoWithTimestamp(bool mmStable, const QTambAgentInArgs& in) {
  if (maxSize_ < 1) {
    LOGE("_IsInitParamValid initParam_->maxSize = %d invalid!", maxSize_);
    return;
  }
  const bool gyroStable = in.gyroStableFlag;
  stableFlags_.PushBounded({in.timeStamp, gyroStable, mmStable, gyroStable && mmStable});
  LOGD("CacheStableInfoWithTimestamp size = %zu", stableFlags_.size());
}

void CacheNode::CacheInArgsInfo(const QTambAgentInArgs& in) {
  if (HasClasses(in)) _CacheFrame(in);
  LOGD("CacheInArgsInfo size = %d", GetCacheSize());
}

void CacheNode::AddRecognizingTimestamp(const QTambAgentInArgs& in) {
  AddTimestamp(cachedRecognizingTimestamp, "cachedRecognizingTimestamp", in);
}

void CacheNode::AddKeepStableTimestamp(const QTambAgentInArgs& in) {
  AddTimestamp(cachedKeepStableTimestamp, "cachedKeepStableTimestamp", in);
}

void CacheNode::AddStableTimestamp(const QTambAgentInArgs& in) {
  AddTimestamp(cachedStableTimestamp, "cachedStableTimestamp", in);
}

void CacheNode::AddUnStableTimestamp(const QTambAgentInArgs& in) {
  AddTimestamp(cachedUnStableTimestamp, "cachedUnStableTimestamp", in);
}

void CacheNode::Clear() {
  frames_.Clear();
  stableFlags_.Clear();
  cachedRecognizingTimestamp.Clear();
  cachedKeepStableTimestamp.Clear();
  cachedStableTimestamp.Clear();
  cachedUnStableTimestamp.Clear();
}

// Overwrites every member, since the slot may hold a dropped frame.
void CacheNode::_CacheFrame(const QTambAgentInArgs& in) {
  CachedFrame& frame = frames_.PushRecycled();
  const size_t size = frames_.size();
  frame.timeStamp = in.timeStamp;

  _CachedAiSceneResult(in.aiSceneResult, frame);
  _ReCalculateNowAiSceneType(in.aiSceneResult);
  frame.cachedAiSceneType = nowAiSceneType;
  frame.cachedAiSceneConf = nowAiSceneConf;
  LOGD(
      "cachedAiSceneResult size = %zu, cachedAiSceneConfs size = %zu, "
      "cachedAiSceneType size = %zu, cachedAiSceneConf size = %zu",
      size, size, size, size);

  CachedAiCSResult(in.aiCSResult, frame);
  LOGD("cachedAiCSResult size = %zu, cachedAiCSConfs size = %zu", size, size);

  ReadFaces(in, frame);
  ReadPersons(in, frame);
  frame.cachedMicroDetect = in.microDetectResult;
  frame.cachedMotionRecommend = in.draxoAsyncResult.motionRecommend;
  frame.cachedFlashPortrait = in.isFlashPortrait;
  frame.cachedFireworksPortrait = in.isFireworksPortrait;
  frame.cachedStableCount = StableCount(stableFlags_);
}

void CacheNode::_ReCalculateNowAiSceneType(const QAiSceneResult& scene) {
  if (nowAiSceneType != -1 && scene.aiSceneType && scene.aiSceneType[0] == nowAiSceneType) return;

  const ArrayView<int32_t> states = FirstTime(scene.aiSceneTypes, scene.aiSceneTypeNum);
  const ArrayView<float> confs = FirstTime(scene.aiSceneTypeConfs, scene.aiSceneTypeNum);
  const auto count = static_cast<int32_t>(std::min(states.size(), confs.size()));
  int32_t best = -1;
  float bestConf = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (states[i] == 1 && confs[i] > bestConf) {
      best = i;
      bestConf = confs[i];
    }
  }
  // The held class stays until it is beaten, even if it is no longer marked present.
  if (nowAiSceneType >= 0 && nowAiSceneType < count && confs[nowAiSceneType] >= bestConf) {
    best = nowAiSceneType;
    bestConf = confs[best];
  }
  LOGD("nowAiSceneType change from %d to %d, nowAiSceneConf change from %f to %f!", nowAiSceneType,
       best, nowAiSceneConf, bestConf);
  nowAiSceneType = best;
  nowAiSceneConf = bestConf;
}

}  // namespace tamb
