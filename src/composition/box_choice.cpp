/*
 * Gives each card that has a composition the best of the host's candidate boxes and turns that box
 * into a target for guidance. ChooseBoxes gathers the faces once for all cards, then ChooseBox
 * takes a card through a fixed order: check its list index, find the score to compare with, select
 * faces, score the boxes, decide the guidance, and turn down a result that is not finite. The
 * steps share the card's compositionResult, each reading what the earlier ones wrote. A card that
 * gets through has that result copied to its guidingResult.
 */
#include "composition/box_choice.h"

#include <algorithm>

#include "composition/box_scoring.h"
#include "composition/faces.h"
#include "composition/guide_target.h"
#include "platform/log.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

void AimAtBestBox(const _QCompositionParam_& param, float uiZoomRatio,
                  _QCompositionNodeResult_& result) {
  // A zoom set in the condition wins over one derived from the box.
  if (result.boxCondition->targetUiZoom > 0) {
    result.targetUiZoom = result.boxCondition->targetUiZoom;
  } else {
    LOGD("boxCondition->targetUiZoom = %f, recalculate!", result.boxCondition->targetUiZoom);
    // At this zoom the box would span the picture's width: a box 0.5 wide at a current zoom of 1
    // gives a target of 2. The width is above 0, because ScoreBoxes takes no box without extent.
    result.targetUiZoom = uiZoomRatio / Width(result.bestROI);
  }
  if (result.hasFaceBound) {
    result.needGuiding = true;
    LOGD("needGuiding!");
  } else {
    // With no face to follow, the box itself becomes the bound, and needGuiding keeps the value it
    // had.
    result.faceBound = result.bestROI;
    LOGD("result.hasFaceBound is nullptr, use bestROI!");
  }
  UpdateGuideTarget(param, uiZoomRatio, {/*updateTarget=*/true, /*personTexts=*/true}, result);
}

void GiveDefaultTitle(const _QCompTkParam_& texts, _QCompositionNodeResult_& result) {
  const int32_t type = result.boxCondition->compositionType;
  if (result.needGuiding) {
    PickText(type == kCreativeComposition ? texts.defaultCreativeTitle : texts.defaultClassicTitle,
             result.title);
  } else {
    result.title = result.boxCondition->name;
  }
  LOGD("compositionType = %d, needGuiding = %d, title update to %s!", type, result.needGuiding,
       result.title.c_str());
}

void DecideGuidance(const _QCompositionParam_& param, float uiZoomRatio,
                    _QCompositionNodeResult_& result) {
  if (result.hasBestROI) {
    AimAtBestBox(param, uiZoomRatio, result);
  } else {
    LOGD("result.hasBestROI = %d means no composition valid result!", result.hasBestROI);
    // Without a best box the target is the current zoom, so the user is asked for no change.
    result.needGuiding = false;
    result.targetUiZoom = uiZoomRatio;
  }
  LOGD("uiZoomRatio = %f, targetUiZoom = %f", uiZoomRatio, result.targetUiZoom);
  // A title that is already set is kept. This has to follow the choice above, since the default
  // title depends on needGuiding.
  if (result.title.empty()) GiveDefaultTitle(param.compositionThinkingParam.personTkParam, result);
  result.guidingState = kCompositionGuideWait;
}

void LogResult(const _QCompositionNodeResult_& result) {
  LOGD(
      "QCompositionNodeResult faceProtect = %d, needGuiding = %d, validFace.size = %d, "
      "validROI.size = %d, face center = (%f, %f), target = (%f, %f), angle = %f°",
      result.faceProtect, result.needGuiding, SizeOf(result.validFace), SizeOf(result.validROI),
      result.faceBoxDistence.x, result.faceBoxDistence.y, result.targetPoint.x,
      result.targetPoint.y, result.angle);
  LOGD(
      "QCompositionNodeResult bestROIScore = %f, faceBound[l, r, t, b] = [%f, %f, %f, %f], "
      "bestROI[l, r, t, b] = [%f, %f, %f, %f]",
      result.bestROIScore, LRTB(result.faceBound), LRTB(result.bestROI));
}

// False for a card that cannot keep its composition.
bool ChooseBox(const QTambAgentInArgs& in, const _QCompositionParam_& param, const FaceList& faces,
               CardList& cards, int32_t cardIndex) {
  _QRecommendNodeResult_& card = *cards[cardIndex];
  _QCompositionNodeResult_& result = card.compositionResult;
  result.compositionRule = kBoxConditionRule;
  LOGD(
      "###### PostProcess [%d] for abilityID = %s, aiSceneResultIndex = %d, colorStyleID = %s, "
      "aiCSResultIndex = %d, compositionIndex = %d!",
      cardIndex, card.abilityID.c_str(), card.aiSceneResultIndex, card.colorStyleID.c_str(),
      card.aiCSResultIndex, result.compositionIndex);
  LOGD("PostProcess rule = %d", result.compositionRule);
  // FindScoreBase reads boxCount at this index without a check of its own, so the range is tested
  // first.
  if (!HasCandidateList(in.compositionResult, result.compositionIndex)) {
    LOGD("compositionIndex = %d, compositionTimes = %d invalid!", result.compositionIndex,
         in.compositionResult.compositionTimes);
    return false;
  }
  const std::optional<ScoreBase> base = FindScoreBase(in.compositionResult, cards, cardIndex);
  if (!base) {
    LOGD("compositionIndex = %d invalid!", result.compositionIndex);
    return false;
  }

  // ScoreBoxes reads the condition, the face bound and the face protection from the result, so the
  // condition and the faces must be in place before it runs.
  result.boxCondition = card.compositionBoxConidtion;
  SelectFaces(faces, result);
  ScoreBoxes(in, *base, result);
  DecideGuidance(param, in.uiZoomRatio, result);
  LogResult(result);
  if (IsFinite(result)) return true;
  result = {};  // The host would be shown the best box even of a card without a composition.
  return false;
}

}  // namespace

void ChooseBoxes(const QTambAgentInArgs& in, const _QCompositionParam_& param, CardList& cards) {
  const auto hasBox = [](const auto& card) { return card->compositionResult.hasCompositionBox; };
  if (std::none_of(cards.begin(), cards.end(), hasBox)) {
    LOGD("RecommendResultList do not need PostProcess!");
    return;
  }
  if (in.compositionResult.compositionTimes < 1) return;

  const FaceList faces = GuidanceFaces(in, param);
  LOGD("recommendResultList size = %d", SizeOf(cards));
  for (int32_t i = 0; i < SizeOf(cards); ++i) {
    _QRecommendNodeResult_& card = *cards[i];
    _QCompositionNodeResult_& result = card.compositionResult;
    // ChooseBox may have reset the whole result when it fails. The card then goes on without a
    // composition, and its guidingResult stays as it was.
    if (result.hasCompositionBox && !ChooseBox(in, param, faces, cards, i)) {
      result.hasCompositionBox = false;
      continue;
    }
    LOGD("@@@@@ [%d] abilityID = %s, colorStyleID = %s %s composition!", i, card.abilityID.c_str(),
         card.colorStyleID.c_str(), result.hasCompositionBox ? "has" : "no");
    // Guidance works on its own copy. A card that had no composition to begin with passes through
    // here too.
    card.guidingResult = result;
    LOGD("hasCompositionBox = %d, hasBestROI = %d!", result.hasCompositionBox, result.hasBestROI);
  }
}

}  // namespace tamb
