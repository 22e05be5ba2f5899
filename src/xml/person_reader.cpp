// The "MODParam" element, but for its crop strategies.
#include "xml/readers.h"

namespace tamb {
namespace {

// Reads two framings from one flat element. When the element is missing, the function logs that
// and leaves every member of `param` alone.
void ReadMultiPersonParam(ConfigElement parent, _QMultiPersonParam_& param) {
  const ConfigElement node = parent.Child("MultiPersonParam");
  if (!node) {
    LOGD("MultiPersonParam node not found, using defaults.");
    return;
  }
  // These references write straight into `param`. Most attributes of the half-body framing repeat
  // those of the full-body one with a "halfbody_" prefix, such as halfbody_anchor_x beside
  // anchor_x; the names are the exception, where both carry a prefix.
  Framing& full = param.fullBody;
  Framing& half = param.halfBody;
  node.Read("expand_scale", full.expandScale);
  node.Read("anchor_x", full.anchorX);
  node.Read("anchor_y", full.anchorY);
  node.Read("halfbody_expand_scale", half.expandScale);
  node.Read("halfbody_anchor_x", half.anchorX);
  node.Read("halfbody_anchor_y", half.anchorY);
  node.Read("halfbody_area_sim_thresh", param.halfbodyAreaSimThresh);
  node.Read("max_count", param.maxCount);
  node.Read("pitch_recommend", param.pitchRecommend);
  node.ReadRange("pitch_range", param.pitchRange);
  node.Read("fullbody_name", full.name);
  node.Read("halfbody_name", half.name);
  LOGD(
      "MultiPersonParam: expandScale=%f anchorX=%f anchorY=%f hbExpand=%f hbAnchorX=%f "
      "hbAnchorY=%f simThresh=%f maxCount=%d pitchRec=%f fullbodyName=%s halfbodyName=%s",
      full.expandScale, full.anchorX, full.anchorY, half.expandScale, half.anchorX, half.anchorY,
      param.halfbodyAreaSimThresh, param.maxCount, param.pitchRecommend, full.name.c_str(),
      half.name.c_str());
}

// The four minima each carry a comparison along with the number, which is why they are logged as
// pairs. area_th and area_scale are plain numbers.
void _ParseCompositionMODAreaScale(ConfigElement parent, _QMODAreaScale_& param) {
  const ConfigElement node = parent.KeyChild("AreaScale", __func__);
  if (!node) return;
  node.Read("l_min", param.leftMin);
  node.Read("r_min", param.rightMin);
  node.Read("t_min", param.topMin);
  node.Read("b_min", param.bottomMin);
  node.Read("area_th", param.areaTh);
  node.Read("area_scale", param.areaScale);
  LOGD(
      "areaScale leftMin = %f, %d, rightMin = %f, %d, topMin = %f, %d, bottomMin = %f, %d, "
      "areaTh = %f, areaScale = %f!",
      VALUE_AND_OP(param.leftMin), VALUE_AND_OP(param.rightMin), VALUE_AND_OP(param.topMin),
      VALUE_AND_OP(param.bottomMin), param.areaTh, param.areaScale);
}

// All eight limits carry their own comparison, so code that applies them should use the stored
// operator and not assume a direction.
void _ParseCompositionMODEdgeCond(ConfigElement parent, _QMODEdgeCond_& param) {
  const ConfigElement node = parent.KeyChild("EdgeCond", __func__);
  if (!node) return;
  node.Read("ln", param.ln);
  node.Read("rf", param.rf);
  node.Read("lf", param.lf);
  node.Read("rn", param.rn);
  node.Read("tn", param.tn);
  node.Read("bf", param.bf);
  node.Read("tf", param.tf);
  node.Read("bn", param.bn);
  LOGD(
      "edgeCond ln = %f, %d, rf = %f, %d, lf = %f, %d, rn = %f, %d, tn = %f, %d, bf = %f, %d, "
      "tf = %f, %d, bn = %f, %d!",
      VALUE_AND_OP(param.ln), VALUE_AND_OP(param.rf), VALUE_AND_OP(param.lf),
      VALUE_AND_OP(param.rn), VALUE_AND_OP(param.tn), VALUE_AND_OP(param.bf),
      VALUE_AND_OP(param.tf), VALUE_AND_OP(param.bn));
}

// Reads two separate lists, which are logged one after the other so that they can be compared.
void _ParseCompositionMODAreaCal(ConfigElement parent, _QMODAreaCal_& param) {
  const ConfigElement node = parent.KeyChild("AreaCal", __func__);
  if (!node) return;
  node.ReadList("order", param.orders);
  node.ReadList("scale", param.scales);
  LogList("areaCal.orders", param.orders);
  LogList("areaCal.scales", param.scales);
}

// Reads a calculation type as text and a ratio with its comparison. The type is stored as it
// stands, with no check here against known names.
void _ParseCompositionMODAreaCond(ConfigElement parent, _QMODAreaCond_& param) {
  const ConfigElement node = parent.KeyChild("AreaCond", __func__);
  if (!node) return;
  node.Read("type", param.calType);
  node.Read("ratio", param.ratio);
  LOGD("areaCond.calType = %s, areaCond.ratio = %f, %d!", param.calType.c_str(),
       VALUE_AND_OP(param.ratio));
}

// Reads a list of orders and six limits: a width and a height for each of body, bodyAF and face.
// Each limit has its own comparison, so the two directions can be tuned separately.
void _ParseCompositionMODProtect(ConfigElement parent, _QMODProtect_& param) {
  const ConfigElement node = parent.KeyChild("Protect", __func__);
  if (!node) return;
  node.ReadList("order", param.orders);
  node.Read("body_w_th", param.bodyWTh);
  node.Read("body_h_th", param.bodyHTh);
  node.Read("bodyAF_w_th", param.bodyAFWTh);
  node.Read("bodyAF_h_th", param.bodyAFHTh);
  node.Read("face_w_th", param.faceWTh);
  node.Read("face_h_th", param.faceHTh);
  LogList("modProtect.orders", param.orders);
  LOGD(
      "modProtect bodyWTh = %f, %d, bodyHTh = %f, %d, bodyAFWTh = %f, %d, bodyAFHTh = %f, %d, "
      "faceWTh = %f, %d, faceHTh = %f, %d!",
      VALUE_AND_OP(param.bodyWTh), VALUE_AND_OP(param.bodyHTh), VALUE_AND_OP(param.bodyAFWTh),
      VALUE_AND_OP(param.bodyAFHTh), VALUE_AND_OP(param.faceWTh), VALUE_AND_OP(param.faceHTh));
}

void _ParseCompositionMODCenter(ConfigElement parent, _QMODCenter_& param) {
  const ConfigElement node = parent.KeyChild("Center", __func__);
  if (!node) return;
  node.Read("h_ratio", param.hRatio);
  node.Read("h_offset", param.hOffset);
  node.Read("w_ratio", param.wRatio);
  // Alone among the four reads here, this one passes a third argument, so w_offset is not handled
  // quite like h_offset. Keep that in mind before merging the two pairs.
  node.Read("w_offset", param.wOffset, 0.1f);
  LOGD("modCenter hOffset = %f, wOffset = %f, hRatio = %f, %d, wRatio = %f, %d!", param.hOffset,
       param.wOffset, VALUE_AND_OP(param.hRatio), VALUE_AND_OP(param.wRatio));
}

// Unlike the readers around it, this one returns only after its reads, so they run even when the
// element is missing. Moving the return to the top would skip them in that case.
void _ParserMODSelfAreaRange(ConfigElement parent, _QMODSelfAreaRange_& param) {
  const ConfigElement node = parent.KeyChild("SelfAreaRange", __func__);
  // The upper value passed to the three reads depends on whether the element exists: 0 and 1.1
  // with it, 0 and 2 without it.
  const float largest = node ? 1.1f : 2;
  node.ReadRange("face", param.faceRange, 0, largest);
  node.ReadRange("bodyAF", param.bodyAFRange, 0, largest);
  node.ReadRange("body", param.bodyRange, 0, largest);
  if (!node) return;
  LogList("faceRange", param.faceRange);
  LogList("bodyAFRange", param.bodyAFRange);
  LogList("bodyRange", param.bodyRange);
}

// Fills one framing, with a scale, an anchor point and a name. All its attributes carry the
// "fallback_" prefix, although they sit in an element of their own.
void _ParseCompositionFallbackParam(ConfigElement parent, _QFallbackParam_& param) {
  const ConfigElement node = parent.KeyChild("FallbackParam", __func__);
  if (!node) return;
  node.Read("fallback_expand_ratio", param.expandScale);
  node.Read("fallback_anchor_x", param.anchorX);
  node.Read("fallback_anchor_y", param.anchorY);
  node.Read("fallback_name", param.name);
  LOGD("FallbackParam: expandRatio=%f anchorX=%f anchorY=%f name=%s", param.expandScale,
       param.anchorX, param.anchorY, param.name.c_str());
}

}  // namespace

// Takes the parent and names the child in each call, so a caller must pass the element that
// contains BoxMatchParam, not BoxMatchParam itself. There is no early return, and the three limits
// are logged in any case.
void _ParseBoxMatchParam(ConfigElement parent, _QBoxMatchParam_& param) {
  parent.ReadChild("BoxMatchParam", "frame_count", param.frameCount);
  parent.ReadChild("BoxMatchParam", "iou_th", param.iouTh);
  parent.ReadChild("BoxMatchParam", "match_th", param.matchTh);
  LOGD("boxMatchParm.frameCount = %d, %d, iouTh = %f, %d, matchTh = %d, %d!",
       VALUE_AND_OP(param.frameCount), VALUE_AND_OP(param.iouTh), VALUE_AND_OP(param.matchTh));
}

// Stands outside the unnamed namespace, so other source files can call it with a parent of their
// own. A missing ScoreParam leaves the whole struct as it was. The values are stored one by one,
// with no relation between them enforced here; for example, the two weights are not made to add up
// to 1.
void _ParseCompositionScoreParam(ConfigElement parent, _QCompositionScoreParam_& param) {
  const ConfigElement node = parent.KeyChild("ScoreParam", __func__);
  if (!node) return;
  node.Read("person_weight", param.personWeight);
  node.Read("center_weight", param.centerWeight);
  node.Read("score_face_bonus", param.scoreFaceBonus);
  node.Read("score_face_extra_bonus", param.scoreFaceExtraBonus);
  node.Read("score_edge_penalty", param.scoreEdgePenalty);
  node.Read("score_edge_margin", param.scoreEdgeMargin);
  node.Read("score_center_decay", param.scoreCenterDecay);
  node.Read("score_center_core_width", param.scoreCenterCoreWidth);
  node.Read("score_diff_thresh", param.scoreDiffThresh);
  node.Read("contact_protect_enabled", param.contactProtectEnabled);
  node.Read("contact_height_diff_ratio", param.contactHeightDiffRatio);
  node.Read("contact_edge_dist_ratio", param.contactEdgeDistRatio);
  node.Read("cluster_min_people", param.clusterMinPeople);
  node.Read("cluster_dist_multiplier_k", param.clusterDistMultiplierK);
  node.Read("multi_invalid_top_margin", param.multiInvalidTopMargin);
  node.Read("multi_invalid_bottom_margin", param.multiInvalidBottomMargin);
  node.Read("fallback_person_hw_ratio", param.fallbackPersonHWRatio);
  node.Read("fallback_person_w_img_w_ratio", param.fallbackPersonWImgWRatio);
  node.Read("fallback_head_area_max", param.fallbackHeadAreaMax);
  node.Read("body_head_ratio_thresh", param.bodyHeadRatioThresh);
  node.Read("body_bottom_margin_thresh", param.bodyBottomMarginThresh);
  node.Read("lying_body_head_ratio_thresh", param.lyingBodyHeadRatioThresh);
  node.Read("lying_body_wh_ratio_thresh", param.lyingBodyWHRatioThresh);
  node.Read("orphan_hb_virtual_person_coeff", param.orphanHbVirtualPersonCoeff);
  node.Read("face_as_head_enabled", param.faceAsHeadEnabled);
  node.Read("face_as_head_area_coeff", param.faceAsHeadAreaCoeff);
  // Portrait and landscape have separate head-area ranges, so a change to one does not carry over
  // to the other.
  node.ReadRange("head_area_portrait", param.headAreaPortrait);
  node.ReadRange("head_area_landscape", param.headAreaLandscape);
  node.Read("body_head_ratio_min", param.bodyHeadRatioMin);
  // Shows four of the settings. A change to one of the others does not appear in this line, so
  // extend it when tuning those.
  LOGD("scoreParam personWeight=%f, centerWeight=%f, scoreDiffThresh=%f, clusterMinPeople=%d!",
       param.personWeight, param.centerWeight, param.scoreDiffThresh, param.clusterMinPeople);
}

// Reads the MODParam element by passing it to one reader for each part, and each of them looks up
// its own child. A missing MODParam ends the function at once: the crop strategies, scores and
// fallback all keep their earlier values, and none of the readers below runs. When only a single
// part is missing, the remaining parts are still read.
void _ParseCompositionMODParam(ConfigElement parent, _QCompositionMODParam_& param) {
  const ConfigElement node = parent.KeyChild("MODParam", __func__);
  if (!node) return;
  node.Read("max_num", param.maxNum);
  node.Read("max_crop_num", param.maxCropNum);
  node.Read("max_crop_pad_area_ratio", param.maxCropPadAreaRatio);
  ReadMultiPersonParam(node, param.multiPersonParam);
  // The two orders come from separate children, MaxBox and MinBox, under the same attribute name.
  // They are logged right after, as ReadChildList is called here without a label.
  node.ReadChildList("MaxBox", "order", param.maxBoxOrders);
  node.ReadChildList("MinBox", "order", param.minBoxOrders);
  LogList("compositionMODParam.maxBoxOrders", param.maxBoxOrders);
  LogList("compositionMODParam.minBoxOrders", param.minBoxOrders);

  _ParseCompositionMODAreaScale(node, param.areaScale);
  _ParseCompositionMODEdgeCond(node, param.edgeCond);
  _ParseCompositionMODAreaCal(node, param.areaCal);
  _ParseCompositionMODAreaCond(node, param.areaCond);
  _ParseCompositionMODProtect(node, param.modProtect);
  _ParseCompositionMODCenter(node, param.modCenter);
  // Receives MODParam itself because the function finds the BoxMatchParam child on its own.
  _ParseBoxMatchParam(node, param.boxMatchParm);
  _ParserMODSelfAreaRange(node, param.selfAreaRange);
  _ParseCompositionScoreParam(node, param.scoreParam);
  _ParseCompositionFallbackParam(node, param.fallbackParam);
  // The V and H strategies go into separate lists through the same function. Only the element name
  // tells them apart, so name and destination must be changed together.
  _ParseCropStrategies(node, "CropStrategiesV", param.cropStrategiesV);
  _ParseCropStrategies(node, "CropStrategiesH", param.cropStrategiesH);
  // Adds the task names, labels and scene priorities that accompany the strategies. The scene
  // priorities refer to strategies by name, in H and V maps of their own, so renaming a strategy
  // means renaming the matching attributes there too.
  _ParseCompositionFactorConf(node, param.compositionFactorConf);
}

}  // namespace tamb
