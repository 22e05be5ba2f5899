#include "composition/guide_target.h"

#include <cmath>

#include "platform/log.h"
#include "utils/numeric.h"
#include "utils/random.h"

namespace tamb {
namespace {

// The guide point starts at the centre of the best box and then moves with the faces.
void PlaceTarget(const _QCompositionParam_& param, float uiZoomRatio, bool updateTarget,
                 _QCompositionNodeResult_& result) {
  const PointF face = Center(result.faceBound);
  LOGD(
      "faceX = %f, faceY = %f, faceBound(l, r, t, b) = [%f, %f, %f, %f], bestROI(l, r, t, b) = "
      "[%f, %f, %f, %f]",
      face.x, face.y, LRTB(result.faceBound), LRTB(result.bestROI));
  result.faceBoxDistence = face - Center(result.bestROI);
  if (updateTarget) {
    LOGD("updateTarget ....");
    result.targetFaceOffset = result.faceBoxDistence;
    result.targetPoint = kImageCenter;
  }
  result.nowPoint = face - result.targetFaceOffset;
  LOGD("faceBoxDistence(x, y) = [%f, %f], targetPoint(x, y) = [%f, %f], nowPoint = [%f, %f]!",
       result.faceBoxDistence.x, result.faceBoxDistence.y, result.targetPoint.x,
       result.targetPoint.y, result.nowPoint.x, result.nowPoint.y);

  const float scale = param.guidingFirst ? 1 : DivideByZoom(result.targetUiZoom, uiZoomRatio);
  const PointF way = result.targetPoint - result.nowPoint;
  SetWayToTarget({way.x * scale, way.y * scale}, result);
  LOGD(
      "srcTargetDis(x, y) = [%f, %f], angle = %f, needGuiding = %d, targetScale = %f, guidingFirst "
      "= %d!",
      result.srcTargetDis.x, result.srcTargetDis.y, result.angle, result.needGuiding, scale,
      param.guidingFirst);
}

const _QCompTkCondition_* FirstConditionFor(float measure, const _QCompTkParam_& texts) {
  for (const _QCompTkCondition_& condition : texts.tkConditions)
    if (IsValueInRange(condition.threshold, measure)) return &condition;
  return nullptr;
}

void ShowPersonText(const _QCompTkParam_& texts, _QCompositionNodeResult_& result) {
  const float placeInCrop =
      (CenterX(result.faceBound) - result.bestROI.left) / Width(result.bestROI);
  LOGD("faceXDis = %f", placeInCrop);
  const _QCompTkCondition_* condition = FirstConditionFor(placeInCrop, texts);
  if (!condition) return;
  ShowText(condition->text, result);
  PickText(condition->title, result.title);
  LOGD("Person Use condition greeting = %s, title = %s, thinkingTimeTh = %f, %d!",
       result.thinking.c_str(), result.title.c_str(), VALUE_AND_OP(result.thinkingTimeTh));
}

void ShowAndLog(const char* what, const GuidanceText& text, _QCompositionNodeResult_& result) {
  ShowText(text, result);
  LOGD("%s greeting = %s, thinkingTimeTh = %f, %d!", what, result.thinking.c_str(),
       VALUE_AND_OP(result.thinkingTimeTh));
}

void CheckLostFace(const _QCompositionParam_& param, _QCompositionNodeResult_& result) {
  result.isFaceLost = param.lostFaceTimeTh.Holds(result.lostFaceTime);
  if (result.isFaceLost) {
    ShowText(param.compositionThinkingParam.personTkParam.lostGreetings, result);
    result.nowPoint = kNoNowPoint;
  }
  LOGD("lostFaceTime = %d, nowPoint = [%f, %f], thinkingTimeTh = %f, %d!", result.lostFaceTime,
       result.nowPoint.x, result.nowPoint.y, VALUE_AND_OP(result.thinkingTimeTh));
}

void CheckReach(const _QCompositionParam_& param, _QCompositionNodeResult_& result) {
  const _QCompTkParam_& person = param.compositionThinkingParam.personTkParam;
  const bool xOK = person.xDisTh.Holds(std::abs(result.srcTargetDis.x));
  const bool yOK = person.yDisTh.Holds(std::abs(result.srcTargetDis.y));
  // A lost face keeps its old box, which may lie on the target.
  CountRun(result.guidingSuccessTime, xOK && yOK && !result.isFaceLost);
  const bool reached = param.guidingSuccessTimeTh.Holds(result.guidingSuccessTime);
  LOGD("threshold = [%f, %f], xOK = %d yOK = %d, guidingSuccessTime = %d, reached = %d!",
       person.xDisTh.value, person.yDisTh.value, xOK, yOK, result.guidingSuccessTime, reached);
  if (reached) {
    ShowAndLog("Person Use finish", param.compositionThinkingParam.finish, result);
    result.guidingState = kCompositionGuideSuccess;
    LOGD("Reached!");
  }
  result.showReachAnimation = param.showReachAnimationTh.Holds(result.guidingSuccessTime);
  LOGD("showReachAnimation = %d!", result.showReachAnimation);
}

}  // namespace

void PickText(const std::vector<std::string>& wordings, std::string& text) {
  if (wordings.empty()) LOGW("stringList is empty!");
  text = RandomEntry(wordings);
}

void ShowText(const GuidanceText& text, _QCompositionNodeResult_& result) {
  PickText(text.value, result.thinking);
  result.thinkingTimeTh = text.timeTh;
}

void SetWayToTarget(PointF way, _QCompositionNodeResult_& result) {
  constexpr float kDegreesPerRadian = 57.295776f;
  result.srcTargetDis = way;
  result.angle = std::atan2(-way.y, way.x) * kDegreesPerRadian;
}

float DivideByZoom(float value, float uiZoomRatio) {
  const float quotient = value / uiZoomRatio;
  return std::isfinite(quotient) ? quotient : value;
}

void UpdateGuideTarget(const _QCompositionParam_& param, float uiZoomRatio, TargetUpdate update,
                       _QCompositionNodeResult_& result) {
  const _QCompTkParam_& person = param.compositionThinkingParam.personTkParam;
  const _QCompTkParam_& nonPerson = param.compositionThinkingParam.nonPersonTkParam;
  if (result.needGuiding) {
    LOGD("Guiding!");
    PlaceTarget(param, uiZoomRatio, update.updateTarget, result);
    if (update.personTexts) {
      ShowPersonText(person, result);
    } else if (const auto* condition = FirstConditionFor(result.angle, nonPerson)) {
      ShowAndLog("nonPerson Use condition", condition->text, result);
    }
    CheckLostFace(param, result);
    CheckReach(param, result);
    if (result.thinking.empty()) ShowAndLog("Person Use default", person.defaultGreetings, result);
  } else {
    LOGD("Do not guiding!");
    if (result.thinking.empty())
      ShowAndLog("nonPerson Use default", nonPerson.defaultGreetings, result);
    result.targetPoint = kNoTargetPoint;
    result.nowPoint = kNoNowPoint;
  }
  LOGD("result guidingState = %s, thinking = %s", result.guidingState.c_str(),
       result.thinking.c_str());
}

}  // namespace tamb
