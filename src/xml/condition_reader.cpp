#include "utils/numeric.h"
#include "xml/readers.h"

namespace tamb {
namespace {

constexpr int32_t kUnbounded = 99999999;
constexpr float kLargestZoom = 200;

void Read(ConfigElement node, _QAiClassCondition_& cond) {
  node.Read("ai_cls", cond.aiClass);
  node.Read("ai_logical", cond.aiLogical);
  node.Read("ai_conf", cond.aiConf);
  cond.aiConf.value.resize(cond.aiClass.value.size());
  node.ReadHead(cond);
  LOGD("AiClassCondition.aiClass.relationOpType = %d", cond.aiClass.relationOpType);
  LOGD("AiClassCondition.aiConf.relationOpType = %d", cond.aiConf.relationOpType);
  LogList("AiClassCondition.aiClass", cond.aiClass.value);
  LogList("AiClassCondition.aiConf", cond.aiConf.value);
}

void Read(ConfigElement node, _QBoxObjectCondition_& cond) {
  node.Read("num", cond.num, kEqualsZero<int32_t>);
  node.Read("t_area_ratio", cond.totalAreaRatio, kEqualsZero<float>);
  node.Read("b_area_ratio", cond.biggestAreaRatio, kEqualsZero<float>);
  node.Read("s_area_ratio", cond.smallestAreaRatio, kEqualsZero<float>);
  node.ReadHead(cond);
  LOGD(
      "num = %d, %d, totalAreaRatio = %f, %d, biggestAreaRatio = %f, %d, "
      "smallestAreaRatio = %f, %d",
      cond.num.value, cond.num.relationOpType, cond.totalAreaRatio.value,
      cond.totalAreaRatio.relationOpType, cond.biggestAreaRatio.value,
      cond.biggestAreaRatio.relationOpType, cond.smallestAreaRatio.value,
      cond.smallestAreaRatio.relationOpType);
}

void Read(ConfigElement node, _QValueCondition_& cond) {
  node.Read("value", cond.value, kEqualsZero<float>);
  node.ReadHead(cond);
  LOGD("valueInfo.value = %d, %f, valueInfo.relationOpType = %d", TruncateToInt(cond.value.value),
       cond.value.value, cond.value.relationOpType);
}

void Read(ConfigElement node, _QAbilityCondition_& cond) {
  node.Read("mode_id", cond.mode_id);
  node.ReadHead(cond);
  LogList("QAbilityCondition.mode_id", cond.mode_id.value);
  LOGD("AbilityCondition.relationOpType = %d", cond.mode_id.relationOpType);
}

void Read(ConfigElement node, _QLuxIndexCondition_& cond) {
  node.ReadRange("lux_index", cond.luxIndexRange, 0, kUnbounded);
  node.ReadHead(cond);
  LogList("luxIndexRange", cond.luxIndexRange);
}

void Read(ConfigElement node, _QUIZoomCondition_& cond) {
  node.ReadRange("ui_zoom", cond.uiZoomRange, 0, kLargestZoom);
  node.ReadHead(cond);
  LogList("tmpCond->uiZoomRange", cond.uiZoomRange);
}

void Read(ConfigElement node, _QLaserCondition_& cond) {
  node.ReadRange("laser", cond.laserRange, 0, kUnbounded);
  node.ReadHead(cond);
  LogList("tmpCond->laserRange", cond.laserRange);
}

// The head is not read, so flash conditions always join by AND; configurations may rely on that.
void Read(ConfigElement node, _QFlashCondition_& cond) {
  node.Read("flash_state", cond.flashState, kEqualsZero<int32_t>);
  LOGD("tmpCond->flashState = %d, %d", cond.flashState.value, cond.flashState.relationOpType);
}

void Read(ConfigElement node, _QEmbeddingCondition_& cond) {
  node.Read("vlm_cls", cond.vlmClass);
  node.Read("ai_logical", cond.aiLogical);
  node.ReadHead(cond);
  LogList("EmbeddingCondition.vlmClass", cond.vlmClass.value);
  LOGD("EmbeddingCondition.vlmClass.relationOpType = %d", cond.vlmClass.relationOpType);
}

template <typename Condition>
void ReadConditions(ConfigElement group, const char* name, std::vector<Condition>& list) {
  for (const ConfigElement node : group.Children(name)) Read(node, list.emplace_back());
  SortConditions(list);
  LOGD("[##] %s size = %d", name, SizeOf(list));
}

void ReadGroup(ConfigElement node, _QCondition_& group) {
  node.ReadHead(group);
  ReadConditions(node, "AiSceneCondition", group.aiSceneCondList);
  ReadConditions(node, "AiCSCondition", group.aiCSCondList);
  ReadConditions(node, "FaceCondition", group.faceCondList);
  ReadConditions(node, "PersonCondition", group.personCondList);
  ReadConditions(node, "ValueCondition", group.valueCondList);
  ReadConditions(node, "AbilityCondition", group.abilityCondList);
  ReadConditions(node, "LuxIndexCondition", group.luxIndexCondList);
  ReadConditions(node, "UIZoomCondition", group.uiZoomCondList);
  ReadConditions(node, "LaserCondition", group.laserCondList);
  ReadConditions(node, "FlashCondition", group.flashCondList);
  ReadConditions(node, "EmbeddingCondition", group.embeddingCondList);
}

void ReadSmoothCondition(ConfigElement node, _QSmoothCondition_& cond) {
  node.Read("w_type", cond.windowType, kEqualsZero<int32_t>);
  node.Read("w_size", cond.windowSize, kEqualsZero<float>);
  node.Read("s_type", cond.smoothType, kEqualsZero<int32_t>);
  node.Read("s_th", cond.threshold, kEqualsZero<float>);
  node.ReadHead(cond);
  LOGD("windowType = %d, %d, windowSize = %f, %d, smoothType = %d, %d, threshold = %f, %d",
       cond.windowType.value, cond.windowType.relationOpType, cond.windowSize.value,
       cond.windowSize.relationOpType, cond.smoothType.value, cond.smoothType.relationOpType,
       cond.threshold.value, cond.threshold.relationOpType);
}

}  // namespace

void _ParseConditions(ConfigElement item, std::vector<_QCondition_>& conditions) {
  item.ReadEach("Condition", conditions, ReadGroup);
  SortConditions(conditions);
  LOGD("[####] _ParseConditions Condition size = %d", SizeOf(conditions));
}

void _ParseSmoothParam(ConfigElement parent, const char* name, _QSmoothParam_& smooth) {
  LOGD("_ParseSmoothParam parse for %s", name);
  parent.Child(name).ReadEach("SmoothCondition", smooth.smoothInfoList, ReadSmoothCondition);
  SortConditions(smooth.smoothInfoList);
  LOGD("%s elelment size = %d", name, SizeOf(smooth.smoothInfoList));
}

}  // namespace tamb
