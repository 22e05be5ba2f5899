#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "flow/flow_node.h"
#include "flow/input_check.h"
#include "flow/input_log.h"
#include "utils/frame_time.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"
#include "utils/switches.h"

namespace tamb {
namespace {

constexpr int32_t kMaxFrameCount = 100000;
constexpr int32_t kZoomInProgress = 1;

// An error frame that needs no memory.
constexpr char kAbandonedFrameJson[] =
    R"({"AgentState":"Unstable","ErrorMsg":"Out of memory","PickedIndex":-1,)"
    R"("RecommendResultNum":0,"Thinking":"Out of memory","vlmRunReady":false,)"
    R"("vlmcreateReady":false})"
    "\n";

float KeepTime(const _QStableParam_& param, AgentState state) {
  const float seconds[] = {param.unstableKeepTime, param.recognizingKeepTime,
                           param.recommendingKeepTime, param.recommendedKeepTime};
  return seconds[static_cast<int>(state)];
}

// The local time as 17 digits, down to milliseconds.
std::string FormatSessionId(int64_t microseconds) {
  const time_t seconds = microseconds / 1000000;
  tm local{};
  localtime_r(&seconds, &local);
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(microseconds % 1000000 / 1000));
  return text;
}

void CacheSystemRawInputIfNeed(const QSystemRawInput* input,
                               std::unique_ptr<const SystemRawInputCopy>& cache) {
  if (cache) {
    LOGD("_CacheSystemRawInputIfNeed: already cached, skip!");
  } else if (!input) {
    LOGD("_CacheSystemRawInputIfNeed: pSystemRawInput is nullptr, skip!");
  } else {
    cache = std::make_unique<SystemRawInputCopy>(*input);
    LogSystemRawInput("_CacheSystemRawInputIfNeed: cached!", *input);
  }
}

void CacheClsQuintorResultIfNeed(const QClsQuintorResult& result,
                                 std::unique_ptr<const ClsQuintorResultCopy>& cache) {
  if (cache) {
    LOGD("_CacheClsQuintorResultIfNeed: already cached, skip!");
  } else if (!result.clsCount || result.clsTypeNum <= 0) {
    LOGD("_CacheClsQuintorResultIfNeed: clsCount nullptr or clsTypeNum<=0, skip!");
  } else if (const int64_t total = SumOfCounts(result.clsCount, result.clsTypeNum); total == 0) {
    LOGD("_CacheClsQuintorResultIfNeed: all clsCount == 0, skip!");
  } else {
    cache = std::make_unique<ClsQuintorResultCopy>(result);
    LOGD("_CacheClsQuintorResultIfNeed: cached! clsTypeNum=%d, total=%" PRId64, result.clsTypeNum,
         total);
  }
}

}  // namespace

int32_t FlowNode::Process(const QTambAgentInArgs& in, QTambAgentOutArgs& out) {
  const std::lock_guard lock(flowMutex);
  const char* const creationError = errorMsg;
  try {
    const int32_t result = _RunFrame(in, out);
    LOGD("outputJsonInfo %s", out.outputJsonInfo);
    return result;
  } catch (...) {
    // Half a frame may have left half a list of cards, or lost a request that is made only once.
    frameAbandoned_ = true;
    errorMsg = creationError;  // This frame's own error must not fail the next.
    out.outputJsonInfo = kAbandonedFrameJson;
    throw;
  }
}

// The change of state is recorded before the output, which shows its session. The output changes
// state too (flow_node.h), and the dumps after it read its text and its region request.
int32_t FlowNode::_RunFrame(const QTambAgentInArgs& in, QTambAgentOutArgs& out) {
  _CreatePipelineNodes();
  if (frameAbandoned_ && xmlNode) _ResetAgent();
  frameAbandoned_ = false;
  picked_.Read(in.pickedRecommendResult);
  const int32_t result = errorMsg ? kQRetInvalidParam : kQRetOk;
  if (errorMsg) LOGE("[ERROR] -> %s", errorMsg);
  // A frame that fails the check is skipped, yet answers kQRetOk.
  const bool worked = !errorMsg && CheckInArgs(in);
  // The frame's work measures time on the agent's own clock, which a skipped frame leaves alone;
  // the dumps keep the host's record.
  QTambAgentInArgs frame = in;
  frame.timeStamp = worked ? frameClock_.Tick(in.timeStamp) : frameClock_.Read(in.timeStamp);
  if (worked) _Process(in, frame);
  _RecordAgentStateChange(frame);
  _PrepareOutputData(frame, out);

  serializationNode->Serialize(in, out);
  serializationNode->DumpFrame(in, hasComposition);
  errorMsg = nullptr;
  return result;
}

