#include "flow/flow_node.h"

namespace tamb {

// Each test sees the state that the one before it left, so a frame can change state several times.
void FlowNode::_AgentStateProcess(const QTambAgentInArgs& in) {
  LOGD("[XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX] Now agentState = %s", NameOf(agentState));
  if (envDetectNode->IsEnvChange() && !_NeedSkipMoveReset(in)) {
    _ResetAgent();
    LOGD("Mobile phone env change, reset!");
  }
  if (agentState == AgentState::kUnstable && stableNode->IsRecognizing(in))
    _ChangeState(AgentState::kRecognizing);
  if (agentState == AgentState::kRecognizing && stableNode->IsKeepStabel(in))
    _ChangeState(AgentState::kUnstable);
  if (agentState != AgentState::kRecommending && stableNode->IsRest(in) &&
      !_NeedSkipMoveReset(in)) {
    _ResetAgent();
    LOGD("Mobile phone moved, reset!");
  }

  switch (agentState) {
    case AgentState::kUnstable:
      return;
    case AgentState::kRecognizing:
      return _RecognizingProcess(in);
    case AgentState::kRecommending:
      return _RecommendingProcess(in);
    case AgentState::kRecommended:
      return _RecommendedProcess(in);
  }
}

// Cards stay on screen while the phone moves, unless the host wants them renewed.
bool FlowNode::_NeedSkipMoveReset(const QTambAgentInArgs& in) const {
  if (!in.autoRecommendResult && agentState == AgentState::kRecommended && !in.reRecommend) {
    LOGD("autoRecommendResult = %d, agentState = %s, reRecommend = %d need skip!",
         in.autoRecommendResult, NameOf(agentState), in.reRecommend);
    return true;
  }
  if (in.skipAgentProcess) LOGD("skipAgentProcess = %d need skip!", in.skipAgentProcess);
  return in.skipAgentProcess;
}

// The state machine's own moves, with their log line. Resets and the entry into Recommended set the
// state directly, so whatever must happen on every change belongs in _RecordAgentStateChange.
void FlowNode::_ChangeState(AgentState next) {
  LOGD("agentState change from %s to %s", NameOf(agentState), NameOf(next));
  agentState = next;
}

// A row of gates. One that is closed ends the frame, and the next frame asks again.
void FlowNode::_RecognizingProcess(const QTambAgentInArgs& in) {
  LOGD("run RECOGNIZING process!");
  cacheNode->CacheInArgsInfo(in);
  if (!stableNode->IsRecommanding(in, cycle_.reRecommendActive)) return;

  if (_WaitForModel(in)) {
    LOGD("vlm not ok need wait!");
    return;
  }
  cycle_.vlmcreateReady = true;
  LOGD("bVlmCreateReady true!");
  _VLMProcess(in, true);
  if (!_CheckVLMQueryReady()) return;
  cycle_.vlmRunReady = true;

  _EmbeddingNodeProcess();
  if (!_CheckEmbeddingReady()) {
    LOGD("embedding not ready, wait next frame before recommending!");
    return;
  }
  if (_RecommendNodeProcess(in) == kStepCombine) _ChangeState(AgentState::kRecommending);
}

void FlowNode::_RecommendingProcess(const QTambAgentInArgs& in) {
  LOGD("run RECOMMENDING process!");
  if (recommendNode->GetProcessStep() == kStepCombine) recommendNode->CombineAndProcess(&in);
  if (!stableNode->IsRecommanded()) return;
  recommendNode->SupplementProcess(&in);

  if (cycle_.bRunObjRecDeviceModel) LOGD("bRunObjRecDeviceModel is true, wait cloud!");
  if (!(cycle_.bRunObjRecDeviceModel ? _CheckCloudAlgReady(in) : _CheckVLMQueryReady())) return;

  _QRecommendNodePostProcessParam_ postProcessParam;
  postProcessParam.vlmAnswerList = _AnswerList();
  postProcessParam.uiZoomRatio = in.uiZoomRatio;
  postProcessParam.appendWhenNoResult = true;
  recommendNode->PostProcess(&postProcessParam);
  if (thinkingNode) thinkingNode->UpdateVLMAnswerList(postProcessParam.vlmAnswerList);

  LOGD("_RecordFirstReturnTimeStamp ....");
  for (const auto& card : recommendNode->recommendResultList)
    card->firstReturnTimeStamp = in.timeStamp;
  // Not through _ChangeState: this entry's log line is the one above, never "agentState change".
  // _RecordAgentStateChange, at the end of the frame, stamps the change and begins the session.
  agentState = AgentState::kRecommended;
  cycle_.reRecommendActive = false;
  // A turn that the host has left set made the cycle's first query a follow-up.
  if (in.current_interaction_turn != 0) cycle_.answeredCard = picked_.index();
}

void FlowNode::_RecommendedProcess(const QTambAgentInArgs& in) {
  if (_IsPickedMode(kGeneratedImageMode)) {
    LOGD("AIGC composition not need to run vlm");
    return;
  }
  const bool isKPX = _IsPickedMode(kPromptPresetMode);
  bool turnBegun = false;
  if (isKPX || in.current_interaction_turn != 0) {
    LOGD("run RECOMMENDED process! current_interaction_turn = %d, isKPX = %d",
         in.current_interaction_turn, isKPX);
    turnBegun = _FollowUpTurnsProcess(in, true);
  }
  _NoteInteractionTurn(in, turnBegun);
}

// A new value of current_interaction_turn begins a new turn, on every card, unless this frame's
// follow-up has begun one already, or asked the question that a turn kept waiting: the next frame
// would then ask the model twice for one pick.
// Frames that guide the picked card run no state machine, so the guiding step notes the turn too.
void FlowNode::_NoteInteractionTurn(const QTambAgentInArgs& in, bool turnBegun) {
  if (in.current_interaction_turn == cycle_.lastInteractionTurn) return;
  cycle_.lastInteractionTurn = in.current_interaction_turn;
  if (!turnBegun) cycle_.lastPickedIdx = -1;  // So that the next follow-up call begins a turn.
}

// Waits for nothing: background work of the old cycle runs on, and its results are dropped.
void FlowNode::_ResetAgent() {
  agentState = AgentState::kUnstable;
  compositionNodeInitParam.cachedClsQuintorResult = nullptr;
  cycle_ = {};

  if (embeddingApp) embeddingApp->reset();
  cacheNode->Clear();
  modeSceneNode->Reset();
  colorStyleNode->Reset();
  spotLightNode->Reset();
  recommendNode->Reset();
  compositionNode->Reset();
  LOGD("reset compositionNode!");
  if (thinkingNode) thinkingNode->Reset();
  envDetectNode->Reset();
}

}  // namespace tamb
