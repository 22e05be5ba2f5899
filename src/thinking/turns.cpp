// ThinkingNode's turns with the model: asking, waiting, and taking the answer.
#include <utility>

#include "platform/log.h"
#include "thinking/answers.h"
#include "thinking/prompts.h"
#include "thinking/thinking_node.h"
#include "thinking/vlm_node.h"
#include "thinking/wording.h"
#include "utils/frame_time.h"
#include "utils/random.h"

namespace tamb {

bool ThinkingNode::IsVLMReady() {
  if (!vlmNode) {
    LOGD("IsVLMReady vlmNode is nullptr!");
    return true;
  }
  if (vlmNode->GetVLMCreateInitSuccess() == kQVLMCreateThrew) {
    LOGD("IsVLMReady GetVLMCreateInitSuccess failed!");
    // From here on the node behaves as if it had been built without a model: polls read success,
    // and turns end without an answer.
    vlmNode.reset();
    return true;
  }
  // A failed turn counts as ready although the abandoned query may still occupy the model. A turn
  // begun now waits for it.
  if (!_IsModelBusy() || vlmProcessState == VLMProcessState::kFailed) return true;
  LOGD("GetVLMFinishFlag = %d not ok!", kQVLMQueryRunning);
  return false;
}

void ThinkingNode::VLMProcess(const _QVLMQueryParam_& param) {
  // Any state but idle is polled, so a finished or failed first turn is not begun again before a
  // Reset.
  if (vlmProcessState != VLMProcessState::kIdle) return _GetNowVLMProcessState(param);
  _BeginTurn(param, "VLMProcess");
  LOGD("VLMProcess success!");
}

bool ThinkingNode::VLMFollowUpTurnsProcess(const _QVLMQueryParam_& param) {
  _RestoreOwnAnswers();
  if (!param.bFollowUpVlmFired) {
    // Read before the poll, because the poll itself may send the waiting question and set `asked`.
    // The result is therefore true on that one frame only.
    const bool waiting = vlmProcessState == VLMProcessState::kRunning && !turn_.asked;
    _GetNowVLMProcessState(param);
    return waiting && turn_.asked;
  }
  if (_IsBeingAnswered(param)) {
    // The repeated firing only restarts the clock; the query that is under way goes on.
    vlmQueryStartTime = param.processTimeStamp;
  } else {
    _BeginTurn(param, "VLMFollowUpTurnsProcess");
  }
  LOGD("VLMFollowUpTurnsProcess fired VLM!");
  return true;
}

void ThinkingNode::FallbackFollowUpTurnsProcess(const _QVLMQueryParam_& param) {
  _RestoreOwnAnswers();
  // Neither the model nor the process state is touched: the text is there when the call returns.
  if (param.bFollowUpVlmFired) vlmAnswerList = {_FallbackAnswerPostProcessFollowUpTurn(param)};
}

void ThinkingNode::ReuseAnswer(const std::string& text) {
  // Only the first reuse sets the turn's own answers aside. If card B's text and then card C's are
  // shown, the second call must not store B's text as the turn's own.
  if (!ownAnswers_) ownAnswers_ = std::move(vlmAnswerList);
  vlmAnswerList.assign(1, text);
}

// Going back to the current turn's card does not begin a turn, yet must not show the other card's
// text.
void ThinkingNode::_RestoreOwnAnswers() {
  // The list set aside may be empty, when the turn is still running. Restoring that emptiness
  // matters, since the poll takes an answer only into an empty list.
  if (ownAnswers_) vlmAnswerList = std::move(*ownAnswers_);
  // An optional stays engaged after its content is moved out. Without this, the next call would
  // put the hollow list over newer answers.
  ownAnswers_.reset();
}

// The agent fires a new interaction turn on two frames in a row. Asking again would only make the
// user wait twice for the same answer.
bool ThinkingNode::_IsBeingAnswered(const _QVLMQueryParam_& param) const {
  return vlmProcessState == VLMProcessState::kRunning && turn_.asked &&
         turn_.pickedIndex == param.pickedIndex &&
         turn_.interactionTurn == param.current_interaction_turn && _IsModelBusy();
}

bool ThinkingNode::_IsModelBusy() const {
  return vlmNode && vlmNode->GetVLMFinishFlag() == kQVLMQueryRunning;
}

void ThinkingNode::_BeginTurn(const _QVLMQueryParam_& param, const char* step) {
  vlmProcessState = VLMProcessState::kRunning;
  // The poll takes a new answer only into an empty list, so leftovers would hide it.
  vlmAnswerList.clear();
  turn_ = {param.pickedIndex, param.current_interaction_turn};
  _VLMQueryProcess(param);
  // A synchronous query has ended by now, so this poll closes the turn within the same call,
  // unless the model was still busy with an older query.
  if (param.vlmRunSync) {
    LOGD("%s runSync", step);
    _GetNowVLMProcessState(param);
  }
}

// Only a busy model is asked again. After any other refusal the poll finds no answer, or a failure.
void ThinkingNode::_VLMQueryProcess(const _QVLMQueryParam_& param) {
  LOGD("ThinkingNode _VLMQueryProcess ....");
  // Set on every attempt, so waiting and answering are timed apart. With a limit of 5 seconds, a
  // question sent after 4 seconds of waiting still has 5 of its own.
  vlmQueryStartTime = param.processTimeStamp;
  // Sampled before the call. If the old query ended just after refusing this one, a later sample
  // would say "free", and the turn would end unanswered instead of trying again.
  const bool wasBusy = _IsModelBusy();
  bool started = false;
  if (vlmNode) {
    started = vlmNode->QueryVLMAsyncOrSync(param, BuildDynamicPrompt(param));
    if (!started) LOGD("_VLMQueryProcess QueryVLMAsyncOrSync failed!");
  } else {
    LOGW("vlmNode or processParam is nullptr!");
  }
  // Stays false only for a refusal by a busy model, which keeps the turn waiting. A missing handle
  // or an unusable picture counts as asked, and the next poll ends the turn.
  turn_.asked = started || !wasBusy;
}

const std::string& ThinkingNode::BuildDynamicPrompt(const _QVLMQueryParam_& param) {
  const _QThinkingParam_& config = *param.thinkingParam;
  const _QDynamicPromptParam_& prompts = config.dynamicPromptParam;
  const int32_t type = prompts.useDynamicType;
  const bool followUp = param.current_interaction_turn != 0;
  if (followUp && IsPresetCardPicked(param) && !config.kpxPrompt.empty()) {
    vlmDynamicPrompt_ = config.kpxPrompt;
    LOGD("_DynamicPromptFollowUpTurnProcess use KPXPrompt template = %s!",
         config.kpxPrompt.c_str());
  } else if (followUp) {
    LOGD("_DynamicPromptFollowUpTurnProcess template = %s!", config.secondTurnPrompt.c_str());
    vlmDynamicPrompt_ = _DynamicPromptFollowUpTurnProcess(param, _SampleKnownInfo(param, false));
  } else if (type == kParadigmPrompt) {
    LOGD("_DynamicPrompt2Process template = %s!", prompts.promptTemplate2.c_str());
    // The first turn samples afresh, also when it tries again after a wait. Follow-up turns pass
    // false and share that sample, or take the cycle's first one if there is none.
    vlmDynamicPrompt_ = _DynamicPrompt2Process(prompts, _SampleKnownInfo(param, true));
  } else if (type == kWordingPrompt) {
    vlmDynamicPrompt_ = _DynamicPrompt1Process(param);
  } else if (type == kCardPrompt) {
    vlmDynamicPrompt_ = _DynamicPrompt0Process(param);
  } else {
    LOGD("useDynamicType = %d, so do not use dynamic prompt!", type);
    // This returns the configuration's own string and leaves `vlmDynamicPrompt_` at its former
    // value.
    return config.vlmPrompt;
  }
  return vlmDynamicPrompt_;
}

const KnownInfo& ThinkingNode::_SampleKnownInfo(const _QVLMQueryParam_& param, bool force) {
  if (force || !knownInfo_) {
    knownInfo_ = SampleKnownInfo(vSystemInfoParse(param.pSystemRawInput, param.hostTimeStamp),
                                 param.thinkingParam->dynamicPromptParam);
  }
  return *knownInfo_;
}

void ThinkingNode::_GetNowVLMProcessState(const _QVLMQueryParam_& param) {
  // No model reads as success, which leads to the last branch below: the turn is done with an
  // empty list.
  const QVLMQueryStatus status = vlmNode ? vlmNode->GetVLMFinishFlag() : kQVLMQuerySuccess;
  LOGD("_GetNowVLMProcessState queryStatus = %d", status);
  if (param.current_interaction_turn != 0) {
    LOGD("_GetNowVLMProcessState follow up turn queryStatus = %d, vlmAnswerList size = %zu", status,
         vlmAnswerList.size());
  }
  if (vlmProcessState == VLMProcessState::kFailed) return;  // Even if the answer has come since.

  if (status == kQVLMQueryRunning) {
    _CheckTimeOut(param);
  } else if (status == kQVLMQueryFailed) {
    // The model's status is not cleared here, and QueryVLMAsyncOrSync refuses to start while it
    // says failed.
    vlmProcessState = VLMProcessState::kFailed;
  } else if (vlmProcessState == VLMProcessState::kRunning && !turn_.asked) {
    // The success seen here belongs to the abandoned query. The turn's own question goes out now,
    // and the state stays kRunning.
    _VLMQueryProcess(param);
  } else {
    // Later polls come through here too. A filled list is left alone, which keeps the edits made
    // through UpdateVLMAnswerList.
    if (vlmAnswerList.empty()) _VLMAnswerPostProcess(param);
    vlmProcessState = VLMProcessState::kDone;
  }
}

void ThinkingNode::_CheckTimeOut(const _QVLMQueryParam_& param) {
  const float elapsed = SecondsBetween(vlmQueryStartTime, param.processTimeStamp);
  const float limit = param.thinkingParam->runAsyncTimeoutTh;
  // Reaching the limit exactly is already a time-out. Both stamps come from frames, so nothing
  // expires while no frame is processed.
  if (elapsed < limit) return;
  if (param.current_interaction_turn != 0) {
    LOGD("follow up turn vlmOut time out interval = %f!", elapsed);
  } else {
    LOGD("vlmOut time out interval = %f, runAsyncTimeoutTh = %f!", elapsed, limit);
  }
  vlmNode->AbandonQuery();
  vlmProcessState = VLMProcessState::kFailed;
}

void ThinkingNode::_VLMAnswerPostProcess(const _QVLMQueryParam_& param) {
  if (!vlmNode) {
    LOGW("vlmNode is nullptr!");
    return;
  }
  vlmOut = vlmNode->GetVLMOutString();
  vlmFallback = false;
  if (param.current_interaction_turn != 0) return _VLMQueryFollowUpTurnPostProcess(param);

  // Answers to the other prompts are only reported, as vlmOut.
  const _QThinkingParam_& config = *param.thinkingParam;
  // The list stays empty, so each later poll of this turn reads `vlmOut` again.
  if (config.dynamicPromptParam.useDynamicType != kParadigmPrompt) return;
  if (auto parts = _VLMQueryPostProcess2(vlmOut, config)) {
    vlmAnswerList = std::move(*parts);
  } else {
    // Marks a first answer that could not be split into parts. A follow-up answer replaced for the
    // black list leaves the flag false.
    vlmFallback = true;
    vlmAnswerList.push_back(RandomEntry(config.sceneDescribe));
  }
}

void ThinkingNode::_VLMQueryFollowUpTurnPostProcess(const _QVLMQueryParam_& param) {
  const _QThinkingParam_& config = *param.thinkingParam;
  if (IsPresetCardPicked(param)) {
    PresetAnswer preset = ParsePresetAnswer(vlmOut, config);
    kpxPresetValue = std::move(preset.values);
    vlmAnswerList.push_back(std::move(preset.description));
    return;
  }
  if (MeetBlackList(vlmOut, config)) {
    LOGW("_VLMQueryFollowUpTurnPostProcess vlmOut Meet black!");
    // A greeting streamed from the refused answer must go along with it.
    vlmNode->ClearGreeting();
    vlmAnswerList.push_back(_FallbackAnswerPostProcessFollowUpTurn(param));
  } else {
    // Copied, not moved, since GetVLMOut still has to report the raw answer.
    vlmAnswerList.push_back(vlmOut);
  }
  LOGD("_VLMQueryFollowUpTurnPostProcess vlmAnswerList = %s", vlmAnswerList.front().c_str());
}

}  // namespace tamb
