// The step that guides the user to the picked card's composition, once per frame.
#include <cstdint>

#include "composition/composition_node.h"
#include "composition/faces.h"
#include "composition/guide_target.h"
#include "composition/head_tracking.h"
#include "platform/log.h"
#include "recommend/recommend_node.h"
#include "utils/frame_time.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

using Card = _QRecommendNodeResult_;

// These rules guide by the tracked head; the rest go by the face or body boxes.
bool IsAboutPersons(CompositionRule rule) {
  return rule == kSinglePersonRule || rule == kMultiPersonRule || rule == kFallbackPoseRule;
}

void LogText(const _QCompositionNodeResult_& guide) {
  LOGD("thinking = %s, thinkingTimeTh = %f, %d", guide.thinking.c_str(),
       VALUE_AND_OP(guide.thinkingTimeTh));
}

void AnnounceText(int64_t timeStamp, Card& card) {
  card.needShowGuidingThinking = true;
  card.guidingThinkingTimeStamp = timeStamp;
}

void StartGuidance(int64_t timeStamp, Card& card) {
  // Guidance works on its own copy, so the planned compositionResult stays as it was and a new
  // start begins from it again.
  card.guidingResult = card.compositionResult;
  card.guidingStartTimeStamp = timeStamp;
  card.firstGuidedFrame = true;
  AnnounceText(timeStamp, card);
  LOGD("pickedTimes = 0 copy new!");
}

// True when the user was on target as soon as the card was picked.
bool NoteArrival(int64_t timeStamp, Card& card) {
  _QCompositionNodeResult_& guide = card.guidingResult;
  if (guide.guidingState == kCompositionGuideSuccess) AnnounceText(timeStamp, card);
  // Guide has already counted this frame, so pickedTimes is 1 on the first one and a later arrival
  // does not set the flag.
  const bool atOnce = card.pickedTimes == 1 && guide.guidingSuccessTime >= 1;
  if (atOnce) guide.isFirstTimeReach = true;
  return atOnce;
}

void GuideByHead(const QTambAgentInArgs& in, const _QCompositionParam_& param, Card& card) {
  TrackHead(in, param, card.firstGuidedFrame, card.guidingResult);
  // Cleared only after TrackHead has received it, so that later frames do not count as the first.
  card.firstGuidedFrame = false;
  NoteArrival(in.timeStamp, card);
}

void GuideByBox(const QTambAgentInArgs& in, const _QCompositionParam_& param, Card& card) {
  _QCompositionNodeResult_& guide = card.guidingResult;
  // The faces come first, so that the face bound in the result is of this frame when
  // UpdateGuideTarget receives it.
  FollowFaces(GuidanceFaces(in, param), guide);
  const bool personTexts = param.personShowTimesTh.Holds(card.guidingTimes);
  LOGD("result->guidingTimes %d guidingSuccessTime %d flag %d", card.guidingTimes,
       guide.guidingSuccessTime, personTexts);
  UpdateGuideTarget(param, in.uiZoomRatio, {/*updateTarget=*/false, personTexts}, guide);
  if (!NoteArrival(in.timeStamp, card)) return;
  LOGD("guidingSuccessTime = %d, pickedTimes = %d isFirstTimeReach set to true!",
       guide.guidingSuccessTime, card.pickedTimes);
  // Comes after UpdateGuideTarget, so that the arrival text replaces any text set there.
  ShowText(param.compositionThinkingParam.personTkParam.reach, guide);
  LogText(guide);
}

// A card that leaves the user nothing to do would succeed before it has been seen, so it is held in
// guidance for a while. False during that time.
bool CheckHoldTime(const _QCompositionThinkingParam_& thinking, float seconds,
                   _QCompositionNodeResult_& guide) {
  const _QCompTkParam_& texts =
      guide.needGuiding ? thinking.personTkParam : thinking.nonPersonTkParam;
  const bool nothingToDo = !guide.needGuiding || guide.isFirstTimeReach;
  // Only cards with nothing to do wait: one that needs guiding and was not reached at once passes
  // from the first frame, whatever holdTimeTh is.
  const bool timeOK = !nothingToDo || texts.holdTimeTh.Holds(seconds);
  if (!timeOK) {
    ShowText(guide.needGuiding ? texts.reach : texts.notreach, guide);
    // For a card that needs guiding this also takes back a success of this frame, so that the next
    // one guides again instead of stopping at the reached state.
    guide.guidingState = kCompositionGuiding;
  } else if (!guide.needGuiding) {
    ShowText(texts.defaultGreetings, guide);
    guide.guidingState = kCompositionGuideSuccess;
  } else if (guide.guidingState != kCompositionGuideSuccess) {
    // A success is kept; any other state becomes guiding.
    guide.guidingState = kCompositionGuiding;
  }
  LOGD("needGuiding = %d, interval = %f, th = %f, timeOK = %d, guidingSuccessTime = %d!",
       guide.needGuiding, seconds, texts.holdTimeTh.value, timeOK, guide.guidingSuccessTime);
  LogText(guide);
  return timeOK;
}

