#include "composition/rule_choice.h"

#include <cmath>

#include "composition/persons.h"
#include "platform/log.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

namespace tamb {
namespace {

// The first person's head is neither tiny nor fills the picture, and enough of the body shows.
bool _CheckSinglePersonEligible(const _QBoxInfo_& boxInfo, const _QCompositionScoreParam_& param) {
  const _QPersonBoxInfo_& person = boxInfo.personBoxInfoList.front();
  if (!person.faceBox && !(param.faceAsHeadEnabled && person.fdFace)) {
    LOGD("_CheckSinglePersonEligible: no head/face box, skip!");
    return false;
  }
  const RectF& head = Either(person.faceBox, person.fdFace)->rect;
  const float areaFactor = person.faceBox ? 1 : param.faceAsHeadAreaCoeff;

  const float headArea = areaFactor * Area(head);
  const bool portrait = boxInfo.imgW < boxInfo.imgH;
  if (!IsValueInRange(portrait ? param.headAreaPortrait : param.headAreaLandscape, headArea)) {
    LOGD("_CheckSinglePersonEligible: head area %f out of range, skip!", headArea);
    return false;
  }

  const OptionalBox& body = Either(person.bodyAFBox, person.bodyBox);
  const float headHeight = std::sqrt(areaFactor) * Height(head);
  const float heads = body && headHeight > 0 ? Height(body->rect) / headHeight : 0;
  if (headHeight > 0 && heads < param.bodyHeadRatioMin) {
    LOGD("_CheckSinglePersonEligible: bodyH/headH=%f < bodyHeadRatioMin=%f, skip!", heads,
         param.bodyHeadRatioMin);
    return false;
  }
  LOGD("_CheckSinglePersonEligible: single person, head area %f valid, bodyH/headH=%f, eligible!",
       headArea, heads);
  return true;
}

// The first person is stretched out across the picture, where no head-based crop would fit.
bool _CheckSinglePersonPoseWithMOD(const _QBoxInfo_& boxInfo,
                                   const _QCompositionScoreParam_& param) {
  LOGD("_CheckSinglePersonPoseWithMOD: imgW = %f, imgH = %f!", boxInfo.imgW, boxInfo.imgH);
  if (!boxInfo.HasImage()) return false;

  const _QPersonBoxInfo_& person = boxInfo.personBoxInfoList.front();
  const RectF& body = person.maxBox->rect;
  const float widthPx = boxInfo.imgW * Width(body);
  const float heightPx = boxInfo.imgH * Height(body);
  LOGD("_CheckSinglePersonPoseWithMOD: bWPx = %f, bHPx = %f, bWNorm = %f!", widthPx, heightPx,
       Width(body));

  const bool flat = heightPx < widthPx * param.fallbackPersonHWRatio;
  const bool wide = Width(body) > param.fallbackPersonWImgWRatio;
  const bool smallHead = Area(person.minBox->rect) <= param.fallbackHeadAreaMax;
  const bool fallback = flat && wide && smallHead;
  LOGD("_CheckSinglePersonPoseWithMOD: cond1 = %d, cond2 = %d, cond3 = %d, isFallback = %d!", flat,
       wide, smallHead, fallback);
  return fallback;
}

std::optional<CompositionRule> RuleForPersons(const _QBoxInfo_& boxInfo,
                                              const _QCompositionMODParam_& param) {
  const int count = SizeOf(boxInfo.personBoxInfoList);
  const int32_t maxCount = param.multiPersonParam.maxCount;
  LOGD("boxInfo_.personBoxInfoList.size() is %d, multiMaxCount=%d!", count, maxCount);

  if (count == 1) {
    if (!_CheckSinglePersonEligible(boxInfo, param.scoreParam)) return std::nullopt;
    if (_CheckSinglePersonPoseWithMOD(boxInfo, param.scoreParam)) {
      LOGD("_CompositionROIProcess single person is Fallback, skip single face ROI!");
      return kFallbackPoseRule;
    }
    LOGD("_CompositionROIProcess single person with face, calculate ROI!");
    return kSinglePersonRule;
  }
  if (count > maxCount) {
    LOGD("_CompositionROIProcess personNum=%d > multiMaxCount=%d, skip composition!", count,
         maxCount);
    return std::nullopt;
  }
  LOGD("_CompositionROIProcess two person with face, calculate ROI!");
  return kMultiPersonRule;
}

enum class SaliencyCheck { kValid, kInvalid, kTooLarge };

// Only its size can be wrong: no box that is empty or outside the image becomes a subject.
SaliencyCheck _CheckSaliencyBoxValid(const RectF& box, const _QSaliencyParam_& param) {
  const float area = Area(box);
  if (area > param.maxArea) {
    LOGD("_CheckSaliencyBoxValid: area=%f > maxArea=%f, skip to else!", area, param.maxArea);
    return SaliencyCheck::kTooLarge;
  }
  if (area < param.minArea) {
    LOGD("_CheckSaliencyBoxValid: area=%f < minArea=%f, invalid!", area, param.minArea);
    return SaliencyCheck::kInvalid;
  }
  LOGD("_CheckSaliencyBoxValid: salBox(l,r,t,b)=[%f,%f,%f,%f] area=%f valid!", LRTB(box), area);
  return SaliencyCheck::kValid;
}

std::optional<CompositionRule> RuleForSalientObject(const RectF& box,
                                                    const _QSaliencyParam_& param) {
  switch (_CheckSaliencyBoxValid(box, param)) {
    case SaliencyCheck::kValid:
      LOGD("_CompositionROIProcess with sod, saliency box valid, calculate ROI!");
      return kSaliencyRule;
    case SaliencyCheck::kInvalid:
      LOGD("_CompositionROIProcess with sod, saliency box invalid, skip composition!");
      return kBoxConditionRule;
    default:
      LOGD("_CompositionROIProcess with sod, saliency area too large, no valid box info!");
      return std::nullopt;
  }
}

}  // namespace

std::optional<CompositionRule> ChooseRule(const _QBoxInfo_& boxInfo, float uiZoomRatio,
                                          const _QCompositionParam_& param) {
  if (!IsValueInRange(param.zoomInValidRange, uiZoomRatio)) {
    LOGD("uiZoomRatio = %f out of composition range!", uiZoomRatio);
    return std::nullopt;
  }
  if (!boxInfo.personBoxInfoList.empty()) return RuleForPersons(boxInfo, param.compositionMODParam);
  if (boxInfo.sodBoxInfoList.empty()) return std::nullopt;
  return RuleForSalientObject(boxInfo.sodBoxInfoList.front().outterBox.rect,
                              param.compositionSODParam.saliencyParam);
}

bool IsFitForAIGC(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                  _QBoxInfo_ aigcBoxInfo) {
  _NowPersonInfoProcess(in, param, PersonMode::kAIGC, aigcBoxInfo);
  const int count = SizeOf(aigcBoxInfo.personBoxInfoList);
  LOGD("_CompositionROIProcess AIGC: after _NowPersonInfoProcess, personNum=%d!", count);

  if (!IsValueInRange(param.zoomInValidRange, in.uiZoomRatio)) {
    LOGD("_CompositionROIProcess AIGC: zoomRatio=%f not in valid range, skip!", in.uiZoomRatio);
    return false;
  }
  if (count == 0) {
    LOGD("_CompositionROIProcess AIGC: aigcBoxInfo personBoxInfoList empty, skip!");
    return false;
  }
  LOGD("_CompositionROIProcess AIGC: zoomValid, AIGCPersonNum=%d, bSupportCloudUpload=%d!", count,
       in.bSupportCloudUpload);
  if (count != 1) {
    LOGD("_CompositionROIProcess AIGC: skip AIGC cloud, AIGCPersonNum=%d, bSupportCloudUpload=%d!",
         count, in.bSupportCloudUpload);
    return false;
  }
  return _CheckSinglePersonEligible(aigcBoxInfo, param.aigcScoreParam);
}

}  // namespace tamb