// `host` is the record as the host sent it, `frame` the same on the agent's clock.
void FlowNode::_Process(const QTambAgentInArgs& host, const QTambAgentInArgs& frame) {
  lastAgentState = agentState;
  // Seeded on every frame, so that a replayed preview gets the same texts.
  std::srand(static_cast<uint32_t>(host.timeStamp));
  LogInArgsInfo(host, picked_.index(), cycle_.bRunObjRecDeviceModel, cycle_.bCloudResultReady);
  ResetByProp(frame);
  TambAgentArgsSerializationNode::DumpUserData(host, xmlNode->cacheParam.userDataMaxNum);

  if (!frame.onlyProcessGuiding) {
    _CheckWhetherCanSwitchState(frame);
    _FrameProcess(frame);
  } else if (_IsGuiding(frame)) {
    GuidingComposition(frame);
  } else {
    LOGD("_OnlyGuidingProcess do not need guiding!");
  }
}

void FlowNode::ResetByProp(const QTambAgentInArgs& in) {
  const float property = GetResetIntervalProp();
  if (!(property > 1)) return;

  const float limit = std::max(property, 2.0f);
  const float interval = SecondsBetween(lastResetByPropTimeStamp, in.timeStamp);
  const bool idle = agentState == AgentState::kUnstable || agentState == AgentState::kRecommended;
  if (interval > limit && idle) {
    LOGD("interval = %f, intevalTh = %f, agentState = %s ResetByProp!", interval, limit,
         NameOf(agentState));
    _ResetAgent();
    lastResetByPropTimeStamp = in.timeStamp;
  }
}

// The dwell gate: the stability checks stay off until the state has lasted its keep time.
void FlowNode::_CheckWhetherCanSwitchState(const QTambAgentInArgs& in) {
  if (lastAgentStateChangeTimeStamp < 1) lastAgentStateChangeTimeStamp = in.timeStamp;
  const double elapsed =
      static_cast<double>(MicrosecondsBetween(lastAgentStateChangeTimeStamp, in.timeStamp)) / 1e6;
  LOGD("_CheckWhetherCanSwitchState time is %" PRId64 ", %" PRId64 ", %lf!", in.timeStamp,
       lastAgentStateChangeTimeStamp, elapsed);

  const float keepTime = KeepTime(xmlNode->stableParam, agentState);
  const bool canSwitch = keepTime < 0 || keepTime <= static_cast<float>(elapsed);
  if (canSwitch) {
    LOGD("can change state!");
  } else {
    LOGD("agentState = %s, interval = %f, timeTh = %f not valid do not change state!",
         NameOf(agentState), elapsed, keepTime);
  }
  envDetectNode->SetEnable(canSwitch);
  stableNode->SetEnable(canSwitch);
}

// The resets come first, so that this frame already belongs to the new cycle. The stable flags are
// kept only while the dwell gate is open, so the stability checks never count the frames of a keep
// time, and a reset empties them.
void FlowNode::_FrameProcess(const QTambAgentInArgs& in) {
  _ResetIfNeed(in);
  _ReRecommendProcess(in);
  _CacheHostContext(in);
  _UpdatePickedFrameCount();
  if (stableNode->IsEnabled())
    cacheNode->CacheStableInfoWithTimestamp(stableNode->CalculateMMStableFlag(in), in);

  if (_IsGuiding(in)) {
    GuidingComposition(in);
  } else {
    _AgentStateProcess(in);
  }
  _UpdateRecommendedFrameCount();
}

void FlowNode::_ResetIfNeed(const QTambAgentInArgs& in) {
  envDetectNode->Update(in);
  const bool envChange = envDetectNode->IsEnvChange();
  // Once there are cards, zooming is how the user follows them.
  const bool zooming =
      in.zoomActionType == kZoomInProgress && agentState != AgentState::kRecommended;
  if (!in.resetAgent && !envChange && !zooming) return;

  LOGD("pInArgs->resetAgent = %d, envChange = %d, zooming = %d, reset agent!", in.resetAgent,
       envChange, zooming);
  _ResetAgent();
}

void FlowNode::_ReRecommendProcess(const QTambAgentInArgs& in) {
  if (!in.reRecommend) return;
  _ResetAgent();
  cycle_.reRecommendActive = true;
  LOGD("pInArgs->reRecommend = %d, reRecommend!", in.reRecommend);
}

