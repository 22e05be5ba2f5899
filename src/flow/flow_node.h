// The agent behind a C handle. Its sources read in the order of a frame:
//
//   life_cycle.cpp      making and releasing the nodes; the host's other calls
//   input_check.cpp     which frames are worked on (input_log.cpp logs them)
//   frame_cycle.cpp     one frame: resets, the dwell gate, counters, guidance
//   state_machine.cpp   Unstable, Recognizing, Recommending, Recommended
//   model_turns.cpp     driving the model, the embedding and the recommendation
//   output.cpp          the JSON text, with output_recognition.cpp, output_regions.cpp,
//                       output_thinking.cpp, output_cards.cpp and event_tracking.cpp. It also
//                       changes what later frames read: it runs the thinking node for the state
//                       just reached, takes over the host's object recognition, counts the region
//                       requests on the cards, fills the event tracking and clears the one-shot
//                       requests. It runs in every call but on an error frame, also when the
//                       input was refused, so no path may skip or move it.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ability/color_style_node.h"
#include "ability/mode_scene_node.h"
#include "ability/spot_light_node.h"
#include "base/abstract_node.h"
#include "base/args_serialization_node.h"
#include "base/dump_info_node.h"
#include "cache/cache_node.h"
#include "composition/composition_node.h"
#include "embedding/embedding_app.h"
#include "flow/host_copies.h"
#include "flow/picked_result.h"
#include "flow/recommendation_cycle.h"
#include "orko_tamb_agent.h"
#include "recommend/recommend_node.h"
#include "stable/env_detect_node.h"
#include "stable/stable_node.h"
#include "thinking/thinking_node.h"
#include "utils/frame_time.h"
#include "utils/keys.h"
#include "xml/xml_node.h"

namespace tamb {

// Any operation may throw std::bad_alloc; the agent stays usable.
class FlowNode : public TambAgentAbstractNode {
 public:
  // A node that cannot be made does not fail the agent: the first frame reports it.
  explicit FlowNode(const QTambAgentCreateArgs& args);

  // Waits for the model's and the embedding's background work.
  ~FlowNode() override;

  int32_t SetParam(int32_t type, const void* pValue);
  int32_t GetParam();
  int32_t Init(const QTambAgentInitArgs& initArgs);
  int32_t Process(const QTambAgentInArgs& in, QTambAgentOutArgs& out);
  int32_t Abort();
  int32_t UnInit();

 private:
  using Card = _QRecommendNodeResult_;

  // life_cycle.cpp
  void _CreateDumpInfoNode();
  void _CreateXmlNode(const QTambAgentCreateArgs& args);
  void _CreateThinkingNode(const QTambAgentCreateArgs& args);
  void _CreateEmbeddingApp(const char* workSpace);
  void _CreatePipelineNodes();
  void _ReportMissingNodes();
  void _SetError(const char* sentence);
  void SetDumpDir(const char* dir);

  // frame_cycle.cpp
  int32_t _RunFrame(const QTambAgentInArgs& in, QTambAgentOutArgs& out);
  void _Process(const QTambAgentInArgs& host, const QTambAgentInArgs& frame);
  void ResetByProp(const QTambAgentInArgs& in);
  void _CheckWhetherCanSwitchState(const QTambAgentInArgs& in);
  void _FrameProcess(const QTambAgentInArgs& in);
  void _ResetIfNeed(const QTambAgentInArgs& in);
  void _ReRecommendProcess(const QTambAgentInArgs& in);
  void _CacheHostContext(const QTambAgentInArgs& in);
  void _UpdatePickedFrameCount();
  void _UpdateRecommendedFrameCount();
  bool _IsGuiding(const QTambAgentInArgs& in) const;
  void GuidingComposition(const QTambAgentInArgs& in);
  void _RecordAgentStateChange(const QTambAgentInArgs& in);
  const Card* _PickedCard() const;
  bool _IsPickedMode(const char* abilityID) const;

  // state_machine.cpp
  void _AgentStateProcess(const QTambAgentInArgs& in);
  bool _NeedSkipMoveReset(const QTambAgentInArgs& in) const;
  void _ChangeState(AgentState next);
  void _RecognizingProcess(const QTambAgentInArgs& in);
  void _RecommendingProcess(const QTambAgentInArgs& in);
  void _RecommendedProcess(const QTambAgentInArgs& in);
  void _NoteInteractionTurn(const QTambAgentInArgs& in, bool turnBegun);
  void _ResetAgent();
  bool _HasEntered(AgentState state) const {
    return agentState == state && lastAgentState != state;
  }

