#include "composition/head_tracking.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "composition/detections.h"
#include "composition/guide_target.h"
#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

struct Head {
  RectF box;
  float area;
  float distance = 0;  // From the tracked head.
};

// The person detector's heads, or else the face detector's faces, which are smaller than heads.
std::vector<Head> HeadsOf(const QTambAgentInArgs& in, float faceAreaScale) {
  std::vector<Head> heads;
  const auto add = [&](const QTambRect& pixelRect, float areaScale) {
    if (const OptionalBox box = DetectedBox(in, pixelRect))
      heads.push_back({box->rect, Area(box->rect) * areaScale});
  };
  for (const QObjectInfo& object : Objects(in))
    if (IsPerson(object)) add(object.objectFaceRect, 1);
  const bool useFaces = heads.empty();
  if (useFaces)
    for (const QFaceInfo& face : Faces(in)) add(face.faceRect, faceAreaScale);
  LOGD("[rule1] candidates=%d, usingFaceFallback=%d", SizeOf(heads), useFaces);
  return heads;
}

std::optional<Head> LargestHead(const std::vector<Head>& heads) {
  std::optional<Head> largest;
  for (const Head& head : heads)
    if (!largest || head.area > largest->area) largest = head;
  if (largest) LOGD("[rule1] recapture picked head by max-area, area=%f", largest->area);
  return largest;
}

// The nearest of the heads that the tracked one can have become within a frame.
std::optional<Head> NearestHead(const std::vector<Head>& heads, const HeadTrackParam& param,
                                const _QCompositionNodeResult_& guide) {
  std::optional<Head> nearest;
  for (Head head : heads) {
    head.distance = Distance(Center(head.box), Center(guide.faceBound));
    const auto [smaller, larger] = std::minmax(head.area, guide.headAreaRatio);
    const bool plausible = head.distance <= param.headMatchDistTh &&
                           larger / std::max(smaller, 1e-9f) <= param.areaChangeRatioTh;
    if (plausible && (!nearest || head.distance < nearest->distance)) nearest = head;
  }
  return nearest;
}

// Without a match the tracked box stays, which bridges a detector's short gaps.
void MatchHead(const QTambAgentInArgs& in, const HeadTrackParam& param,
               _QCompositionNodeResult_& guide) {
  const std::vector<Head> heads = HeadsOf(in, param.faceAreaScale);
  const bool tracking = guide.hasFaceBound && guide.headAreaRatio > 0;
  const std::optional<Head> head = tracking ? NearestHead(heads, param, guide) : LargestHead(heads);
  CountRun(guide.lostFaceTime, !head);
  if (!head) {
    LOGD("[rule1] no match, lostFaceTime=%d", guide.lostFaceTime);
    return;
  }
  guide.hasFaceBound = true;
  guide.faceBound = head->box;
  guide.headAreaRatio = head->area;
  LOGD("[rule1] matched head_lrtb %f %f %f %f dist %f area %f", LRTB(head->box), head->distance,
       head->area);
}

float Tolerance(const Hysteresis& hysteresis, const SmoothedFlag& flag) {
  return flag.on ? hysteresis.trueToFalse : hysteresis.falseToTrue;
}

// The three measures move what the host draws, and answer whether this frame is within tolerance.
bool MeasurePosition(const HeadTrackParam& param, _QCompositionNodeResult_& guide) {
  const PointF head = Center(guide.faceBound);
  guide.nowPoint = head - (guide.guideHeadPoint - guide.targetPoint);
  if (!guide.hasGuideHeadPoint) return false;
  SetWayToTarget(guide.guideHeadPoint - head, guide);
  const float error = Distance(guide.guideHeadPoint, head);
  const float tolerance = Tolerance(param.pos, guide.posOK);
  const bool within = error <= tolerance;
  LOGD("[rule1] posError=%f posOK=%d kPosErrorThNow=%f angle=%f nowPoint.x=%f nowPoint.y=%f", error,
       within, tolerance, guide.angle, guide.nowPoint.x, guide.nowPoint.y);
  return within;
}

bool MeasureSize(const HeadTrackParam& param, _QCompositionNodeResult_& guide) {
  const bool known = guide.headAreaRatio > 0 && guide.targetHeadAreaRatio > 0;
  if (!known) return false;
  const float linearRatio = std::sqrt(guide.headAreaRatio / guide.targetHeadAreaRatio);
  if (!std::isfinite(linearRatio)) return false;
  guide.compensationLinear = linearRatio;
  const float error = std::abs(guide.compensationLinear - 1);
  const float tolerance = Tolerance(param.area, guide.areaOK);
  const bool within = error <= tolerance;
  LOGD(
      "[rule1] compensationLinear=%f areaError=%f areaOK=%d kAreaErrorThNow=%f headAreaRatio=%f "
      "targetHeadAreaRatio=%f",
      guide.compensationLinear, error, within, tolerance, guide.headAreaRatio,
      guide.targetHeadAreaRatio);
  return within;
}

bool MeasurePitch(const HeadTrackParam& param, float uiZoomRatio, _QCompositionNodeResult_& guide) {
  const float offset = guide.targetPitch - guide.targetPitchOut;
  guide.nowPitchOut =
      guide.nowPitch - (param.bPitchDivByZoom ? DivideByZoom(offset, uiZoomRatio) : offset);
  const float tolerance = Tolerance(param.pitch, guide.pitchOK);
  const bool within = std::abs(guide.nowPitch - guide.targetPitch) <= tolerance;
  LOGD("[rule1] pitchOK=%d kPitchErrorThNow=%f, nowPitchOut =%lf", within, tolerance,
       guide.nowPitchOut);
  return within;
}

