#include "cache/cache_node.h"

#include <algorithm>
#include <iterator>

#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/rect.h"

namespace tamb {
namespace {

constexpr int32_t kIgnoredObjectClass = 5;

// By StableEvent.
constexpr const char* kEventWindowNames[] = {"cachedRecognizingTimestamp",
                                             "cachedKeepStableTimestamp", "cachedStableTimestamp",
                                             "cachedUnStableTimestamp"};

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

void ReadSceneClasses(const QAiSceneResult& scene, CachedFrame& frame) {
  LOGD("_CachedAiSceneResult aiSceneTypeNum[0] = %d", scene.aiSceneTypeNum[0]);
  Join(frame.aiSceneResult, {FirstTime(scene.aiSceneTypes, scene.aiSceneTypeNum),
                             FirstTime(scene.hdrTypeType, scene.hdrTypeNum),
                             FirstTime(scene.awbTypeType, scene.awbTypeNum)});
  Join(frame.aiSceneConfs, {FirstTime(scene.aiSceneTypeConfs, scene.aiSceneTypeNum),
                            FirstTime(scene.hdrTypeConfs, scene.hdrTypeNum),
                            FirstTime(scene.awbTypeConfs, scene.awbTypeNum)});
}

void ReadColorStyleClasses(const QAiCSResult& styles, CachedFrame& frame) {
  Join(frame.aiCSResult, {FirstTime(styles.aiCSTypes, styles.aiCSTypeNum)});
  Join(frame.aiCSConfs, {FirstTime(styles.aiCSTypeConfs, styles.aiCSTypeNum)});
}

RectF Upright(const QTambRect& pixels, const QTambAgentInArgs& in) {
  return RotateRectF(NormalizeRect(pixels, in.image.width, in.image.height), in.orientation);
}

void ReadFaces(const QTambAgentInArgs& in, CachedFrame& frame) {
  frame.faceList.clear();
  for (const QFaceInfo& face : Faces(in)) {
    const RectF rect = Upright(face.faceRect, in);
    const float conf = static_cast<float>(face.confidence) / 1000;
    if (IsRectFValid(rect)) frame.faceList.push_back({rect, conf});
  }
}

void ReadPersons(const QTambAgentInArgs& in, CachedFrame& frame) {
  frame.bodyList.clear();
  frame.bodyAFList.clear();
  frame.bodyFaceList.clear();
  for (const QObjectInfo& person : Objects(in)) {
    if (person.objectCls == kIgnoredObjectClass) continue;
    const RectF body = Upright(person.objectBodyRect, in);
    const RectF halfBody = Upright(person.objectBodyRect_AF, in);
    const RectF face = Upright(person.objectFaceRect, in);
    if (!IsRectFValid(body) || !IsRectFValid(halfBody) || !IsRectFValid(face)) continue;
    frame.bodyList.push_back({body, 1});
    frame.bodyAFList.push_back({halfBody, 1});
    frame.bodyFaceList.push_back({face, 1});
  }
}

int32_t StableCount(const Window<StableFlags>& flags) {
  return flags.empty() ? 0 : flags.back().gyro + flags.back().mm + flags.back().gyroMM;
}

void LogCachedFrame(const QTambAgentInArgs& in, const Window<CachedFrame>& frames) {
  const auto size = static_cast<int>(frames.size());
  const auto persons = static_cast<int>(frames.back().bodyList.size());
  LOGD(
      "cachedAiSceneResult size = %d, cachedAiSceneConfs size = %d, cachedAiSceneType size = %d, "
      "cachedAiSceneConf size = %d",
      size, size, size, size);
  LOGD("CachedAiCSResult csResult.aiCSTypeNum[0] = %d", in.aiCSResult.aiCSTypeNum[0]);
  LOGD("cachedAiCSResult size = %d, cachedAiCSConfs size = %d", size, size);
  LOGD("objectNum = %d, bodyList.size = %d, bodyAFList.size = %d, bodyFaceList.size = %d!",
       in.modResults.objectNum, persons, persons, persons);
}

}  // namespace

CacheNode::CacheNode(const _QCacheNodeInitParam_& initParam)
    : TambAgentAbstractNode("CacheNode"),
      maxSize_(initParam.maxSize),
      frames_(maxSize_),
      stableFlags_(maxSize_),
      events_(std::size(kEventWindowNames), Window<int64_t>(maxSize_)) {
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
  LOGD("CacheStableInfoWithTimestamp size = %d", static_cast<int>(stableFlags_.size()));
}

void CacheNode::CacheInArgsInfo(const QTambAgentInArgs& in) {
  if (HasClasses(in)) _CacheFrame(in);
  LOGD("CacheInArgsInfo size = %d", GetCacheSize());
}

void CacheNode::AddTimestamp(StableEvent event, const QTambAgentInArgs& in) {
  const auto kind = static_cast<size_t>(event);
  events_[kind].PushBounded(in.timeStamp);
  LOGD("%s.size = %d!", kEventWindowNames[kind], static_cast<int>(events_[kind].size()));
}

void CacheNode::Clear() {
  frames_.Clear();
  stableFlags_.Clear();
  for (Window<int64_t>& window : events_) window.Clear();
}

void CacheNode::_CacheFrame(const QTambAgentInArgs& in) {
  CachedFrame& frame = incoming_;
  frame.timeStamp = in.timeStamp;
  ReadSceneClasses(in.aiSceneResult, frame);
  _ReCalculateNowAiSceneType(in.aiSceneResult);
  frame.aiSceneType = nowAiSceneType;
  frame.aiSceneConf = nowAiSceneConf;
  ReadColorStyleClasses(in.aiCSResult, frame);
  ReadFaces(in, frame);
  ReadPersons(in, frame);
  frame.microDetect = in.microDetectResult;
  frame.motionRecommend = in.draxoAsyncResult.motionRecommend;
  frame.flashPortrait = in.isFlashPortrait;
  frame.fireworksPortrait = in.isFireworksPortrait;
  frame.stableCount = StableCount(stableFlags_);

  frames_.SwapIn(frame);
  LogCachedFrame(in, frames_);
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
