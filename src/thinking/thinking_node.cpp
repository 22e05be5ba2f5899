// ThinkingNode's life cycle and the texts of each agent state. The turns are in turns.cpp.
#include "thinking/thinking_node.h"

#include <utility>

#include "platform/log.h"
#include "thinking/card_titles.h"
#include "thinking/greetings.h"
#include "thinking/prompts.h"
#include "thinking/vlm_node.h"
#include "utils/random.h"
#include "xml/thinking_param.h"

namespace tamb {

ThinkingNode::ThinkingNode(_QVLMCreateInitParam_ param, bool useVLM) {
  if (useVLM) {
    LOGD("ThinkingNode _CreateVLMNode ....");
    // Two steps, because the creation job keeps a pointer to the VLMNode and reads its parameters:
    // the object must be complete before the job starts. Unless creation is synchronous, the model
    // may still be loading when this constructor returns.
    vlmNode = std::make_unique<VLMNode>(std::move(param));
    vlmNode->CreateAndInitVLMAsyncOrSync();
  } else {
    LOGD("VLM closed!");
  }
  LOGD("ThinkingNode create ....");
}

ThinkingNode::~ThinkingNode() {
  vlmNode.reset();
  LOGD("ThinkingNode release ....");
}

void ThinkingNode::Reset() {
  if (vlmNode) vlmNode->Reset();
  // Idle makes the next VLMProcess begin a first turn. A query that is still running is not
  // stopped, so that turn may have to wait for it.
  vlmProcessState = VLMProcessState::kIdle;
  knownInfo_.reset();
  vlmAnswerList.clear();
  ownAnswers_.reset();
  kpxPresetValue.clear();
  thinking_.clear();
  describe_.clear();
}

void ThinkingNode::Process(const _QVLMQueryParam_& param) {
  const AgentState state = param.agentState;
  LOGD(
      "thinkingnode process now agentState = %s last agentState = %s "
      "processParam->current_interaction_turn = %d!",
      NameOf(state), NameOf(param.lastAgentState), param.current_interaction_turn);
  // Texts are written anew on a change of state, and on every call while unstable or in a
  // follow-up turn. Otherwise they stay, so that a random pick does not change from frame to
  // frame.
  if (state != param.lastAgentState || state == AgentState::kUnstable ||
      param.current_interaction_turn != 0) {
    _WriteStateTexts(param);
    return;
  }
  if (state == AgentState::kRecommended) {
    if (vlmAnswerList.empty()) {
      _PreapareImmediateGreetings(param);
    } else {
      LOGD("vlmAnswerList not empty, do not run _PreapareImmediateGreetings!");
    }
  }
  LOGD("AgentState is same, do not calculate thinking!");
}

void ThinkingNode::_WriteStateTexts(const _QVLMQueryParam_& param) {
  const _QThinkingParam_& config = *param.thinkingParam;
  switch (param.agentState) {
    case AgentState::kUnstable:
      thinking_ = RandomEntry(config.unstable);
      describe_ = config.unstableDescribe;
      break;
    case AgentState::kRecognizing:
      thinking_ = RandomEntry(config.recognizing);
      describe_ = config.recognizingDescribe;
      _SceneDescribeProcess(config);
      break;
    case AgentState::kRecommending:
      thinking_ = RandomEntry(config.recommending);
      describe_ = config.recommendingDescribe;
      _SceneDescribeProcess(config);
      break;
    case AgentState::kRecommended:
      thinking_ = kDoNotShowThinking;
      describe_.clear();
      effectiveGreetings = _PreapareEffectiveGreetings(param, !vlmAnswerList.empty());
      _PrepareCardTitle(param);
      _PreapareCOTTitle(param);
      PrepareRecommendGreetings(param, vlmAnswerList);
      break;
  }
}

// Without answers, the last cycle's description stays.
void ThinkingNode::_SceneDescribeProcess(const _QThinkingParam_& config) {
  if (vlmAnswerList.empty()) return;
  // The answer's first part is shown only for this prompt type and language 0; after a fallback,
  // that part is itself an entry of config.sceneDescribe. In the other cases the answer merely
  // triggers a configured sentence.
  if (config.dynamicPromptParam.useDynamicType == kParadigmPrompt && config.languageType == 0) {
    for (const std::string& part : vlmAnswerList) LOGD("vlmAnswerList = %s", part.c_str());
    sceneDescribe_ = vlmAnswerList.front();
  } else {
    sceneDescribe_ = RandomEntry(config.sceneDescribe);
    LOGD("use fallback sceneDescribe = %s", sceneDescribe_.c_str());
  }
  // Either source may yield an empty string, and the default name then takes its place.
  if (sceneDescribe_.empty()) sceneDescribe_ = config.sceneDescribeTag.nameDefault;
  LOGD("sceneDescribe_ = %s!", sceneDescribe_.c_str());
}

std::string ThinkingNode::GetVLMAnswer(int32_t index) const {
  // A follow-up turn leaves a single part, so index 1, valid after a full first answer, then gives
  // the empty string.
  if (index >= 0 && static_cast<size_t>(index) < vlmAnswerList.size()) return vlmAnswerList[index];
  if (vlmAnswerList.empty()) {
    LOGW("vlmAnswerList is empty!");
  } else {
    LOGD("index = %d, vlmAnswerList.size = %zu invalid!", index, vlmAnswerList.size());
  }
  return {};
}

void ThinkingNode::UpdateVLMAnswerList(const std::vector<std::string>& answers) {
  // The size tells a late edit from a current one: eight parts that come back after a follow-up
  // turn has left one must not replace it.
  if (answers.size() == vlmAnswerList.size()) vlmAnswerList = answers;
}

std::string ThinkingNode::GetGreeting() const { return vlmNode ? vlmNode->GetGreeting() : ""; }

}  // namespace tamb
