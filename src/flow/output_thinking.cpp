#include <algorithm>

#include "flow/flow_node.h"
#include "flow/json_values.h"
#include "utils/frame_time.h"
#include "utils/random.h"
#include "utils/text.h"

namespace tamb {
namespace {

constexpr char kBirdMode[] = "tool_13";

// The first card's effect may already show in the preview; its texts then wait a configured while.
bool NeedReturnThinking(const _QRecommendNodeResult_& first, const _QThinkingDelayParam_& delay,
                        int64_t now) {
  if (!first.effective) return true;

  const float interval = SecondsBetween(first.firstReturnTimeStamp, now);
  bool returnThinking = true;
  for (size_t i = 0; i < delay.abilityCS.size(); ++i) {
    if (delay.abilityCS[i] != first.abilityID && delay.abilityCS[i] != first.colorStyleID) continue;
    if (i < delay.delayTime.size() && delay.delayTime[i] > 0) {
      returnThinking = interval >= delay.delayTime[i];
    } else if (i < delay.delayCount.size()) {
      returnThinking = first.resultFrameCount >= delay.delayCount[i];
    }
  }
  LOGD(
      "abilityID = %s, colorStyleID = %s, resultFrameCount = %d, interval = %f, returnThinking = "
      "%d!",
      first.abilityID.c_str(), first.colorStyleID.c_str(), first.resultFrameCount, interval,
      returnThinking);
  return returnThinking;
}

std::string BirdCardTitle(const std::vector<_QThinkingBase_>& modes) {
  for (const _QThinkingBase_& mode : modes) {
    if (mode.keyID == kBirdMode && mode.tUse == 1)
      return mode.isStar || mode.cardTitle.empty() ? mode.name : mode.cardTitle;
  }
  return "";
}

// The model knows nothing of the bird, so its card gets a configured text.
std::string BirdCardText(const _QThinkingParam_& config) {
  std::string fallback = RandomEntry(config.birdRecogFallbacks);
  std::string heading = BirdCardTitle(config.immediate.abilityList);
  if (heading.empty()) {
    LOGW("BirdRecog fallback tool_13 not in Immediate ability list, use plain fallback");
    return fallback;
  }
  const std::string prefix = RandomEntry(config.immediate.prefix.valueList);
  if (config.commonInfo.immediatePrefixFrist == 1) {
    heading.insert(0, prefix);
  } else if (!prefix.empty()) {
    heading += config.lineSep + prefix;
  }
  return heading + config.commonInfo.immediateConnector + fallback;
}

}  // namespace

void FlowNode::_PrepareThinkingData(const QTambAgentInArgs& in, Json::Value& root) {
  if (agentState == AgentState::kRecommending) {
    root["SceneDescribe"_key] = JsonText(thinkingNode->GetSceneDescribe());
    return;
  }
  if (agentState != AgentState::kRecommended)
    return SetUnlessEmpty(root, "SceneDescribe"_key, thinkingNode->GetDescribe());

  LOGD("_PrepareThinkingData %d!", picked_.index());
  const CardList& cards = recommendNode->recommendResultList;
  if (cards.empty()) return _PrepareNoResultThinkingData(root);

  LOGD("hitSceneTypeIndices size = %zu", colorStyleNode->GetHitSceneTypeIndices().size());
  root["AIScene"_key] = JsonArray(colorStyleNode->GetHitSceneTypeIndices());
  if (!NeedReturnThinking(*cards.front(), xmlNode->thinkingParam.thinkingDelayParam, in.timeStamp))
    return;

  const std::string answer = thinkingNode->GetVLMAnswer(0);
  LOGD("_PrepareThinkingData thinkingData %s!", answer.c_str());
  root["SceneDescribe"_key] = JsonText(thinkingNode->GetSceneDescribe());
  if (in.current_interaction_turn != 0) {
    root["Thinking"_key]["CardCOD"_key] = JsonText(_ChooseCardCOD(answer));
    root["Thinking"_key]["CardID"_key] = picked_.index();
  }
  if (_IsGuiding(in)) _PrepareGuidingThinkingData(root);
}

// The picked card's text. It is kept, so that picking the card again asks the model nothing.
std::string FlowNode::_ChooseCardCOD(const std::string& answer) {
  if (cycle_.bRunObjRecDeviceModel && _IsPickedMode(kBirdMode)) {
    if (!xmlNode->thinkingParam.birdRecogFallbacks.empty()) {
      if (cycle_.birdCardCOD.empty()) {
        cycle_.birdCardCOD = BirdCardText(xmlNode->thinkingParam);
        LOGD("BirdRecog fallback pick new tool_13 CardCOD = %s", cycle_.birdCardCOD.c_str());
      }
      return cycle_.birdCardCOD;
    }
    LOGW(
        "bRunObjRecDeviceModel=true tool_13 picked but birdRecogFallbacks empty, skip CardCOD "
        "override!");
  }

  const bool generated = _IsPickedMode(kGeneratedImageMode);
  const auto card = static_cast<size_t>(picked_.index());
  std::string* kept = card < cycle_.cardCODCache.size() ? &cycle_.cardCODCache[card] : nullptr;
  // A refused or guidance-only frame may bring a new pick, yet begins no turn for it.
  if (!generated && cycle_.answeredCard != picked_.index()) return kept ? *kept : "";

  const std::string& text = generated ? xmlNode->compositionParam.aigcGreetings : answer;
  if (kept && !text.empty()) *kept = text;
  return text;
}

void FlowNode::_PrepareGuidingThinkingData(Json::Value& root) const {
  const Card* card = _PickedCard();
  if (!card) {
    LOGD("pickedIndex invalid return %s!", kDoNotShowThinking);
  } else if (!card->needShowGuidingThinking) {
    LOGD("pickedIndex = %d do not need return thinking return %s!", picked_.index(),
         kDoNotShowThinking);
  } else if (!card->guidingResult.thinking.empty()) {
    root["GuidingThinking"_key] = JsonText(card->guidingResult.thinking);
    root["GuidingThinkingType"_key] = card->guidingResult.thinkingType;
  }
}

void FlowNode::_PrepareNoResultThinkingData(Json::Value& root) const {
  const _QThinkingParam_& config = xmlNode->thinkingParam;
  std::string text = thinkingNode->GetVLMAnswer(0);
  if (!text.empty()) text += config.lineBreak;
  text += thinkingNode->GetEffectiveGreetings();
  root["Thinking"_key] = JsonText(EnsureEndSymbol(text, config.vlmEndFlag, config.sentenceEnd));
  if (!config.noRecommend.empty())
    root["NoRecommendResultGreeting"_key] = JsonText(RandomEntry(config.noRecommend));
  LOGW("recommendResultList empty!");
}

}  // namespace tamb