void Smooth(bool within, const Hysteresis& hysteresis, bool firstFrame, SmoothedFlag& flag) {
  CountRun(flag.trueCount, within);
  CountRun(flag.falseCount, !within);
  if (within && (firstFrame || flag.trueCount >= hysteresis.falseToTrueCount)) flag.on = true;
  if (!within && flag.falseCount >= hysteresis.trueToFalseCount) flag.on = false;
}

void UpdateFlags(const HeadTrackParam& param, float uiZoomRatio, bool firstFrame,
                 _QCompositionNodeResult_& guide) {
  Smooth(MeasurePosition(param, guide), param.pos, firstFrame, guide.posOK);
  Smooth(MeasureSize(param, guide), param.area, firstFrame, guide.areaOK);
  LOGD(
      "[rule1] hasTargetPitch=%d, nowPitch =%lf, targetPitch = %lf,targetPitchOut = "
      "%lf,uiZoomRatio = %lf",
      guide.hasTargetPitch, guide.nowPitch, guide.targetPitch, guide.targetPitchOut, uiZoomRatio);
  if (guide.hasTargetPitch) {
    Smooth(MeasurePitch(param, uiZoomRatio, guide), param.pitch, firstFrame, guide.pitchOK);
  } else {
    guide.pitchOK.on = true;
    guide.nowPitchOut = guide.targetPitchOut;
    LOGD("hasTargetPitch is none");
  }
  LOGD("[rule1] after smooth: posOK=%d(cnt t%d/f%d) areaOK=%d(cnt t%d/f%d) pitchOK=%d(cnt t%d/f%d)",
       guide.posOK.on, guide.posOK.trueCount, guide.posOK.falseCount, guide.areaOK.on,
       guide.areaOK.trueCount, guide.areaOK.falseCount, guide.pitchOK.on, guide.pitchOK.trueCount,
       guide.pitchOK.falseCount);
}

// The next head that appears is taken up afresh.
void LoseHead(const GuidanceText& lostText, _QCompositionNodeResult_& guide) {
  ShowText(lostText, guide);
  guide.thinkingType = lostText.type;
  guide.faceBound = {};
  guide.hasFaceBound = false;
  guide.headAreaRatio = 0;
  guide.guidingSuccessTime = 0;
  guide.nowPoint = kNoNowPoint;
  guide.posOK = guide.areaOK = guide.pitchOK = {};
  LOGD("[rule1] face lost, lostFaceTime=%d, smooth state reset, tracker baseline cleared",
       guide.lostFaceTime);
}

// Null when there is no way to tell.
const GuidanceText* ByDirection(float now, float target, const GuidanceText& ifBelow,
                                const GuidanceText& ifAbove) {
  if (now < target) return &ifBelow;
  return now > target ? &ifAbove : nullptr;
}

// The user is asked for one thing at a time.
const GuidanceText* NextInstruction(const _QCompositionThinkingParam_& thinking,
                                    const _QCompositionNodeResult_& guide) {
  const _QGuidingThinkingParam_& texts = thinking.guidingThinking;
  if (!guide.pitchOK.on)
    return ByDirection(guide.nowPitch, guide.targetPitch, texts.pitchDown, texts.pitchUp);
  if (!guide.posOK.on) return &texts.posNotOK;
  if (!guide.areaOK.on)
    return ByDirection(guide.compensationLinear, 1, texts.moveCloser, texts.moveFarther);
  return &thinking.finish;
}

void ShowProgress(const _QCompositionParam_& param, _QCompositionNodeResult_& guide) {
  if (const GuidanceText* text = NextInstruction(param.compositionThinkingParam, guide)) {
    PickText(text->value, guide.thinking);
    guide.thinkingType = text->type;
  }
  guide.showPointReach = guide.posOK.on;
  guide.showRadiusReach = guide.posOK.on && guide.areaOK.on;
  guide.showPitchReach = guide.pitchOK.on;
  LOGD("[rule1] showPointReach=%d showRadiusReach=%d showPitchReach=%d", guide.showPointReach,
       guide.showRadiusReach, guide.showPitchReach);

  CountRun(guide.guidingSuccessTime, guide.posOK.on && guide.areaOK.on && guide.pitchOK.on);
  LOGD("[rule1] posOK=%d areaOK=%d pitchOK=%d guidingSuccessTime=%d", guide.posOK.on,
       guide.areaOK.on, guide.pitchOK.on, guide.guidingSuccessTime);
  if (param.guidingSuccessTimeTh.Holds(guide.guidingSuccessTime)) {
    guide.showReachAnimation = true;
    guide.guidingState = kCompositionGuideSuccess;
    LOGD("[rule1] guidance success! guidingSuccessTime=%d", guide.guidingSuccessTime);
  }
}

}  // namespace

void TrackHead(const QTambAgentInArgs& in, const _QCompositionParam_& param, bool firstFrame,
               _QCompositionNodeResult_& guide) {
  guide.nowPitch = _CalcCurrentPitch(in);
  LOGD("nowPitch is = %lf!", guide.nowPitch);
  MatchHead(in, param.headTrackParam, guide);
  UpdateFlags(param.headTrackParam, in.uiZoomRatio, firstFrame, guide);
  guide.isFaceLost = param.lostFaceTimeTh.Holds(guide.lostFaceTime);
  if (guide.isFaceLost) {
    LoseHead(param.compositionThinkingParam.guidingThinking.lostGreetings, guide);
  } else {
    ShowProgress(param, guide);
  }
}

}  // namespace tamb
