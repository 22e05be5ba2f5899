#include "xml/readers.h"

namespace tamb {
namespace {

constexpr float kLargestZoom = 200;

void Read(ConfigElement node, _QAiClassCondition_& cond) {
  node.Read("ai_cls", cond.aiClass);
  node.Read("ai_logical", cond.aiLogical);
  node.Read("ai_conf", cond.aiConf);
  cond.aiConf.value.resize(cond.aiClass.value.size());
  _ParseConditionBase(node, cond);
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
  _ParseConditionBase(node, cond);
  LOGD(
      "num = %d, %d, totalAreaRatio = %f, %d, biggestAreaRatio = %f, %d, "
      "smallestAreaRatio = %f, %d",
      VALUE_AND_OP(cond.num), VALUE_AND_OP(cond.totalAreaRatio),
      VALUE_AND_OP(cond.biggestAreaRatio), VALUE_AND_OP(cond.smallestAreaRatio));
}

void Read(ConfigElement node, _QValueCondition_& cond) {
  node.Read("value", cond.value, kEqualsZero<float>);
  _ParseConditionBase(node, cond);
  LOGD("valueInfo.value = %d, %f, valueInfo.relationOpType = %d", TruncateToInt(cond.value.value),
       VALUE_AND_OP(cond.value));
}

void Read(ConfigElement node, _QAbilityCondition_& cond) {
  node.Read("mode_id", cond.mode_id);
  _ParseConditionBase(node, cond);
  LogList("QAbilityCondition.mode_id", cond.mode_id.value);
  LOGD("AbilityCondition.relationOpType = %d", cond.mode_id.relationOpType);
}

void Read(ConfigElement node, _QLuxIndexCondition_& cond) {
  node.ReadRange("lux_index", cond.luxIndexRange, 0, kNoUpperEnd);
  _ParseConditionBase(node, cond);
  LogList("luxIndexRange", cond.luxIndexRange);
}

void Read(ConfigElement node, _QUIZoomCondition_& cond) {
  node.ReadRange("ui_zoom", cond.uiZoomRange, 0, kLargestZoom);
  _ParseConditionBase(node, cond);
  LogList("tmpCond->uiZoomRange", cond.uiZoomRange);
}

void Read(ConfigElement node, _QLaserCondition_& cond) {
  node.ReadRange("laser", cond.laserRange, 0, kNoUpperEnd);
  _ParseConditionBase(node, cond);
  LogList("tmpCond->laserRange", cond.laserRange);
}

// The head is not read, so flash conditions always join by AND; configurations may rely on that.
void Read(ConfigElement node, _QFlashCondition_& cond) {
  node.Read("flash_state", cond.flashState, kEqualsZero<int32_t>);
  LOGD("tmpCond->flashState = %d, %d", VALUE_AND_OP(cond.flashState));
}

void Read(ConfigElement node, _QEmbeddingCondition_& cond) {
  node.Read("vlm_cls", cond.vlmClass);
  node.Read("ai_logical", cond.aiLogical);
  _ParseConditionBase(node, cond);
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
  _ParseConditionBase(node, group);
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
  _ParseConditionBase(node, cond);
  LOGD("windowType = %d, %d, windowSize = %f, %d, smoothType = %d, %d, threshold = %f, %d",
       VALUE_AND_OP(cond.windowType), VALUE_AND_OP(cond.windowSize), VALUE_AND_OP(cond.smoothType),
       VALUE_AND_OP(cond.threshold));
}

}  // namespace

void _ParseConditionBase(ConfigElement node, _QConditionBase_& head) {
  node.Read("op_type", head.logicalOpType);
  node.Read("priority", head.priority);
  node.Read("name", head.name, "default");
  LOGD("Condition base info logicalOpType = %d, priority = %d, name = %s", head.logicalOpType,
       head.priority, head.name.c_str());
}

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
