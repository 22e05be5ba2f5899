#include "composition/scene_labels.h"

#include <algorithm>

#include "platform/log.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

bool IsUsable(const QClsQuintorResult& result) {
  return result.clsTypeNum >= 1 && result.clsCount && result.clsHitFlags && result.clsValues;
}

std::string LabelName(const _QCompositionFactorConf_& conf, size_t task, size_t label) {
  if (task < conf.taskNames.size()) {
    const auto names = conf.taskLabels.find(conf.taskNames[task]);
    if (names != conf.taskLabels.end() && label < names->second.size()) return names->second[label];
  }
  return std::to_string(label);
}

std::vector<size_t> HitsByScore(const ClassificationTask& task) {
  std::vector<size_t> hits;
  for (size_t label = 0; label < task.hitFlags.size(); ++label)
    if (task.hitFlags[label] == 1) hits.push_back(label);
  std::stable_sort(hits.begin(), hits.end(), [&task](size_t a, size_t b) {
    return RanksAbove(task.scores[a], task.scores[b]);
  });
  return hits;
}

}  // namespace

std::vector<ClassificationTask> _GetCompositionFactorClassification(
    const QTambAgentInArgs& in, const QClsQuintorResult* cached,
    const _QCompositionFactorConf_& conf) {
  const bool useCache = cached && IsUsable(*cached);
  if (cached && !useCache)
    LOGD(
        "_GetCompositionFactorClassification: cached clsQuintorResult invalid, fallback to "
        "pInArgs!");
  const QClsQuintorResult& source = useCache ? *cached : in.clsQuintorResult;
  LOGD("_GetCompositionFactorClassification: clsTypeNum=%d, configTaskNames=%d, useCache=%d!",
       source.clsTypeNum, SizeOf(conf.taskNames), useCache);
  if (!IsUsable(source)) {
    LOGD("_GetCompositionFactorClassification: clsQuintorResult invalid, return empty!");
    return {};
  }

  std::vector<ClassificationTask> tasks;
  size_t offset = 0;
  for (const int32_t count : ArrayView(source.clsCount, source.clsTypeNum)) {
    tasks.push_back({{source.clsHitFlags + offset, count}, {source.clsValues + offset, count}});
    offset += tasks.back().scores.size();
  }
  LOGD("_GetCompositionFactorClassification: parsed taskNum=%d!", SizeOf(tasks));
  return tasks;
}

TaskLabels _MapClassificationToLabels(const std::vector<ClassificationTask>& tasks,
                                      const _QCompositionFactorConf_& conf) {
  TaskLabels labels(tasks.size());
  for (int task = 0; task < SizeOf(tasks); ++task) {
    for (const size_t label : HitsByScore(tasks[task]))
      labels[task].push_back(LabelName(conf, task, label));
    LOGD("_MapClassificationToLabels: task[%d] hits=%d!", task, SizeOf(labels[task]));
  }
  return labels;
}

std::string _GetTopSceneLabel(const TaskLabels& labels) {
  if (labels.empty()) return "";
  std::string scene = labels[0].empty() ? "" : labels[0][0];
  LOGD("_GetTopSceneLabel: outScene=%s, labelNum=%d!", scene.c_str(), SizeOf(labels[0]));
  return scene;
}

}  // namespace tamb
