#include <cinttypes>
#include <iterator>

#include "flow/flow_node.h"
#include "utils/frame_time.h"
#include "utils/switches.h"

namespace tamb {
namespace {

// What is embedded: each category (subject, atmosphere, background, light, colour, lines) with the
// part of the model's answer that speaks of it.
constexpr const char* kCategories[] = {"主体", "氛围", "背景", "光影", "色彩", "线条"};
constexpr size_t kAnswerOfCategory[] = {1, 6, 2, 3, 4, 5};
constexpr size_t kAnswersNeeded = 7;

// A label that several tags list has the id of the first. One that none lists is left out.
std::vector<int32_t> LabelIds(const std::vector<std::string>& labels, const XmlNode& config) {
  std::vector<int32_t> ids;
  for (const std::string& label : labels) {
    for (const _QEmbeddingTag_* tag :
         {&config.subjectTag, &config.backgroundTag, &config.lightShadowTag, &config.colorTag,
          &config.lineTag, &config.atmosphereTag}) {
      const auto entry = tag->labelIdMap.find(label);
      if (entry == tag->labelIdMap.end()) continue;
      ids.push_back(entry->second);
      LOGD("EmbeddingHit: %s -> id=%d", label.c_str(), entry->second);
      break;
    }
  }
  return ids;
}

}  // namespace

_QVLMQueryParam_ FlowNode::_QueryParam(const QTambAgentInArgs& in) const {
  _QVLMQueryParam_ param;
  param.thinkingParam = &xmlNode->thinkingParam;
  param.focalLengthConfig = &xmlNode->focalLengthConfig;
  param.recommendResultList = &recommendNode->recommendResultList;
  param.image = &in.image;
  param.previewCOTParam = &in.previewCOTParam;
  param.aiSceneResult = &in.aiSceneResult;
  param.pSystemRawInput =
      systemRawInputCache_ ? &systemRawInputCache_->record() : in.pSystemRawInput;
  param.processTimeStamp = in.timeStamp;
  param.hostTimeStamp = frameClock_.hostStamp();
  param.devRotation = in.orientation;
  param.uiZoomRatio = in.uiZoomRatio;
  param.bTeleconverter = in.bTeleconverter;
  param.agentState = agentState;
  param.lastAgentState = lastAgentState;
  param.pickedIndex = picked_.index();
  param.current_interaction_turn = in.current_interaction_turn;
  param.vlmRunSync = xmlNode->thinkingParam.vlmRunSync;
  param.streamGreeting = true;
  return param;
}

const std::vector<std::string>& FlowNode::_AnswerList() const {
  static const std::vector<std::string> kNoAnswers;
  return thinkingNode ? thinkingNode->GetVLMAnswerList() : kNoAnswers;
}

// While the model is busy the turn is still polled, so that a hung model times out.
bool FlowNode::_WaitForModel(const QTambAgentInArgs& in) {
  if (!thinkingNode || thinkingNode->IsVLMReady()) return false;
  thinkingNode->VLMProcess(_QueryParam(in));
  return thinkingNode->GetProcessState() == VLMProcessState::kRunning;
}

// Without `fire` only the state's texts are brought up to date.
void FlowNode::_VLMProcess(const QTambAgentInArgs& in, bool fire) {
  if (!thinkingNode) return;
  const _QVLMQueryParam_ param = _QueryParam(in);
  thinkingNode->Process(param);
  if (fire) thinkingNode->VLMProcess(param);
}

// Tells whether it began a turn (asked about a card that the last turn had not asked about), or
// asked the question of a turn that waited for the model to be free.
bool FlowNode::_FollowUpTurnsProcess(const QTambAgentInArgs& in, bool fire) {
  if (!thinkingNode) return false;
  std::vector<std::string>& answers = cycle_.cardCODCache;
  if (answers.empty()) answers.resize(recommendNode->recommendResultList.size());

  _QVLMQueryParam_ param = _QueryParam(in);
  param.streamGreeting = false;
  // Picking the preset card asks for its turn, without the host counting one.
  if (in.current_interaction_turn == 0 && _IsPickedMode(kPromptPresetMode))
    param.current_interaction_turn = 1;
  param.bFollowUpVlmFired = picked_.index() != cycle_.lastPickedIdx;
  if (!fire) {
    thinkingNode->Process(param);
    return false;
  }

  cycle_.answeredCard = picked_.index();
  const auto card = static_cast<size_t>(picked_.index());
  if (card < answers.size() && !answers[card].empty()) {
    thinkingNode->ReuseAnswer(answers[card]);
    return false;
  }

  cycle_.lastPickedIdx = picked_.index();
  if (!IsChinese(systemLanguage)) {
    thinkingNode->FallbackFollowUpTurnsProcess(param);
    return param.bFollowUpVlmFired;
  }
  LOGD("lastPickedIdx = %d, bFollowUpVlmFired = %d", cycle_.lastPickedIdx, param.bFollowUpVlmFired);
  return thinkingNode->VLMFollowUpTurnsProcess(param);
}

// A turn that failed or timed out is over too: the cycle goes on without answers.
bool FlowNode::_CheckVLMQueryReady() const {
  const bool ready = !thinkingNode || thinkingNode->GetProcessState() != VLMProcessState::kRunning;
  if (!ready) LOGD("thinkingNode is processing need wait!");
  LOGD("_CheckVLMQueryReady valid = %d!", ready);
  return ready;
}

bool FlowNode::_CheckCloudAlgReady(const QTambAgentInArgs& in) const {
  const int32_t waitTimeMs = xmlNode->cloudAlgWaitTime;
  LOGD("waitTime = %d, current time stamp = %" PRId64 ", objectRecognitimestamp = %" PRId64 "!",
       waitTimeMs, in.timeStamp, cloudWaitStart_);
  const int64_t waitedMs = MicrosecondsBetween(cloudWaitStart_, in.timeStamp) / 1000;
  const bool ready = cycle_.bCloudResultReady || waitedMs > waitTimeMs;
  if (ready) LOGD("cloud alg is done, time interval is %" PRId64 "!", waitedMs);
  LOGD("_CheckCloudAlgReady valid = %d!", ready);
  return ready;
}

void FlowNode::_EmbeddingNodeProcess() {
  if (cycle_.embeddingCycleDone) {
    LOGD("_EmbeddingNodeProcess already done this VLM cycle, skip!");
    return;
  }
  if (!embeddingInited) {
    LOGD("EmbeddingNode is nullptr or not inited, skip!");
    return;
  }
  if (embeddingApp->taskState() != EmbeddingApp::IDLE) return;
  const std::vector<std::string>& answers = _AnswerList();
  if (answers.size() < kAnswersNeeded) {
    LOGD("vlmAnswerList size = %zu < 7, skip EmbeddingNodeProcess!", answers.size());
    cycle_.embeddingCycleDone = true;  // The turn is over, so no more parts will come.
    return;
  }

  const char* queries[std::size(kCategories)];
  for (size_t i = 0; i < std::size(queries); ++i)
    queries[i] = answers[kAnswerOfCategory[i]].c_str();
  if (const int32_t result = embeddingApp->process({std::size(queries), queries, kCategories})) {
    LOGE("EmbeddingApp process dispatch failed: %d", result);
  } else {
    LOGD("_EmbeddingNodeProcess: async dispatched.");
  }
}

bool FlowNode::_CheckEmbeddingReady() {
  if (!cycle_.embeddingCycleDone && embeddingInited) {
    const EmbeddingApp::TaskState state = embeddingApp->taskState();
    if (state == EmbeddingApp::DONE) {
      cycle_.embeddingHitIds = LabelIds(embeddingApp->getResults(), *xmlNode);
      LOGD("_CheckEmbeddingReady: success, hitIds size = %zu", cycle_.embeddingHitIds.size());
    } else if (state == EmbeddingApp::FAILED) {
      LOGE("_CheckEmbeddingReady: embedding failed, continue with empty hitIds!");
    } else {
      LOGD("_CheckEmbeddingReady: state=%d, need wait!", state);
      return false;
    }
  }
  cycle_.embeddingCycleDone = true;
  return true;
}

_QAbilityNodeProcessParam_ FlowNode::_StepParam(const QTambAgentInArgs& in, bool enable) const {
  _QAbilityNodeProcessParam_ param;
  param.xmlNode = xmlNode;
  param.cacheNode = cacheNode;
  param.pInArgs = &in;
  param.abilityName = modeSceneNode->GetTopKeyId();
  param.uiZoomRatio = in.uiZoomRatio;
  param.luxIndex = in.previewCOTParam.luxIndex;
  param.enable = enable;
  if (!cycle_.embeddingHitIds.empty()) param.embeddingHitIds = &cycle_.embeddingHitIds;
  return param;
}

int32_t FlowNode::_RecommendNodeProcess(const QTambAgentInArgs& in) {
  const auto mode = _StepParam(in, in.recommendAbility && IsAbilityEnabled());
  const auto spotLight = _StepParam(in, in.recommendStyleCls && IsColorStyleEnabled());

  auto colorStyle = spotLight;
  if (!cycle_.echoHeatState_.empty()) colorStyle.echoHeatState = cycle_.echoHeatState_.c_str();
  colorStyle.cardDescribe = &xmlNode->thinkingParam.cardDescribe.colorStyleList;
  colorStyle.runEcho = xmlNode->echoParam.bRunEcho && globalRunEcho;

  const _QRecommendNodeProcessParam_ param{IsRecommendEnabled(), &mode, &colorStyle, &spotLight};
  return recommendNode->Process(&in, &param);
}

}  // namespace tamb
