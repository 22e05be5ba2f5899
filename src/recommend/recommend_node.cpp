#include "recommend/recommend_node.h"

#include "ability/color_style_node.h"
#include "ability/mode_scene_node.h"
#include "ability/spot_light_node.h"
#include "composition/composition_node.h"
#include "recommend/combination.h"
#include "recommend/fallback_cards.h"
#include "recommend/item_filters.h"
#include "recommend/supplements.h"
#include "recommend/word_lists.h"
#include "xml/xml_node.h"

namespace tamb {
namespace {

// The word lists are matched against the last of the model's four answers.
constexpr size_t kJudgedAnswer = 3;

bool IsGiven(bool given, const char* what) {
  if (!given) LOGW("RecommendNode %s is nullptr!", what);
  return given;
}

const ProposalList& ProposalsOf(const _QRecommendNodeCreateParam_& nodes) {
  static const ProposalList kNone;
  return nodes.compositionNode ? nodes.compositionNode->GetCompositionResultList() : kNone;
}

// For when the first card is no longer the one that the model was told of. Only its four-part
// answers are touched.
void BlankFirstCardAnswers(std::vector<std::string>& answers, const XmlNode& config) {
  if (answers.size() != 4) return;
  answers[1].clear();
  if (config.thinkingParam.dynamicPromptParam.useDynamicType == 1) answers[2].clear();
}

}  // namespace

RecommendNode::RecommendNode(const _QRecommendNodeCreateParam_* param)
    : TambAgentAbstractNode("RecommendNode"), param_(param) {
  if (CheckParam()) {
    const XmlNode& config = *param_->xmlNode;
    abilityMap = MapByKey(config.abilityRecommednParam.infoList);
    colorStyleMap = MapByKey(config.colorStyleRecommendParam.infoList);
    spotLightMap = MapByKey(config.spotLightRecommendParam.infoList);
  }
  LOGD("RecommendNode create ....");
}

RecommendNode::~RecommendNode() { LOGD("RecommendNode release ...."); }

void RecommendNode::Reset() {
  processStep = kStepComposition;
  recommendResultList.clear();
  bBirdDetected_ = false;
  bRecommendAIGC_ = false;
}

bool RecommendNode::CheckParam() const {
  return IsGiven(param_, "param_") &&
         IsGiven(param_->modeSceneNode.get(), "param_->modeSceneNode") &&
         IsGiven(param_->colorStyleNode.get(), "param_->colorStyleNode") &&
         IsGiven(param_->spotLightNode.get(), "param_->spotLightNode") &&
         IsGiven(param_->xmlNode.get(), "param_->xmlNode");
}

bool RecommendNode::CheckProcessParam(const _QRecommendNodeProcessParam_* processParam) {
  const bool complete =
      IsGiven(processParam, "processParam") &&
      IsGiven(processParam->modeSceneNodeProcessParam, "modeSceneNodeProcessParam") &&
      IsGiven(processParam->colorStyleNodeProcessParam, "colorStyleNodeProcessParam") &&
      IsGiven(processParam->spotLightNodeProcessParam, "spotLightNodeProcessParam");
  if (complete && !processParam->recommend) LOGW("RecommendNode recommend is false!");
  return complete && processParam->recommend;
}

int32_t RecommendNode::Process(const QTambAgentInArgs* pInArgs,
                               const _QRecommendNodeProcessParam_* processParam) {
  if (processStep == kStepCombine || processStep == kStepCardsBuilt)
    LOGD("recommendResultList has been calculated!");
  else if (CheckParam() && CheckProcessParam(processParam))
    processStep = _RunStep(pInArgs, *processParam);
  else
    processStep = kStepCombine;
  return processStep;
}

int32_t RecommendNode::_RunStep(const QTambAgentInArgs* pInArgs,
                                const _QRecommendNodeProcessParam_& param) {
  switch (processStep) {
    case kStepComposition:
      return _RunComposition(pInArgs) ? kStepColorStyle : kStepComposition;
    case kStepColorStyle:
      param_->colorStyleNode->Process(param.colorStyleNodeProcessParam);
      return kStepSpotLight;
    case kStepSpotLight:
      param_->spotLightNode->Process(param.spotLightNodeProcessParam);
      return kStepMode;
    case kStepMode:
      if (param_->compositionNode) param_->compositionNode->PostProcess(pInArgs);
      param_->modeSceneNode->Process(param.modeSceneNodeProcessParam);
      return kStepItemsDone;
    default:
      return kStepCombine;
  }
}

// False while the composition waits for a frame with a salient-object result.
bool RecommendNode::_RunComposition(const QTambAgentInArgs* pInArgs) {
  if (!param_->compositionNode) {
    LOGW("RecommendNode compositionNode is nullptr, skip composition!");
    return true;
  }
  if (pInArgs->bTeleconverter) {
    LOGW("composition cannot support teleconverter!");
    return true;
  }
  param_->compositionNode->Process(pInArgs);
  LOGD("RecommendNode call CompositionNode Process done!");
  return !param_->compositionNode->IsFrameNotProcessed();
}

int32_t RecommendNode::CombineAndProcess(const QTambAgentInArgs* pInArgs) {
  if (processStep == kStepCardsBuilt || !CheckParam()) return kQRetOk;

  const ShootingContext context{pInArgs->bTeleconverter, pInArgs->bLivePhoto, bBirdDetected_,
                                bRecommendAIGC_};
  recommendResultList = CombineCards(
      {_FilterAbilityList(param_->modeSceneNode->GetRecommendAbilityList(), context,
                          param_->xmlNode->groupCountList),
       _FilterColorStyleList(param_->colorStyleNode->GetRecommendColorStyleList(), context),
       _FilterSpotLightList(param_->spotLightNode->GetRecommendSpotLightList(), context),
       ProposalsOf(*param_)},
      *pInArgs);
  processStep = kStepCardsBuilt;
  return kQRetOk;
}

int32_t RecommendNode::SupplementProcess(const QTambAgentInArgs* pInArgs) {
  LOGD("SupplementProcess process");
  if (!CheckParam()) return kQRetOk;
  const XmlNode& config = *param_->xmlNode;
  CardList& cards = recommendResultList;

  if (overrideNode_.IsForceCardEnabled() && overrideNode_.HasForceCard())
    overrideNode_.ApplyOverride(cards, abilityMap, colorStyleMap, spotLightMap);
  _CalculateResultTargetUiZoomRation(cards, ProposalsOf(*param_), *pInArgs);
  AppendPortraitSpotLights(cards, param_->spotLightNode->GetRecommendSpotLightList());
  RemoveDuplicateCards(cards);
  RemoveEmptyDefaultCards(cards);
  _MakeSureRecommendListSizeValid(cards, config.thinkingParam.maxRecommendNum);
  OrderCards(cards, config.cacheParam.firstCardUse);
  _LogRecommendResultList(cards);
  return kQRetOk;
}

int32_t RecommendNode::PostProcess(_QRecommendNodePostProcessParam_* postProcessParam) {
  if (!CheckParam()) return kQRetOk;
  if (!postProcessParam) {
    LOGE("postProcessParam is nullptr!");
    return kQRetOk;
  }
  const XmlNode& config = *param_->xmlNode;
  const _QAbilityCSPostProcessParam_& rules = config.abilityCSPostProcessParam;
  std::vector<std::string>& answers = postProcessParam->vlmAnswerList;
  CardList& cards = recommendResultList;

  if (rules.useBlackWhite != 0) {
    NumberCards(cards);
    const bool answered = answers.size() > kJudgedAnswer && !answers[kJudgedAnswer].empty();
    if (answered && MarkByBlackWhiteLists(cards, rules.blackWhiteParamList, answers[kJudgedAnswer]))
      BlankFirstCardAnswers(answers, config);
    EraseMarkedCards(cards);
  }

  const _QCSAppendParam_& fallback = rules.csAppendParam;
  if (cards.empty() && postProcessParam->appendWhenNoResult && fallback.addCSWhenNoResult != 0 &&
      !fallback.noResultCSNums.empty()) {
    cards = DrawFallbackCards(fallback, abilityMap, colorStyleMap, postProcessParam->uiZoomRatio);
    BlankFirstCardAnswers(answers, config);
  }
  return kQRetOk;
}

}  // namespace tamb