  // model_turns.cpp
  _QVLMQueryParam_ _QueryParam(const QTambAgentInArgs& in) const;
  bool _WaitForModel(const QTambAgentInArgs& in);
  void _VLMProcess(const QTambAgentInArgs& in, bool fire);
  bool _FollowUpTurnsProcess(const QTambAgentInArgs& in, bool fire);
  bool _CheckVLMQueryReady() const;
  bool _CheckCloudAlgReady(const QTambAgentInArgs& in) const;
  void _EmbeddingNodeProcess();
  bool _CheckEmbeddingReady();
  _QAbilityNodeProcessParam_ _StepParam(const QTambAgentInArgs& in, bool enable) const;
  int32_t _RecommendNodeProcess(const QTambAgentInArgs& in);
  const std::vector<std::string>& _AnswerList() const;

  // output.cpp. Not only text: see the list of files above.
  void _PrepareOutputData(const QTambAgentInArgs& in, QTambAgentOutArgs& out);
  void _PrepareFrameData(const QTambAgentInArgs& in, Json::Value& root);
  void _PrepareExtraData(Json::Value& root);
  void _PrepareCompositionData(const QTambAgentInArgs& in, Json::Value& root);
  void _PrepareReturnData() const;

  // output_recognition.cpp
  void _PrepareBirdRecogData(const QTambAgentInArgs& in, Json::Value& root);
  void _PrepareObjectRecognitionData(const QTambAgentInArgs& in, Json::Value& root);
  bool _TakeDeviceRecognition(const QObjectRecognitionInfo* info, Json::Value& root);
  void _TakeCloudRecognition(const QCloudObjectRecognitionInfo* info);

  // output_thinking.cpp
  void _PrepareThinkingData(const QTambAgentInArgs& in, Json::Value& root);
  void _PrepareNoResultThinkingData(Json::Value& root) const;
  void _PrepareGuidingThinkingData(Json::Value& root) const;
  std::string _ChooseCardCOD(const std::string& answer);

  // output_cards.cpp
  void _PrepareRecommendResultsData(const QTambAgentInArgs& in, Json::Value& root);
  // Despite the name, the objects of all the cards.
  Json::Value _PrepareUnEffectiveResult(const QTambAgentInArgs& in) const;

  // event_tracking.cpp
  void _UpdateEventTracking(const QTambAgentInArgs& in);

  std::mutex flowMutex;  // Held through every public operation. Background work never takes it.
  const std::string caseName;
  const std::string systemLanguage;

  // Made with the agent. Only the dump nodes are always there.
  std::unique_ptr<EmbeddingApp> embeddingApp;
  bool embeddingInited = false;
  std::unique_ptr<DumpInfoNode> dumpInfoNode;
  std::unique_ptr<TambAgentArgsSerializationNode> serializationNode;
  std::shared_ptr<XmlNode> xmlNode;
  std::unique_ptr<ThinkingNode> thinkingNode;

  // Made on the first frame. No frame is worked on unless all of them exist.
  _QRecommendNodeCreateParam_ recommendNodeCreateParam;
  _QCompositionNodeInitParam_ compositionNodeInitParam;
  std::shared_ptr<CacheNode> cacheNode;
  std::unique_ptr<StabelNode> stableNode;
  std::shared_ptr<ColorStyleNode> colorStyleNode;
  std::shared_ptr<ModeSceneNode> modeSceneNode;
  std::shared_ptr<SpotLightNode> spotLightNode;
  std::unique_ptr<RecommendNode> recommendNode;
  std::shared_ptr<CompositionNode> compositionNode;
  std::unique_ptr<EnvDetectNode> envDetectNode;

  // The host's run-time switches.
  bool globalRecommendStyleCls = true;
  bool globalRecommendComposition = true;
  bool globalCompositionGuiding = true;
  bool globalRunEcho = true;

  // For the agent's life.
  AgentState agentState = AgentState::kUnstable;
  AgentState lastAgentState = AgentState::kUnstable;  // When the last valid frame began.
  int64_t lastAgentStateChangeTimeStamp = 0;
  int64_t lastResetByPropTimeStamp = 0;
  // The stamps above and cloudWaitStart_ are on the agent's clock, which also keeps the host's
  // stamp for the calendar.
  FrameClock frameClock_;
  // Of the last on-device result that was taken over, as the host stamped it.
  int64_t objectRecognitionTimeStamp = 0;
  int64_t cloudWaitStart_ = 0;  // The same on the agent's clock.
  std::unique_ptr<const SystemRawInputCopy> systemRawInputCache_;

  RecommendationCycle cycle_;

  // For one frame.
  PickedResult picked_;
  const char* errorMsg = nullptr;  // Stands until an output has reported it.
  bool hasComposition = false;     // The host is asked to compose regions of cards.
  bool frameAbandoned_ = false;    // An exception cut the last frame short.
  std::string outputJson;
};

}  // namespace tamb
