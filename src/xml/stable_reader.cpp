#include "xml/readers.h"

namespace tamb {
namespace {

void ReadMVCondition(ConfigElement node, _QDraxoLiteMVCondition_& cond) {
  _ParseConditionBase(node, cond);
  node.Read("mv", cond.mvThreshold, kEqualsZero<int32_t>);
  node.Read("count", cond.countThreshold, kEqualsZero<int32_t>);
  LOGD(
      "mvThreshold value = %d, relationOpType = %d, countThreshold value = %d, "
      "relationOpType = %d",
      VALUE_AND_OP(cond.mvThreshold), VALUE_AND_OP(cond.countThreshold));
}

void _ParseMVCondList(ConfigElement section, std::vector<_QDraxoLiteMVCondition_>& list) {
  section.ReadEach("MVCondition", list, ReadMVCondition);
  SortConditions(list);
  LOGD("mvCondList.size = %d", SizeOf(list));
}

void _ParseStableSmoothParam(ConfigElement section, const char* name, _QStableSmoothParam_& set) {
  LOGD("[????] _ParseStableSmoothParam parse for %s", name);
  const ConfigElement node = section.Child(name);
  node.Read("stable_type", set.stableType);
  node.Read("time_interval", set.timeInterval);
  _ParseSmoothParam(section, name, set);
  LOGD("[????] stableType = %d, timeInterval = %f, smoothInfo size = %d", set.stableType,
       set.timeInterval, SizeOf(set.smoothInfoList));
}

void _ParseStateKeepTime(ConfigElement section, _QStableParam_& stable) {
  if (const ConfigElement node = section.Child("StateKeepTime")) {
    node.Read("unstable", stable.unstableKeepTime, 0.5f);
    node.Read("recognizing", stable.recognizingKeepTime);
    node.Read("recommending", stable.recommendingKeepTime);
    node.Read("recommended", stable.recommendedKeepTime, 1.0f);
  }
  LOGD(
      "unstableKeepTime = %f, recognizingKeepTime = %f, recommendingKeepTime = %f, "
      "recommendedKeepTime = %f!",
      stable.unstableKeepTime, stable.recognizingKeepTime, stable.recommendingKeepTime,
      stable.recommendedKeepTime);
}

}  // namespace

void _ParseStableConfig(ConfigElement root, _QStableParam_& stable) {
  LOGD("[@@@@] _ParseStableConfig ....");
  if (const ConfigElement section = root.Child("StableConfig")) {
    _ParseMVCondList(section, stable.mvCondList);
    _ParseConditionBase(section, stable.mvCondHead);
    _ParseStableSmoothParam(section, "Recognizing", stable.recognizingParam);
    _ParseStableSmoothParam(section, "KeepStable", stable.keepStableParam);
    _ParseStableSmoothParam(section, "UnStable2Stable", stable.unStable2StableParam);
    _ParseStableSmoothParam(section, "Stable2UnStable", stable.stable2UnStableParam);
    _ParseStableSmoothParam(section, "GuidingReset", stable.guidingResetParam);
    _ParseStableSmoothParam(section, "GuidingFinishReset", stable.guidingFinishResetParam);
    _ParseStableSmoothParam(section, "ReRecommendStable", stable.reRecommendStableParam);
    _ParseStateKeepTime(section, stable);
  }
  LOGD("[@@@@] _ParseStableConfig finish ....");
}

}  // namespace tamb
