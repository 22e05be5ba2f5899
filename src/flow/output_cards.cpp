#include <algorithm>
#include <cmath>

#include "flow/flow_node.h"
#include "flow/json_values.h"

namespace tamb {
namespace {

using Card = _QRecommendNodeResult_;

// The mode, colour style and spot light, with their texts and settings.
Json::Value CardObject(const Card& card) {
  Json::Value object;
  const _QBaseInfo_* mode = card.abilityInfo.get();
  object["RecommendAbility"_key] = JsonText(mode ? mode->outID : card.abilityID);
  object["AgnetAbility"_key] = JsonText(card.abilityID);  // Hosts read it under this spelling.
  object["Effective"_key] = card.effective;
  object["Title"_key] = JsonText(card.title);
  object["CardDescribe"_key] = JsonArray(card.cardDescribe);
  SetUnlessEmpty(object, "RecommendColorStyle"_key, card.colorStyleID);
  SetUnlessEmpty(object, "BokehDegree"_key, card.bokehDegree);
  SetUnlessEmpty(object, "FlashState"_key, card.flashState);
  if (card.spotLightInfo) SetUnlessEmpty(object, "SpotLight"_key, card.spotLightInfo->name);
  if (mode && !mode->csStyle.empty()) object["csStyle"_key] = JsonText(mode->csStyle.front());
  if (mode && !mode->mode.empty()) object["Mode"_key] = JsonText(mode->mode.front());
  return object;
}

void PrepareBoxData(const RectF& box, Json::Value& advice) {
  LOGD("return box(l, r, t, b) -> [%f, %f, %f, %f]!", box.left, box.right, box.top, box.bottom);
  AppendBoxTexts(box, advice["Box"_key]);
}

// The part of the current view that the target zoom keeps; all of it when zooming out.
RectF ZoomBox(float targetUiZoom, float uiZoomRatio) {
  const float scale = std::max(1.0f, targetUiZoom / uiZoomRatio);
  const float margin = (1 - 1 / scale) / 2;
  return {margin, margin, 1 - margin, 1 - margin};
}

void PrepareGuideData(const _QCompositionNodeResult_& view, Json::Value& advice) {
  const auto setPoint = [&](Json::StaticString key, PointF point) {
    for (const float coordinate : {point.x, point.y}) advice[key].append(JsonDecimal(coordinate));
  };
  setPoint("TargetPoint"_key, view.targetPoint);
  setPoint("NowPoint"_key, view.nowPoint);
  advice["TargetPitch"_key] = JsonDecimal(view.targetPitchOut);
  advice["NowPitch"_key] = JsonDecimal(view.nowPitchOut);
  advice["TargetRadius"_key] = JsonDecimal(view.targetRadius);
  advice["NowRadius"_key] = JsonDecimal(view.compensationLinear);
  advice["ShowReachAnimation"_key] = view.showReachAnimation;
  advice["ShowPointReach"_key] = view.showPointReach;
  advice["ShowPitchReach"_key] = view.showPitchReach;
  advice["ShowRadiusReach"_key] = view.showRadiusReach;
}

// How to frame the card's picture; null when there is nothing to say.
Json::Value CompositionAdvice(const Card& card, const _QCompositionNodeResult_& view, int32_t index,
                              bool picked, float uiZoomRatio) {
  Json::Value advice;
  if (card.targetUiZoom > 0) advice["TargetUiZoomRatio"_key] = JsonDecimal(card.targetUiZoom);
  if (view.hasBestROI) {
    PrepareBoxData(view.bestROI, advice);
    if (picked && view.guidingState == kCompositionGuiding) PrepareGuideData(view, advice);
  } else {
    if (std::abs(card.targetUiZoom - uiZoomRatio) > 0.01)
      PrepareBoxData(ZoomBox(card.targetUiZoom, uiZoomRatio), advice);
    LOGD("Index %d hasBestROI is false!", index);
  }
  return advice;
}

void PreparePresetData(const std::vector<float>& preset, Json::Value& object) {
  if (preset.empty()) return;
  LOGD("_PrepareUnEffectiveResult KPX kpxPresetValue size = %zu", preset.size());
  object["KPXParams"_key] = JsonArray(preset);
}

}  // namespace

// The event tracking is filled on entering Recommended, and kept for the cycle.
void FlowNode::_PrepareRecommendResultsData(const QTambAgentInArgs& in, Json::Value& root) {
  if (agentState != AgentState::kRecommended) {
    LOGD("agentState = %s, returnRecommendResult = %d", NameOf(agentState), true);
    return;
  }
  LOGD("_PrepareRecommendResultsData ....");
  root["RecommendResults"_key] = _PrepareUnEffectiveResult(in);
  if (_HasEntered(AgentState::kRecommended)) {
    _UpdateEventTracking(in);
    root["EventTracking"_key] = cycle_.eventTracking;
  }
}

Json::Value FlowNode::_PrepareUnEffectiveResult(const QTambAgentInArgs& in) const {
  const bool guiding = _IsGuiding(in);
  Json::Value results(Json::arrayValue);
  for (const auto& card : recommendNode->recommendResultList) {
    const auto index = static_cast<int32_t>(results.size());
    LOGD("Prepare for index = %d, resultIndex = %d!", index, card->resultIndex);
    Json::Value& object = results.append(CardObject(*card));
    object["Index"_key] = index;
    if (!card->colorStyleID.empty() && colorStyleNode->IsFromEcho(card->colorStyleID)) {
      LOGD("FromEcho hit: index=%d colorStyleID=%s", index, card->colorStyleID.c_str());
      object["FromEcho"_key] = true;
    }

    // During guidance every card shows its guidance copy: the picked card's follows the user, the
    // others hold their plan.
    const _QCompositionNodeResult_& view = guiding ? card->guidingResult : card->compositionResult;
    if (guiding) LOGD("Using guidingResult, guidingState = %s!", view.guidingState.c_str());
    LOGD("Guiding guidingState = %s, pickedIndex = %d, k = %d!", view.guidingState.c_str(),
         picked_.index(), index);
    // Hosts read "NeedGuiding" as whether the card has a crop; "AlgNeedGuiding" says it guides.
    object["AlgNeedGuiding"_key] = view.needGuiding;
    object["ShowCompositionImg"_key] = view.needGuiding;
    object["NeedGuiding"_key] = view.hasBestROI;
    Json::Value advice =
        CompositionAdvice(*card, view, index, index == picked_.index(), in.uiZoomRatio);
    if (!advice.isNull()) object["RecommendComposition"_key] = std::move(advice);

    if (thinkingNode && card->abilityID == kPromptPresetMode)
      PreparePresetData(thinkingNode->GetKpxPresetValue(), object);
  }
  return results;
}

}  // namespace tamb
