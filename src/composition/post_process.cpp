// The step that gives a recommendation cycle its compositions: planned crops where the rule has a
// planner, otherwise the best of the host's candidate boxes for each card.
#include <algorithm>

#include "composition/box_choice.h"
#include "composition/composition_node.h"
#include "composition/planners.h"
#include "composition/scene_labels.h"
#include "platform/log.h"
#include "recommend/recommend_node.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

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

}  // namespace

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
  if (const std::optional<ProposalList> planned = _PlanCrops(*pInArgs)) {
    compositionResultList_.insert(compositionResultList_.end(), planned->begin(), planned->end());
    RetireBoxConditionCards(recommendNode.recommendResultList);
  } else {
    ChooseBoxes(*pInArgs, Param(), recommendNode.recommendResultList);
  }
  return kQRetOk;
}

std::optional<ProposalList> CompositionNode::_PlanCrops(const QTambAgentInArgs& in) const {
  const PlanInput input{in, boxInfo_, Param()};
  switch (compositionRule) {
    case kSinglePersonRule:
      return _CalculateSinglePersonWithFaceROI(input, initParam_->cachedClsQuintorResult);
    case kMultiPersonRule:
      return _CalculateDoublePersonWithFaceROI(input);
    case kSaliencyRule:
      return _CalculateSaliencyROI(input);
    case kFallbackPoseRule:
      return _CalculateFallbackLikeROI(input);
    default:
      return std::nullopt;
  }
}

}  // namespace tamb
