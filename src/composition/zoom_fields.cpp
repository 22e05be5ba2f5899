#include "composition/zoom_fields.h"

#include <algorithm>
#include <cmath>

#include "composition/proposal.h"
#include "platform/log.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

namespace tamb {
namespace {

struct Zoom {
  float ratio;
  int32_t mm;
};

int32_t WholeMillimetres(float mm) { return TruncateToInt(std::round(mm)); }

OptionalBox LargestFace(const _QBoxInfo_& boxInfo) {
  const OptionalBox face = LargestBox(boxInfo, &_QPersonBoxInfo_::faceBox);
  LOGD("_AddZoomFields: bestFace nullptr = %d, maxArea = %f!", !face, face ? Area(face->rect) : -1);
  return face;
}

void SetGuidedFace(const OptionalBox& face, _QCompositionNodeResult_& proposal) {
  proposal.hasFaceBound = face.has_value();
  proposal.faceBound = face ? face->rect : kEmptyUnion;
  if (!face) return;
  proposal.validFace = {*face};
  proposal.validFaceBefore = {*face};
  proposal.needGuiding = true;
  LOGD("needGuiding! faceBound(l, r, t, b) = [%f, %f, %f, %f]!", LRTB(face->rect));
}

// The camera's zoom level nearest to the desired one, held within the allowed focal lengths.
Zoom SnapToLevel(float desired, const _QCompositionParam_& param) {
  std::optional<float> nearest;
  for (const float mm : param.portraitZoomLevelsMm) {
    const float level = mm / param.baseFocalMm;
    LOGD("zLevel is %lf, baseFocal is %lf, fmm is %lf", level, param.baseFocalMm, mm);
    if (!nearest || std::abs(level - desired) < std::abs(*nearest - desired)) nearest = level;
  }
  const float ratio = nearest.value_or(desired);
  LOGD("targetZoom is %lf desiredZoom= %lf!", ratio, desired);

  const int32_t mm = WholeMillimetres(param.baseFocalMm * ratio);
  const std::vector<float>& range = param.targetZoomMmRange;
  if (range.size() < 2) return {ratio, mm};
  const int32_t allowedMm =
      TruncateToInt(std::max(range.front(), std::min(static_cast<float>(mm), range.back())));
  return {static_cast<float>(allowedMm) / param.baseFocalMm, allowedMm};
}

// Where in the present picture the head must be, so that zooming puts it at `inCrop`.
std::optional<PointF> _CalcGuidePoint(PointF inCrop, int32_t targetZoomMm, float currentZoomMm,
                                      float compLinear) {
  if (targetZoomMm < 1 || !(currentZoomMm > 0) || !(compLinear > 0)) {
    LOGD("_CalcGuidePoint: invalid params, skip!");
    return std::nullopt;
  }
  const float compensatedMm = currentZoomMm / compLinear;
  if (compensatedMm <= 0) return std::nullopt;
  const float zoomRatio = static_cast<float>(targetZoomMm) / compensatedMm;
  if (zoomRatio <= 0) return std::nullopt;

  const PointF offset = inCrop - kImageCenter;
  const PointF guide{offset.x / zoomRatio + kImageCenter.x, offset.y / zoomRatio + kImageCenter.y};
  LOGD(
      "_CalcGuidePoint: targetZoomMm=%d, currentZoomMm=%.2f, compLinear=%.4f, zoomRatio=%.4f, "
      "guide=(%.4f, %.4f)!",
      targetZoomMm, currentZoomMm, compLinear, zoomRatio, guide.x, guide.y);
  return guide;
}

// `movement` is how much larger the subject must become by walking, where the zoom falls short.
void SetTargetZoom(Zoom target, float movement, float currentMm,
                   _QCompositionNodeResult_& proposal) {
  proposal.hasTargetZoom = true;
  proposal.targetUiZoom = target.ratio;
  proposal.targetZoomMm = static_cast<float>(target.mm);
  proposal.compensationLinear = movement;
  proposal.areaRatio = movement * movement;
  proposal.targetHeadAreaRatio = proposal.headAreaRatio * proposal.areaRatio;
  if (!proposal.hasHeadCenterInCrop) return;
  const std::optional<PointF> guide =
      _CalcGuidePoint(proposal.headCenterInCrop, target.mm, currentMm, movement);
  proposal.hasGuideHeadPoint = guide.has_value();
  proposal.guideHeadPoint = guide.value_or(PointF{});
}

// A portrait takes a zoom level and has the user walk the rest, unless that is too far. Anything
// else takes the exact zoom, or keeps no target when that is not allowed.
void ChooseZoom(float uiZoomRatio, const _QCompositionParam_& param,
                _QCompositionNodeResult_& proposal) {
  const float desired = uiZoomRatio * proposal.scaleRatio;
  const Zoom level = SnapToLevel(desired, param);
  const float movement = level.ratio > 0 ? desired / level.ratio : 1;
  proposal.portraitMode = proposal.compositionRule != kSaliencyRule &&
                          param.movementRatioRange.size() >= 2 &&
                          IsValueInRange(param.movementRatioRange, movement * movement);
  LOGD(
      "_AddZoomFields: desiredZoom=%.3f, targetZoom=%.3f(%dmm), mr=%.3f, comp=%.3f, inPortrait=%d!",
      desired, level.ratio, level.mm, movement, movement * movement, proposal.portraitMode);

  const float currentMm = uiZoomRatio * param.baseFocalMm;
  const float exactMm = currentMm * proposal.scaleRatio;
  if (proposal.portraitMode) {
    SetTargetZoom(level, movement, currentMm, proposal);
  } else if (IsInClosedRange(param.targetZoomMmRange, exactMm)) {
    SetTargetZoom({desired, WholeMillimetres(exactMm)}, 1, currentMm, proposal);
  }
}

}  // namespace

ProposalList _AddZoomFields(const PlanInput& input, ProposalList proposals) {
  LOGD("_AddZoomFields begin");
  const OptionalBox face = LargestFace(input.boxInfo);
  ProposalList kept;
  for (int index = 0; index < SizeOf(proposals); ++index) {
    LOGD("_AddZoomFields : compositionResultList_ entry");
    _QCompositionNodeResult_& proposal = proposals[index];
    proposal.hasBestROI = true;
    proposal.bestROI = proposal.compositionBox;
    SetGuidedFace(face, proposal);
    ChooseZoom(input.in.uiZoomRatio, input.param, proposal);

    if (!IsValueInRange(input.param.zoomOutValidRange, proposal.targetUiZoom)) {
      LOGD(
          "_AddZoomFields: targetUiZoom = %f out of zoomOutValidRange, mark result[%d] for "
          "removal!",
          proposal.targetUiZoom, index);
    } else if (!IsFinite(proposal)) {
      LOGD("_AddZoomFields: result[%d] is not finite, mark it for removal!", index);
    } else {
      proposal.targetPoint = kImageCenter;
      // The guide point starts at the centre of the crop, as hosts are told. A proposal that
      // nothing follows, such as a salient object's, shows it there while it is held in guidance.
      proposal.nowPoint = Center(proposal.bestROI);
      proposal.targetRadius = 1;
      LOGD("hasCompositionBox = %d, hasBestROI = %d!", proposal.hasCompositionBox,
           proposal.hasBestROI);
      kept.push_back(std::move(proposal));
    }
  }
  LOGD("_AddZoomFields end, compositionResultList_.size = %d, removed = %d!", SizeOf(kept),
       SizeOf(proposals) - SizeOf(kept));
  return kept;
}

}  // namespace tamb
