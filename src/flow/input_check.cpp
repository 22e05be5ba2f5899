#include "flow/input_check.h"

#include <utility>

#include "platform/log.h"

namespace tamb {
namespace {

bool CheckTimes(const QAiSceneResult& scene, const QAiCSResult& style) {
  if (scene.aiSceneTimes < 1) {
    LOGE("aiSceneResult.aiSceneTimes = %d invalid!", scene.aiSceneTimes);
  } else if (style.aiCSTimes < 1) {
    LOGE("csResult.aiCSTimes = %d invalid!", style.aiCSTimes);
  } else if (style.aiCSTimes != scene.aiSceneTimes) {
    LOGE("csResult.aiCSTimes = %d != aiSceneResult.aiSceneTimes = %d!", style.aiCSTimes,
         scene.aiSceneTimes);
  } else {
    return true;
  }
  return false;
}

bool CheckArrays(const QAiSceneResult& scene, const QAiCSResult& style) {
  const std::pair<const void*, const char*> arrays[] = {
      {scene.aiSceneType, "aiSceneResult.aiSceneType"},
      {scene.aiSceneTypeConf, "aiSceneResult.aiSceneTypeConf"},
      {scene.aiSceneTypeNum, "aiSceneResult.aiSceneTypeNum"},
      {scene.aiSceneTypeConfs, "aiSceneResult.aiSceneTypeConfs"},
      {scene.aiSceneTypes, "aiSceneResult.aiSceneTypes"},
      {scene.hdrTypeNum, "aiSceneResult.hdrTypeNum"},
      {scene.hdrTypeConfs, "aiSceneResult.hdrTypeConfs"},
      {scene.hdrTypeType, "aiSceneResult.hdrTypeType"},
      {scene.awbTypeNum, "aiSceneResult.awbTypeNum"},
      {scene.awbTypeConfs, "aiSceneResult.awbTypeConfs"},
      {scene.awbTypeType, "aiSceneResult.awbTypeType"},
      {style.aiCSTypeNum, "csResult.aiCSTypeNum"},
      {style.aiCSTypeConfs, "csResult.aiCSTypeConfs"},
      {style.aiCSTypes, "csResult.aiCSTypes"}};
  for (const auto& [array, name] : arrays) {
    if (array) continue;
    LOGE("%s nullptr", name);
    return false;
  }
  return true;
}

bool CheckCount(const char* name, const int32_t* counts, int32_t time) {
  if (counts[time] < 1) LOGE("%s[%d] = %d invalid!", name, time, counts[time]);
  return counts[time] >= 1;
}

}  // namespace

bool CheckInArgs(const QTambAgentInArgs& in) {
  const QAiSceneResult& scene = in.aiSceneResult;
  const QAiCSResult& style = in.aiCSResult;
  if (!CheckTimes(scene, style) || !CheckArrays(scene, style)) return false;

  for (int32_t time = 0; time < scene.aiSceneTimes; ++time) {
    if (!CheckCount("aiSceneTypeNum", scene.aiSceneTypeNum, time) ||
        !CheckCount("hdrTypeNum", scene.hdrTypeNum, time) ||
        !CheckCount("awbTypeNum", scene.awbTypeNum, time))
      return false;
  }
  for (int32_t time = 0; time < style.aiCSTimes; ++time) {
    if (!CheckCount("csResult", style.aiCSTypeNum, time)) return false;
  }
  return true;
}

}  // namespace tamb