void AnnounceChangedText(int64_t timeStamp, Card& card) {
  _QCompositionNodeResult_& guide = card.guidingResult;
  // Runs after CheckHoldTime, which may still change the text, so only the frame's final text is
  // compared. A text that stays the same over many frames does not renew its time stamp here.
  if (guide.thinking == guide.lastThinking) return;
  LOGD("lastThinking = %s, now thinking = %s not same refresh timestamp!",
       guide.lastThinking.c_str(), guide.thinking.c_str());
  guide.lastThinking = guide.thinking;
  AnnounceText(timeStamp, card);
}

void Guide(const QTambAgentInArgs& in, const _QCompositionParam_& param, CompositionRule rule,
           Card& card) {
  _QCompositionNodeResult_& guide = card.guidingResult;
  // A count of 0 marks a fresh pick, so this must precede the increase below. The reference above
  // sees the copy that StartGuidance assigns.
  if (card.pickedTimes == 0) StartGuidance(in.timeStamp, card);
  IncreaseSaturated(card.pickedTimes, INT32_MAX);
  LOGD("noewguidingState = %s!", guide.guidingState.c_str());

  if (!guide.needGuiding) {
    LOGD("abilityID = %s, colorStyleID = %s do not need guiding!", card.abilityID.c_str(),
         card.colorStyleID.c_str());
  } else if (!guide.hasBestROI) {
    LOGD("recommendResult hasBestROI = false can not guiding!");
  } else if (guide.guidingState == kCompositionGuideSuccess) {
    // A reached target is no longer followed, so it stays reached even if the user moves away.
    LOGD("Have reached, do not guiding!");
  } else if (IsAboutPersons(rule)) {
    GuideByHead(in, param, card);
  } else {
    GuideByBox(in, param, card);
  }

  const float seconds = SecondsBetween(card.guidingStartTimeStamp, in.timeStamp);
  // Held frames are left out: after 20 held frames and 5 more, pickedTimes is 25 but guidingTimes
  // is 5. GuideByBox decides by the latter whether person texts are due.
  if (CheckHoldTime(param.compositionThinkingParam, seconds, guide))
    IncreaseSaturated(card.guidingTimes, INT32_MAX);
  AnnounceChangedText(in.timeStamp, card);
  LOGD("needShowGuidingThinking = %d!", card.needShowGuidingThinking);
}

}  // namespace

int32_t CompositionNode::GuidingProcess(const QTambAgentInArgs* pInArgs, int32_t guidingIndex) {
  LOGD("guidingIndex = %d ....", guidingIndex);
  if (!_CheckInitParam()) {
    LOGW("Init param invalid!");
    return kQRetInvalidParam;
  }
  if (!_CheckInArgs(pInArgs)) {
    LOGW("InArgs param invalid!");
    return kQRetInvalidParam;
  }
  // initParam_ may be followed only once _CheckInitParam has passed.
  const CardList& cards = initParam_->recommendNode->recommendResultList;
  // An empty list rejects every index. The code differs from that of invalid parameters, so the
  // caller can tell the two apart.
  if (guidingIndex < 0 || guidingIndex >= SizeOf(cards)) {
    LOGD("guidingIndex = %d >= recommendResultList.size = %d invalid!", guidingIndex,
         SizeOf(cards));
    return kQRetFailed;
  }
  // Counters and state live in the card itself, so changing to another index continues where that
  // card left off.
  Guide(*pInArgs, Param(), compositionRule, *cards[guidingIndex]);
  return kQRetOk;
}

}  // namespace tamb
