/*
 * Turns each frame into one Environment entry of a bounded series; the recommend node is merely
 * tested for presence, and its state is not read here.
 */
#include "stable/env_detect_node.h"

#include "platform/log.h"

namespace tamb {

EnvDetectNode::EnvDetectNode(const _QEnvDetectNodeInitParam_& initParam)
    : initParam_(initParam), series_(initParam.maxSize) {
  LOGD("EnvDetectNode create ....");
}

EnvDetectNode::~EnvDetectNode() { LOGD("EnvDetectNode release ...."); }

void EnvDetectNode::Update(const QTambAgentInArgs& in) {
  if (!initParam_.recommendNode) {
    LOGE("EnvDetectNode init param recommendNode is nullptr!");
    return;
  }
  // The braces fill Environment by position, so this order must match that of its members.
  series_.PushBounded({in.orientation, in.uiZoomRatio, in.flashLampSetting, in.aspectRatio});
}

void EnvDetectNode::SetEnable(bool enable) {
  LOGD("EnvDetectNode enableFlag turn from %d to %d!", enableFlag, enable);
  enableFlag = enable;
}

}  // namespace tamb
