// The step that gives a recommendation cycle its compositions: planned crops where the rule has a
// planner, otherwise the best of the host's candidate boxes for each card.

#include <algorithm>
#include <cmath>

#include "composition/box_scoring.h"
#include "composition/composition_node.h"
#include "composition/faces.h"
#include "composition/guide_target.h"
#include "composition/scene_labels.h"
#include "recommend/recommend_node.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

// Whether some class of the classifier's first task is sure enough for a generated image.
bool HasAIGCClass(const std::vector<ClassificationTask>& tasks,
                  const std::vector<float>& thresholds) {
  const ArrayView<float> confs = tasks.empty() ? ArrayView<float>() : tasks.front().scores;
  LOGD("PostProcess AIGC: aigcEntryClsConf size=%d, confs size=%d!", SizeOf(thresholds),
       SizeOf(confs));
  for (int i = 0; i < SizeOf(thresholds); ++i)
    LOGD("PostProcess AIGC: aigcEntryClsConf[%d]=%f", i, thresholds[i]);
  if (thresholds.empty() || confs.empty()) {
    LOGD("PostProcess AIGC: clsTaskConfs empty or aigcEntryClsConf empty, skip cls check!");
    return false;
  }
  for (int i = 0; i < SizeOf(confs); ++i) LOGD("PostProcess AIGC: confs[%d]=%f", i, confs[i]);
  for (int i = 0; i < std::min(SizeOf(confs), SizeOf(thresholds)); ++i) {
    if (confs[i] > thresholds[i]) {
      LOGD("PostProcess AIGC: cls head 0, idx=%d, conf=%f > thresh=%f, set bAIGCOnCloud=true!", i,
           confs[i], thresholds[i]);
      return true;
    }
  }
  return false;
}

// Beside planned crops, a box condition's card is not guided, and is of no use without its box.
void RetireBoxConditionCards(CardList& cards) {
  for (const auto& card : cards) {
    if (!card || !card->compositionBoxConidtion) continue;
    if (card->compositionResult.hasCompositionBox) {
      card->compositionResult.guidingState = kNoCompositionGuide;
    } else {
      card->toRemove = true;
    }
  }
  const auto unwanted = [](const auto& card) { return !card || card->toRemove; };
  cards.erase(std::remove_if(cards.begin(), cards.end(), unwanted), cards.end());
}

void AimAtBestBox(const _QCompositionParam_& param, float uiZoomRatio,
                  _QCompositionNodeResult_& result) {
  if (result.boxCondition->targetUiZoom > 0) {
    result.targetUiZoom = result.boxCondition->targetUiZoom;
  } else {
    LOGD("boxCondition->targetUiZoom = %f, recalculate!", result.boxCondition->targetUiZoom);
    result.targetUiZoom = uiZoomRatio / Width(result.bestROI);
  }
  if (result.hasFaceBound) {
    result.needGuiding = true;
    LOGD("needGuiding!");
  } else {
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
    result.needGuiding = false;
    result.targetUiZoom = uiZoomRatio;
  }
  LOGD("uiZoomRatio = %f, targetUiZoom = %f", uiZoomRatio, result.targetUiZoom);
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

}  // namespace

int32_t CompositionNode::GetCompositionRule() const {
  LOGD("composition rule is: %d", compositionRule);
  return compositionRule;
}

int32_t CompositionNode::PostProcess(const QTambAgentInArgs* pInArgs) {
  if (!_CheckInitParam() || !_CheckInArgs(pInArgs)) return kQRetInvalidParam;
  RecommendNode& recommendNode = *initParam_->recommendNode;
  if (aigcEligible) {
    const _QCompositionFactorConf_& conf = Param().compositionMODParam.compositionFactorConf;
    const auto tasks =
        _GetCompositionFactorClassification(*pInArgs, initParam_->cachedClsQuintorResult, conf);
    if (HasAIGCClass(tasks, conf.aigcEntryClsConf))
      bAIGCOnCloud = recommendNode.bRecommendAIGC_ = true;
  }

  LOGD("PostProcess rule = %d", compositionRule);
  if (_PlanCrops(*pInArgs)) {
    RetireBoxConditionCards(recommendNode.recommendResultList);
  } else {
    _ChooseBoxes(*pInArgs);
  }
  return kQRetOk;
}

void CompositionNode::_ChooseBoxes(const QTambAgentInArgs& in) {
  const CardList& cards = initParam_->recommendNode->recommendResultList;
  const auto hasBox = [](const auto& card) { return card->compositionResult.hasCompositionBox; };
  if (std::none_of(cards.begin(), cards.end(), hasBox)) {
    LOGD("RecommendResultList do not need PostProcess!");
    return;
  }
  if (in.compositionResult.compositionTimes < 1) return;

  const FaceList faces = GuidanceFaces(in, Param());
  LOGD("recommendResultList size = %d", SizeOf(cards));
  for (int32_t i = 0; i < SizeOf(cards); ++i) {
    _QRecommendNodeResult_& card = *cards[i];
    _QCompositionNodeResult_& result = card.compositionResult;
    if (result.hasCompositionBox && !_ChooseBox(in, faces, i)) {
      result.hasCompositionBox = false;
      continue;
    }
    LOGD("@@@@@ [%d] abilityID = %s, colorStyleID = %s %s composition!", i, card.abilityID.c_str(),
         card.colorStyleID.c_str(), result.hasCompositionBox ? "has" : "no");
    card.guidingResult = result;
    LOGD("hasCompositionBox = %d, hasBestROI = %d!", result.hasCompositionBox, result.hasBestROI);
  }
}

bool CompositionNode::_ChooseBox(const QTambAgentInArgs& in, const FaceList& faces,
                                 int32_t cardIndex) {
  const CardList& cards = initParam_->recommendNode->recommendResultList;
  _QRecommendNodeResult_& card = *cards[cardIndex];
  _QCompositionNodeResult_& result = card.compositionResult;
  result.compositionRule = kBoxConditionRule;
  LOGD(
      "###### PostProcess [%d] for abilityID = %s, aiSceneResultIndex = %d, colorStyleID = %s, "
      "aiCSResultIndex = %d, compositionIndex = %d!",
      cardIndex, card.abilityID.c_str(), card.aiSceneResultIndex, card.colorStyleID.c_str(),
      card.aiCSResultIndex, result.compositionIndex);
  LOGD("PostProcess rule = %d", result.compositionRule);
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

  const _QCompositionBoxConidtion_* condition = result.boxCondition = card.compositionBoxConidtion;
  std::vector<float>& areaRange =
      areaRanges_.try_emplace(condition, condition->areaRange).first->second;
  SelectFaces(faces, result);
  ScoreBoxes(in, *base, areaRange, result);
  DecideGuidance(Param(), in.uiZoomRatio, result);
  LogResult(result);
  if (std::isfinite(result.targetUiZoom)) return true;
  result = {};  // The host must never be told to zoom to no number.
  return false;
}

}  // namespace tamb
