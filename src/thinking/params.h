// What the agent hands to ThinkingNode and, through it, to VLMNode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"
#include "recommend/card.h"
#include "thinking/black_list.h"
#include "utils/keys.h"

namespace tamb {

struct _QFocalLengthConfig_;
struct _QThinkingParam_;

// Owns its texts, because background jobs read them long after the host's call has returned.
struct _QVLMCreateInitParam_ {
  std::string previewWorkSpace;
  std::string caseName;
  std::string dumpDir;
  int32_t openDumpFlag = 0;
  bool vlmCreateSync = true;
  int32_t greetingLimit = 32;  // In code points.
  std::vector<std::string> greetingFallbacks;
  BlackList greetingBlackList;
};

// One frame's view of the agent. Nothing in it is kept beyond the call that it is passed to, and
// only pSystemRawInput may be null.
struct _QVLMQueryParam_ {
  const _QThinkingParam_* thinkingParam = nullptr;
  const _QFocalLengthConfig_* focalLengthConfig = nullptr;
  const CardList* recommendResultList = nullptr;  // The cards get their titles and greetings.

  const QTambImage* image = nullptr;  // The host's own picture.
  const QPreviewCOTParam* previewCOTParam = nullptr;
  const QAiSceneResult* aiSceneResult = nullptr;
  const QSystemRawInput* pSystemRawInput = nullptr;
  int64_t processTimeStamp = 0;  // The frame's, in microseconds, on the agent's clock.
  int64_t hostTimeStamp = 0;     // The same as the host stamped it: the date and time of day.
  int32_t devRotation = 0;
  float uiZoomRatio = 0;
  bool bTeleconverter = false;

  AgentState agentState = AgentState::kUnstable;
  AgentState lastAgentState = AgentState::kUnstable;
  int32_t pickedIndex = -1;
  int32_t current_interaction_turn = 0;  // Not 0 in a follow-up turn.
  bool bFollowUpVlmFired = false;        // This frame begins a follow-up turn.
  bool vlmRunSync = true;
  bool streamGreeting = false;  // The answer's first line is wanted as the greeting.
};

}  // namespace tamb
