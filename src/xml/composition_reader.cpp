#include "xml/readers.h"

namespace tamb {
namespace {

void _ParseIndexConfig(ConfigElement box, _QIndexConfig_& index) {
  box.ReadChild("IndexConfig", "base_index", index.baseIndex);
  box.ReadChild("IndexConfig", "start_index", index.startIndex);
  box.ReadChild("IndexConfig", "end_index", index.endIndex);
  LOGD("indexConfig.baseIndex = %d, startIndex = %d, endIndex = %d", index.baseIndex,
       index.startIndex, index.endIndex);
}

void _ParseFaceCondition(ConfigElement box, _QCompositionFaceCondition_& face) {
  if (const ConfigElement node = box.Child("FaceCondition")) {
    _ParseConditionBase(node, face);
    node.Read("face_protect", face.faceProtect);
    node.Read("max_face_num", face.maxFaceNum, 0);
    node.Read("match_algo", face.matchAlgo);
    node.Read("face_dis", face.faceDis, {0, kGreaterEqual});
    node.ReadRange("face_area", face.faceAreaTh, 0, 2);
    node.Read("iou_th", face.faceIOUTh);
    node.Read("area_dis", face.faceAreaDisTh);
  }
  LOGD(
      "faceConidtion faceProtect = %d, maxFaceNum = %d, faceDis = %f, %d, faceIOUTh = %f, %d, "
      "faceAreaDisTh = %f, %d, matchAlgo = %d!",
      face.faceProtect, face.maxFaceNum, VALUE_AND_OP(face.faceDis), VALUE_AND_OP(face.faceIOUTh),
      VALUE_AND_OP(face.faceAreaDisTh), face.matchAlgo);
  LogList("faceConidtion.faceAreaTh", face.faceAreaTh);
}

void _ParseFilterCondition(ConfigElement box, _QCompositionFilterCondition_& filter) {
  if (const ConfigElement node = box.Child("FilterCondition")) {
    node.ReadRange("mod_laser", filter.modLaserTh, 0, kNoUpperEnd);
    node.ReadRange("sod_laser", filter.sodLaserTh, 0, kNoUpperEnd);
  }
  LogList("filterConditions.modLaserTh", filter.modLaserTh);
  LogList("filterConditions.sodLaserTh", filter.sodLaserTh);
}

void ReadBoxCondition(ConfigElement node, _QCompositionBoxConidtion_& box) {
  _ParseConditionBase(node, box);
  node.Read("score_th", box.scoreTh);
  node.Read("roi_w", box.roiWidth);
  node.Read("roi_h", box.roiHeight);
  node.ReadRange("area_range", box.areaRange);
  node.ReadRange("area_tolerance", box.areaToleranceRange);
  node.Read("target_ui_zoom", box.targetUiZoom);
  node.Read("type", box.compositionType);
  node.Read("score_type", box.scoreType);
  node.Read("cid", box.conditionID);
  node.Read("zoom_delta", box.zoomDelta);
  node.Read("target_mm", box.targetMM);
  LOGD(
      "scoreTh = %f, %d, roiWidth = %f, roiHeight = %f, targetUiZoom = %f, compositionType = %d, "
      "scoreType = %d, conditionID = %d, zoomDelta = %f, %d, targetMM = %s!",
      VALUE_AND_OP(box.scoreTh), box.roiWidth, box.roiHeight, box.targetUiZoom, box.compositionType,
      box.scoreType, box.conditionID, VALUE_AND_OP(box.zoomDelta), box.targetMM.c_str());
  LogList("tmpCond.areaRange", box.areaRange);
  LogList("tmpCond.areaToleranceRange", box.areaToleranceRange);
  _ParseIndexConfig(node, box.indexConfig);
  _ParseFaceCondition(node, box.faceConidtion);
  _ParseFilterCondition(node, box.filterConditions);
}

void _ParseCompositionBoxConditions(ConfigElement condition,
                                    std::vector<_QCompositionBoxConidtion_>& boxes) {
  condition.ReadEach("BoxCondition", boxes, ReadBoxCondition);
  SortConditions(boxes);
  LOGD("boxConditions size = %d", SizeOf(boxes));
}

void ReadCompositionCondition(ConfigElement node, _QCompositionConidtion_& condition) {
  _ParseConditionBase(node, condition);
  node.ReadList("ability_id", condition.abilityIDs);
  LogList("compositionConidtion.abilityIDs", condition.abilityIDs);
  node.ReadRange("ui_zoom", condition.uiZoom);
  LogList("compositionConidtion.uiZoom", condition.uiZoom);
  node.ReadRange("face_num", condition.faceNum);
  LogList("compositionConidtion.faceNum", condition.faceNum);
  node.ReadRange("mod_num", condition.modNum);
  LogList("compositionConidtion.modNum", condition.modNum);
  _ParseCompositionBoxConditions(node, condition.boxConditions);
}

void _ParseCompositionConditions(ConfigElement section,
                                 std::vector<_QCompositionConidtion_>& conditions) {
  section.ReadEach("CompositionCondition", conditions, ReadCompositionCondition);
  SortConditions(conditions);
  LOGD("compositionConidtions.size = %d", SizeOf(conditions));
}

void ReadThresholdsAndSwitches(ConfigElement section, _QCompositionParam_& param) {
  section.ReadChild("LostFaceTimeTh", "value", param.lostFaceTimeTh);
  section.ReadChild("GuidingSuccessTimeTh", "value", param.guidingSuccessTimeTh);
  section.ReadChild("showReachAnimationTh", "value", param.showReachAnimationTh);
  section.ReadChild("PersonShowTimesTh", "value", param.personShowTimesTh, {15, kGreaterEqual});
  section.ReadChild("UseFaceForGuiding", "value", param.useFaceForGuiding);
  section.ReadChild("UseFaceWhenModEmpty", "value", param.useFaceWhenModEmpty);
  section.ReadChild("UseBodyAFWhenFaceInvalid", "value", param.useBodyAFWhenFaceInvalid);
  section.ReadChild("UseBodyWhenAllInvalid", "value", param.useBodyWhenAllInvalid);
  section.ReadChild("GuidingFirst", "value", param.guidingFirst);
  LOGD(
      "lostFaceTimeTh = %d, %d, guidingSuccessTimeTh = %d, %d, showReachAnimationTh = %d, %d, "
      "personShowTimesTh = %d, %d, guidingFirst = %d!",
      VALUE_AND_OP(param.lostFaceTimeTh), VALUE_AND_OP(param.guidingSuccessTimeTh),
      VALUE_AND_OP(param.showReachAnimationTh), VALUE_AND_OP(param.personShowTimesTh),
      param.guidingFirst);
  LOGD(
      "useFaceForGuiding = %d, useFaceWhenModEmpty = %d, useBodyAFWhenFaceInvalid = %d, "
      "useBodyWhenAllInvalid = %d!",
      param.useFaceForGuiding, param.useFaceWhenModEmpty, param.useBodyAFWhenFaceInvalid,
      param.useBodyWhenAllInvalid);
}

void ReadPortraitParam(ConfigElement section, _QCompositionParam_& param) {
  section.ReadChild("PortraitParam", "keep_nearest", param.keepNearest);
  section.ReadChild("PortraitParam", "flash_keep_nearest", param.flashKeepNearest);
  section.ReadChild("PortraitParam", "night_keep_nearest", param.nightKeepNearest);
  LOGD("PortraitParam keepNearest = %d, flashKeepNearest = %d, nightKeepNearest = %d!",
       param.keepNearest, param.flashKeepNearest, param.nightKeepNearest);
}

void ReadHeadTrackParam(ConfigElement section, HeadTrackParam& track) {
  const auto read = [&](const char* attribute, auto& field) {
    section.ReadChild("HeadTrackParam", attribute, field);
  };
  read("head_match_dist_th", track.headMatchDistTh);
  read("area_change_ratio_th", track.areaChangeRatioTh);
  read("face_area_scale", track.faceAreaScale);
  read("pos_error_th_false_to_true", track.pos.falseToTrue);
  read("pos_error_th_true_to_false", track.pos.trueToFalse);
  read("area_error_th_false_to_true", track.area.falseToTrue);
  read("area_error_th_true_to_false", track.area.trueToFalse);
  read("pitch_error_th_false_to_true", track.pitch.falseToTrue);
  read("pitch_error_th_true_to_false", track.pitch.trueToFalse);
  read("pos_ok_false_to_true_count", track.pos.falseToTrueCount);
  read("pos_ok_true_to_false_count", track.pos.trueToFalseCount);
  read("area_ok_false_to_true_count", track.area.falseToTrueCount);
  read("area_ok_true_to_false_count", track.area.trueToFalseCount);
  read("pitch_ok_false_to_true_count", track.pitch.falseToTrueCount);
  read("pitch_ok_true_to_false_count", track.pitch.trueToFalseCount);
  read("pitch_div_by_zoom", track.bPitchDivByZoom);
  LOGD(
      "HeadTrackParam headMatchDistTh=%f areaChangeRatioTh=%f faceAreaScale=%f posF2T=%f posT2F=%f "
      "areaF2T=%f areaT2F=%f pitchF2T=%f pitchT2F=%f posC[%d,%d] areaC[%d,%d] pitchC[%d,%d] "
      "bPitchDivByZoom=%d!",
      track.headMatchDistTh, track.areaChangeRatioTh, track.faceAreaScale, track.pos.falseToTrue,
      track.pos.trueToFalse, track.area.falseToTrue, track.area.trueToFalse,
      track.pitch.falseToTrue, track.pitch.trueToFalse, track.pos.falseToTrueCount,
      track.pos.trueToFalseCount, track.area.falseToTrueCount, track.area.trueToFalseCount,
      track.pitch.falseToTrueCount, track.pitch.trueToFalseCount, track.bPitchDivByZoom);
}

void ReadZoomValidRange(ConfigElement section, _QCompositionParam_& param) {
  const ConfigElement node = section.Child("ZoomValidRange");
  node.ReadRange("zoom_in_valid", param.zoomInValidRange);
  node.ReadRange("zoom_out_valid", param.zoomOutValidRange);
  LOGD("ZoomValidRange zoomInValidRange = [%f, %f], zoomOutValidRange = [%f, %f]!",
       RANGE_ENDS(param.zoomInValidRange), RANGE_ENDS(param.zoomOutValidRange));
}

void ReadPortraitZoomParam(ConfigElement section, _QCompositionParam_& param) {
  section.ReadChild("PortraitZoomParam", "base_focal_mm", param.baseFocalMm);
  // The built-in levels serve only a configuration without the whole section.
  param.portraitZoomLevelsMm.clear();
  if (const ConfigElement node = section.Child("PortraitZoomParam")) {
    node.ReadList("zoom_levels_mm", param.portraitZoomLevelsMm);
    node.ReadRange("movement_ratio_range", param.movementRatioRange);
    node.ReadRange("target_zoom_mm_range", param.targetZoomMmRange, 14, 135);
  }
  LogList("portraitZoomLevelsMm", param.portraitZoomLevelsMm);
  LOGD(
      "PortraitZoomParam baseFocalMm = %f, movementRatioRange[0] = %f, movementRatioRange[1] = %f, "
      "targetZoomMmRange[0] = %f, targetZoomMmRange[1] = %f!",
      param.baseFocalMm, RANGE_ENDS(param.movementRatioRange), RANGE_ENDS(param.targetZoomMmRange));
}

void ReadAIGCParams(ConfigElement section, _QCompositionParam_& param) {
  const ConfigElement node = section.Child("AIGCParams");
  if (!node) {
    LOGD("AIGCParams not found in CompositionConfig!");
    return;
  }
  node.ReadChild("Greetings", "value", param.aigcGreetings);
  LOGD("AIGCParams Greetings = %s", param.aigcGreetings.c_str());
  _ParseCompositionScoreParam(node, param.aigcScoreParam);
}

}  // namespace

void _ParseCompositionParam(ConfigElement root, _QCompositionParam_& param) {
  LOGD("[$$$$] _ParseCompositionParam ....");
  const ConfigElement section = root.ExpectedChild("CompositionConfig");
  if (!section) return;
  ReadThresholdsAndSwitches(section, param);
  _ParseCompositionConditions(section, param.compositionConidtions);
  _ParseCompositionThinking(section, param.compositionThinkingParam);
  _ParseCompositionMODParam(section, param.compositionMODParam);
  _ParseCompositionSODParam(section, param.compositionSODParam);
  _ParseCompositionAIParam(section, param.compositionAIParam);
  _ParseExtraCompostionRecommend(section, param.extraCompRecommendParam);
  _ParseUnGuidingParam(section, param.unGuidingParam);
  ReadPortraitParam(section, param);
  ReadHeadTrackParam(section, param.headTrackParam);
  ReadZoomValidRange(section, param);
  ReadPortraitZoomParam(section, param);
  ReadAIGCParams(section, param);
}

}  // namespace tamb
