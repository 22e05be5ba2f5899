#include "flow/flow_node.h"
#include "flow/json_values.h"
#include "flow/log_pieces.h"
#include "flow/output_regions.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Tells the host which of its requests this frame answers.
int32_t ResponseCode(const QTambAgentInArgs& in) {
  enum { kReset = 1, kReRecommend = 2, kAutomatic = 4, kManual = 8, kSkipped = 16 };
  const int32_t renewal = in.autoRecommendResult ? kAutomatic
                          : in.reRecommend       ? kReRecommend
                                                 : kManual;
  return renewal + (in.resetAgent ? kReset : 0) + (in.skipAgentProcess ? kSkipped : 0);
}

}  // namespace

void FlowNode::_PrepareOutputData(const QTambAgentInArgs& in, QTambAgentOutArgs& out) {
  Json::Value root;
  root["vlmcreateReady"_key] = cycle_.vlmcreateReady;
  root["vlmRunReady"_key] = cycle_.vlmRunReady;
  root["ErrorMsg"_key] = OrEmpty(errorMsg);
  root["AgentState"_key] = NameOf(agentState);
  root["PickedIndex"_key] = picked_.index();
  root["RecommendResultNum"_key] = recommendNode ? recommendNode->recommendResultList.size() : 0;
  SetUnlessEmpty(root, "SessionId"_key, cycle_.SessionId);
  if (errorMsg) {
    root["Thinking"_key] = errorMsg;
  } else {
    _PrepareFrameData(in, root);
  }

  outputJson = Json::FastWriter().write(root);
  out.outputJsonInfo = outputJson.c_str();
  _PrepareReturnData();
}

// The order is part of the behaviour. The model's turn comes before the builders, which show the
// texts that it leaves. The builders read nothing that another writes in the same frame; what they
// take over or clear is read by later frames.
void FlowNode::_PrepareFrameData(const QTambAgentInArgs& in, Json::Value& root) {
  root["ResponseCode"_key] = ResponseCode(in);
  _PrepareExtraData(root);
  _PrepareBirdRecogData(in, root);
  _PrepareCompositionData(in, root);

  if (in.current_interaction_turn != 0) {
    _FollowUpTurnsProcess(in, false);
  } else {
    _VLMProcess(in, false);
  }
  if (thinkingNode) _PrepareThinkingData(in, root);
  _PrepareObjectRecognitionData(in, root);
  _PrepareRecommendResultsData(in, root);

  if (thinkingNode && IsChinese(systemLanguage)) {
    const std::string greeting = thinkingNode->GetGreeting();
    SetUnlessEmpty(root, "VLMGreeting"_key, greeting);
    SetUnlessEmpty(root, "SceneDescribe"_key, greeting);
  }
}

// Asks the host for the preference history on entering Recognizing, and for salient objects after
// a frame on which the composition waited for them. Clearing its flag here makes that one request.
void FlowNode::_PrepareExtraData(Json::Value& root) {
  if (_HasEntered(AgentState::kRecognizing)) {
    LOGD("_PrepareExtraData lastAgentState = %s, agentState = %s", NameOf(lastAgentState),
         NameOf(agentState));
    root["GetEchoInfo"_key] = true;
  }
  if (compositionNode->IsFrameNotProcessed()) {
    root["SODDetect"_key] = true;
    compositionNode->ClearFrameNotProcessed();
    LOGD("_PrepareExtraData bNeedSodInfo_ is true, set RET_SODDETECT and reset!");
  }
}

// Asks the host to run its detectors on regions of the preview. The cards count the requests and
// keep their places in the lists, by which the nodes find the host's answers in later frames.
void FlowNode::_PrepareCompositionData(const QTambAgentInArgs& in, Json::Value& root) {
  hasComposition = false;
  if (agentState == AgentState::kRecommending) {
    hasComposition = RequestCardRegions(recommendNode->recommendResultList,
                                        xmlNode->compositionParam.compositionAIParam,
                                        in.orientation, root["Composition"_key]);
  } else if (agentState == AgentState::kRecognizing) {
    const int32_t rule = compositionNode->GetCompositionRule();
    if (cycle_.compositionMethodReturned) return;

    Json::Value& composition = root["Composition"_key];
    RequestWholeImageComposition(composition);
    const bool person = rule == kSinglePersonRule || compositionNode->IsAIGCEligible();
    if (person || rule == kBoxConditionRule) {
      composition["CompositionMethod"_key] = person ? "2" : "1";
      cycle_.compositionMethodReturned = true;
    }
  } else {
    LOGD("agentState = %s do not run Composition, remove!", NameOf(agentState));
  }
}

void FlowNode::_PrepareReturnData() const {
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  ForEachLogPiece(outputJson, [](size_t /*start*/, const std::string& piece) {
    LOGD("_PrepareReturnData = %s", piece.c_str());
  });
}

}  // namespace tamb
