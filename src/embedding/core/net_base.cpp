#include "embedding/core/net_base.h"

#include "orko_tamb_agent.h"
#include "platform/log.h"

namespace tamb {
namespace {

bool ToRuntimeNodes(const std::vector<NodeConfig>& nodes, std::vector<qel::ZOLTNode>& out) {
  for (const NodeConfig& node : nodes) {
    if (node.memType != 0 && node.memType != 1) {
      LOGE("unknown memType = %d", node.memType);
      return false;
    }
    out.push_back({node.name, node.alloc, node.memType});
  }
  return true;
}

void LogBuffer(const char* list, int index, const qel::ZOLTBuff& buff) {
  LOGD(
      "%s[%d] nhwc %-4d %-4d %-4d %-4d type %d data %p len %-9d zeroPoint %-3d offset %-9d "
      "scale %-9.6f",
      list, index, buff.n, buff.h, buff.w, buff.c, buff.type, buff.data, buff.len, buff.zeroPoint,
      buff.offset, buff.scale);
}

}  // namespace

int32_t NetBase::init(const NetInitParam& param) {
  if (inited) {
    LOGW("model init already, no init again!");
    return kQRetOk;
  }
  qel::ZOLTInitParam runtimeParam;
  runtimeParam.modelPath = param.workSpace + "/" + param.modelPath;
  runtimeParam.sessionName = param.modelPath;
  runtimeParam.inferType = param.engine;
  runtimeParam.threadNum = param.thread;
  runtimeParam.frequency = param.frequency;
  runtimeParam.powerMode = param.power;
  if (!ToRuntimeNodes(param.inputNodes, runtimeParam.inputNodes) ||
      !ToRuntimeNodes(param.outputNodes, runtimeParam.outputNodes)) {
    return kQRetInvalidParam;
  }
  if (const int32_t ret = loadModel(runtimeParam, param.graphId)) return ret;

  int32_t ret = fetchBuffers(param.inputNodes, qel::kZOLTBuffInput, iBuffs);
  if (ret == kQRetOk) ret = fetchBuffers(param.outputNodes, qel::kZOLTBuffOutput, oBuffs);
  inited = ret == kQRetOk;
  if (!inited) zoltHelper->deinit();
  return ret;
}

int32_t NetBase::deinit() {
  if (inited) zoltHelper->deinit();
  oBuffs.clear();
  iBuffs.clear();
  inited = false;
  return kQRetOk;
}

int32_t NetBase::loadModel(const qel::ZOLTInitParam& runtimeParam, int32_t graphId) {
  LOGD(
      "sessionName[%s] modelPath %s inferType %d powerMode %d frequency %d threadNum %d "
      "lowPrecision %d",
      runtimeParam.sessionName.c_str(), runtimeParam.modelPath.c_str(), runtimeParam.inferType,
      runtimeParam.powerMode, runtimeParam.frequency, runtimeParam.threadNum,
      runtimeParam.lowPrecision);
  zoltHelper = std::make_unique<qel::ZOLTHelper>(runtimeParam.inferType);

  if (const int32_t ret = zoltHelper->setInitParam(qel::kZOLTInitParamGraphId, &graphId)) {
    LOGE("zoltHelper.setInitParam failed! ret = %d", ret);
    return ret;
  }
  const bool valid = true;
  if (const int32_t ret =
          zoltHelper->setInitParam(qel::kZOLTInitParamSetForwardPowerModeValid, &valid)) {
    LOGW("set kZOLTInitParamSetForwardPowerModeValid failed! ret = %d, will use default setting.",
         ret);
  }
  const int32_t ret = zoltHelper->init(runtimeParam, &memAlloctor, qel::kZOLTLoadFromFile);
  if (ret != qel::kZOLTOk) LOGE("zoltHelper.init failed! ret %d", ret);
  return ret;
}

int32_t NetBase::fetchBuffers(const std::vector<NodeConfig>& nodes, qel::ZOLTBuffType type,
                              std::vector<IoBuffer>& buffers) {
  const bool input = type == qel::kZOLTBuffInput;
  buffers.clear();
  for (const NodeConfig& node : nodes) {
    const auto index = static_cast<int>(buffers.size());
    qel::ZOLTBuff buff;
    if (const int32_t ret = zoltHelper->getBuff(buff, type, qel::kZOLTByName, node.name.c_str())) {
      LOGE("helper.getBuff for %s failed! ret %d", input ? std::to_string(index).c_str() : "o",
           ret);
      return ret;
    }
    LogBuffer(input ? "iBuffs" : "oBuffs", index, buff);
    buffers.push_back({node, buff});
  }
  return kQRetOk;
}

}  // namespace tamb
