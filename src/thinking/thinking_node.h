// The agent's front to the vision-language model, and the writer of every text that it shows.
//
// Turns. A cycle runs from one Reset to the next. It has a first turn, about the scene, and then a
// follow-up turn for each card that the user asks about. The caller drives a turn by calling
// VLMProcess or VLMFollowUpTurnsProcess on every frame, whatever IsVLMReady says; the turn is over
// when GetProcessState is no longer kRunning. Neither call waits, unless the configuration asks for
// synchronous queries.
//
// Time-out. While the model is busy with an abandoned query, the turn waits, and its own query
// starts on the first frame that finds the model free. The wait, and then the query, may each take
// `time_out` seconds of frame time before the turn fails. A model call cannot be cancelled, but
// what it says after a time-out, a Reset or the start of another turn reaches nobody. A turn does
// not wait for a model that has no handle yet: it ends as if the answer had been empty.
//
// The picture. The node copies the host's picture itself, on the frame whose query is the cycle's
// first to start; follow-up turns ask about that same copy. The buffer is reused, and is never
// written while a query runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/abstract_node.h"
#include "thinking/known_info.h"
#include "thinking/params.h"

namespace tamb {

class VLMNode;

enum class VLMProcessState { kIdle = 0, kDone = 1, kFailed = 2, kRunning = 3 };

class ThinkingNode : public TambAgentAbstractNode {
 public:
  // With `useVLM`, starts creating the model. Without, every turn ends with no answer.
  ThinkingNode(_QVLMCreateInitParam_ param, bool useVLM);

  // Waits for a model call that is still running.
  ~ThinkingNode() override;

  // Ends the cycle: abandons its turn and drops its answers and its greeting.
  void Reset();

  // Writes the texts of the agent's state and, in kRecommended, those of the cards. Call it before
  // the frame's turn.
  void Process(const _QVLMQueryParam_& param);

  // False while a query runs, until the current turn has timed out. Lets go of a model whose
  // creation threw.
  bool IsVLMReady();

  // Begins the cycle's first turn, or carries it on.
  void VLMProcess(const _QVLMQueryParam_& param);

  // Begins a follow-up turn when bFollowUpVlmFired is set, else carries on the current one. Tells
  // whether the turn was begun, or a question of it that waited for the model went out.
  bool VLMFollowUpTurnsProcess(const _QVLMQueryParam_& param);

  // The same from configured texts, for the languages that the model does not speak.
  void FallbackFollowUpTurnsProcess(const _QVLMQueryParam_& param);

  // Shows the kept answer of an earlier turn in place of the current turn's, until the next
  // follow-up call.
  void ReuseAnswer(const std::string& text);

  // Takes back the answers as the recommendation edited them; a list of another size is ignored.
  void UpdateVLMAnswerList(const std::vector<std::string>& answers);

  VLMProcessState GetProcessState() const { return vlmProcessState; }

  // Eight parts after a well-formed first answer, one after a fallback or a follow-up turn.
  const std::vector<std::string>& GetVLMAnswerList() const { return vlmAnswerList; }

  // Empty for a part that is not there.
  std::string GetVLMAnswer(int32_t index) const;

  // The first line of the first answer, as soon as it has streamed in; empty without a model.
  std::string GetGreeting() const;

  const std::string& GetThinking() const { return thinking_; }
  const std::string& GetDescribe() const { return describe_; }
  const std::string& GetSceneDescribe() const { return sceneDescribe_; }
  const std::string& GetEffectiveGreetings() const { return effectiveGreetings; }
  const std::vector<float>& GetKpxPresetValue() const { return kpxPresetValue; }

  // For the event tracking: the last prompt and answer, which outlive a Reset.
  const std::string& GetDynamicPrompt() const { return vlmDynamicPrompt_; }
  const std::string& GetVLMOut() const { return vlmOut; }
  bool IsVLMFallback() const { return vlmFallback; }

 private:
  struct Turn {
    int32_t pickedIndex = -1;
    int32_t interactionTurn = 0;
    bool asked = false;  // False while it waits for the model to be free.
  };

  // turns.cpp
  bool _IsModelBusy() const;
  bool _IsBeingAnswered(const _QVLMQueryParam_& param) const;
  void _BeginTurn(const _QVLMQueryParam_& param, const char* step);
  void _VLMQueryProcess(const _QVLMQueryParam_& param);
  const std::string& BuildDynamicPrompt(const _QVLMQueryParam_& param);
  const KnownInfo& _SampleKnownInfo(const _QVLMQueryParam_& param, bool force);
  void _GetNowVLMProcessState(const _QVLMQueryParam_& param);
  void _CheckTimeOut(const _QVLMQueryParam_& param);
  void _VLMAnswerPostProcess(const _QVLMQueryParam_& param);
  void _VLMQueryFollowUpTurnPostProcess(const _QVLMQueryParam_& param);
  void _RestoreOwnAnswers();

  // thinking_node.cpp
  void _WriteStateTexts(const _QVLMQueryParam_& param);
  void _SceneDescribeProcess(const _QThinkingParam_& config);

  std::unique_ptr<VLMNode> vlmNode;  // Null when the model is off.

  VLMProcessState vlmProcessState = VLMProcessState::kIdle;
  Turn turn_;
  int64_t vlmQueryStartTime = 0;
  std::optional<KnownInfo> knownInfo_;  // Sampled once, so that a cycle's prompts agree.
  std::string vlmDynamicPrompt_;

  std::string vlmOut;
  bool vlmFallback = false;
  std::vector<std::string> vlmAnswerList;
  std::optional<std::vector<std::string>> ownAnswers_;  // Set aside by ReuseAnswer.
  std::vector<float> kpxPresetValue;

  std::string thinking_;
  std::string describe_;
  std::string sceneDescribe_;
  std::string effectiveGreetings;
};

}  // namespace tamb
