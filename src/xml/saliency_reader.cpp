// The "SODParam" element, and the three small ones that follow it.
#include "xml/readers.h"

namespace tamb {
namespace {

void _ParseSODHitMissParam(ConfigElement parent, const char* name, _QSODHitMissParam_& param) {
  const ConfigElement node = parent.KeyChild(name, __func__);
  if (!node) return;
  node.Read("inner_conf", param.innerConf, {0, kGreaterEqual});
  node.Read("outter_conf", param.outterConf, {0, kGreaterEqual});
  node.ReadRange("h_ratio", param.hRatioRange, 0, 2);
  node.ReadRange("w_ratio", param.wRatioRange, 0, 2);
  LOGD("innerConf = %f, %d, outterConf = %f, %d", VALUE_AND_OP(param.innerConf),
       VALUE_AND_OP(param.outterConf));
  LogList("hRatioRange", param.hRatioRange);
  LogList("wRatioRange", param.wRatioRange);
}

void _ParseSODAiSceneParam(ConfigElement parent, _QSODAiSceneParam_& param) {
  const ConfigElement node = parent.KeyChild("AiScene", __func__);
  if (!node) return;
  node.ReadList("ai_cls", param.aiSceneCls);
  LogList("aiSceneParam.aiSceneCls", param.aiSceneCls);
  node.ReadList("ai_conf", param.aiSceneConf);
  LogList("aiSceneParam.aiSceneConf", param.aiSceneConf);
  _ParseSODHitMissParam(node, "Hit", param.hit);
  _ParseSODHitMissParam(node, "Miss", param.miss);
}

void _ParseSODSelfAreaRange(ConfigElement parent, _QSODSelfAreaRange_& param) {
  const ConfigElement node = parent.KeyChild("SelfAreaRange", __func__);
  const float largest = node ? 1.1f : 2;
  node.ReadRange("inner", param.innerRange, 0, largest);
  node.ReadRange("outter", param.outterRange, 0, largest);
  LogList("innerRange", param.innerRange);
  LogList("outterRange", param.outterRange);
}

void ReadSaliencyParam(ConfigElement parent, _QSaliencyParam_& param) {
  const ConfigElement node = parent.Child("SaliencyParam");
  if (!node) {
    LOGD("SaliencyParam node not found, using defaults.");
    return;
  }
  Framing& framing = param.framing;
  node.Read("min_area", param.minArea);
  node.Read("max_area", param.maxArea);
  node.Read("expand_scale", framing.expandScale);
  node.Read("anchor_x", framing.anchorX);
  node.Read("anchor_y", framing.anchorY);
  node.Read("dynamic_ratio", param.dynamicRatio);
  node.Read("invert_dev_k_thresh", param.invertDevKThresh);
  node.Read("pad_thresh", param.padThresh);
  node.ReadRange("center_x_range", param.centerXRange);
  node.ReadRange("center_y_range", param.centerYRange);
  node.Read("name", framing.name);
  LOGD(
      "SaliencyParam: minArea=%f maxArea=%f expandScale=%f anchorX=%f anchorY=%f dynamicRatio=%d "
      "invertDevKThresh=%f padThresh=%f",
      param.minArea, param.maxArea, framing.expandScale, framing.anchorX, framing.anchorY,
      param.dynamicRatio, param.invertDevKThresh, param.padThresh);
  LOGD(
      "sp.centerXRange[0] = %f sp.centerXRange[1] = %f sp.centerYRange[0] = %f "
      "sp.centerYRange[1] = %f name=%s",
      RANGE_ENDS(param.centerXRange), RANGE_ENDS(param.centerYRange), framing.name.c_str());
}

}  // namespace

void _ParseCompositionSODParam(ConfigElement parent, _QCompositionSODParam_& param) {
  const ConfigElement node = parent.KeyChild("SODParam", __func__);
  if (!node) return;
  node.Read("protect_type", param.protectType);
  LOGD("compositionSODParam.protectType = %d!", param.protectType);
  _ParseBoxMatchParam(node, param.boxMatchParm);
  _ParseSODAiSceneParam(node, param.aiSceneParam);
  _ParseSODSelfAreaRange(node, param.selfAreaRange);
  ReadSaliencyParam(node, param.saliencyParam);
}

void _ParseCompositionAIParam(ConfigElement parent, _QCompositionAIParam_& param) {
  parent.ReadChild("AIParam", "scene_time", param.aiSceneTime);
  parent.ReadChild("AIParam", "cs_time", param.aiCSTime);
  parent.ReadChild("AIParam", "comp_time", param.aiCompositionTime);
  LOGD("compositionAIParam.aiSceneTime = %d, %d, aiCSTime = %d, %d, aiCompositionTime = %d, %d!",
       VALUE_AND_OP(param.aiSceneTime), VALUE_AND_OP(param.aiCSTime),
       VALUE_AND_OP(param.aiCompositionTime));
  parent.ReadChild("AIParam", "lsame", param.lSame);
  parent.ReadChild("AIParam", "rsame", param.rSame);
  parent.ReadChild("AIParam", "tsame", param.tSame);
  parent.ReadChild("AIParam", "bsame", param.bSame);
  LOGD("compositionAIParam.lSame = %f, %d, rSame = %f, %d, tSame =%f, %d, bSame = %f, %d",
       VALUE_AND_OP(param.lSame), VALUE_AND_OP(param.rSame), VALUE_AND_OP(param.tSame),
       VALUE_AND_OP(param.bSame));
}

void _ParseExtraCompostionRecommend(ConfigElement parent, _QExtraCompRecommendParam_& param) {
  constexpr char kElement[] = "ExtraCompostionRecommend";  // So spelt in the files.
  parent.ReadChild(kElement, "ability", param.ability);
  parent.ReadChild(kElement, "color_style", param.colorStyle);
  LOGD("extraCompRecommendParam ability = %d, colorStyle = %d!", param.ability, param.colorStyle);
  parent.ReadChildList(kElement, "abilitys", param.abilitys);
  LogList("extraCompRecommendParam.abilitys", param.abilitys);
}

void _ParseUnGuidingParam(ConfigElement parent, _QUnGuidingParam_& param) {
  parent.ReadChild("UnGuidingParam", "target_x", param.targetX);
  parent.ReadChild("UnGuidingParam", "target_y", param.targetY);
  parent.ReadChild("UnGuidingParam", "x_th", param.xTh);
  parent.ReadChild("UnGuidingParam", "y_th", param.yTh);
  parent.ReadChild("UnGuidingParam", "op_type", param.opType);
  LOGD("unGuidingParam targetX = %f, targetY = %f, xTh = %f, %d, yTh = %f, %d, opType = %d!",
       param.targetX, param.targetY, VALUE_AND_OP(param.xTh), VALUE_AND_OP(param.yTh),
       param.opType);
}

}  // namespace tamb