// The host sends each of these only now and then.
void FlowNode::_CacheHostContext(const QTambAgentInArgs& in) {
  CacheSystemRawInputIfNeed(in.pSystemRawInput, systemRawInputCache_);
  CacheClsQuintorResultIfNeed(in.clsQuintorResult, cycle_.clsQuintorResultCache_);
  if (cycle_.clsQuintorResultCache_)
    compositionNodeInitParam.cachedClsQuintorResult = &cycle_.clsQuintorResultCache_->record();
  if (in.echoHeatState) cycle_.echoHeatState_ = in.echoHeatState;
}

void FlowNode::_UpdatePickedFrameCount() {
  const Card* picked = _PickedCard();
  for (const auto& card : recommendNode->recommendResultList) {
    if (card.get() == picked) {
      IncreaseSaturated(card->pickedFrameCount, kMaxFrameCount);
    } else {
      card->pickedFrameCount = card->pickedTimes = card->guidingTimes = 0;
    }
    card->thinkingDelayReached = card->pickedFrameCount >= xmlNode->thinkingParam.delayFrameCount;
  }
}

void FlowNode::_UpdateRecommendedFrameCount() {
  for (const auto& card : recommendNode->recommendResultList) {
    if (agentState == AgentState::kRecommended) {
      IncreaseSaturated(card->resultFrameCount, kMaxFrameCount);
    } else {
      card->resultFrameCount = 0;
    }
  }
}

const FlowNode::Card* FlowNode::_PickedCard() const {
  const CardList& cards = recommendNode->recommendResultList;
  const auto index = static_cast<size_t>(picked_.index());
  return index < cards.size() ? cards[index].get() : nullptr;
}

bool FlowNode::_IsPickedMode(const char* abilityID) const {
  const Card* card = _PickedCard();
  return card && card->abilityID == abilityID;
}

bool FlowNode::_IsGuiding(const QTambAgentInArgs& in) const {
  const Card* card = _PickedCard();
  const bool algGuiding = card && card->compositionResult.needGuiding;
  const bool propGuiding = IsGuidingCompositionEnabled();
  const bool guiding = globalCompositionGuiding && propGuiding &&
                       (in.guidingComposition || algGuiding) &&
                       agentState == AgentState::kRecommended;
  LOGD(
      "propGuiding = %d, globalCompositionGuiding = %d, pInArgs->guidingComposition = %d, "
      "guiding = %d, algGuiding = %d",
      propGuiding, globalCompositionGuiding, in.guidingComposition, guiding, algGuiding);
  return guiding;
}

void FlowNode::GuidingComposition(const QTambAgentInArgs& in) {
  if (picked_.empty()) return _SetError("Composition Guiding has no pickedRecommendResult");

  bool finishReset = false;
  if (const Card* card = _PickedCard()) {
    const std::string& state = card->guidingResult.guidingState;
    finishReset = state == kCompositionGuideSuccess;
    LOGD("GuidingComposition finishReset = %d, guidingState = %s", finishReset, state.c_str());
  }
  if (stableNode->IsGuidingRest(in, finishReset)) {
    LOGD("Mobile phone moved, reset!");
    return _ResetAgent();
  }

  compositionNode->GuidingProcess(&in, picked_.index());
  bool turnBegun = false;
  if (in.current_interaction_turn != 0) {
    LOGD("run RECOMMENDED process!");
    turnBegun = _FollowUpTurnsProcess(in, true);
  }
  _NoteInteractionTurn(in, turnBegun);
}

// A frame that is skipped leaves lastAgentState alone, so right after a change it records the
// change once more.
void FlowNode::_RecordAgentStateChange(const QTambAgentInArgs& in) {
  if (agentState == lastAgentState) return;
  LOGD("lastAgentState = %s, agentState = %s, lastAgentStateChangeTimeStamp = %" PRId64
       ", now timeStamp = %" PRId64 "!",
       NameOf(lastAgentState), NameOf(agentState), lastAgentStateChangeTimeStamp, in.timeStamp);
  lastAgentStateChangeTimeStamp = in.timeStamp;

  if (agentState == AgentState::kRecommended) {
    cycle_.SessionId = FormatSessionId(NowMicroseconds());
    LOGD("Enter RECOMMENDED, SessionId = %s", cycle_.SessionId.c_str());
  }
}

}  // namespace tamb
