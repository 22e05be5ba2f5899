// From the model's raw text to what the agent shows, and the configured texts that stand in for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "thinking/params.h"
#include "xml/thinking_param.h"

namespace tamb {

// The parts of the answer to a prompt of type 2: the greeting, then subject, background, light,
// colour, lines and mood, then the scene's description. Nothing for a malformed answer, and no
// parts when the configuration expects another number than eight.
std::optional<std::vector<std::string>> _VLMQueryPostProcess2(const std::string& answer,
                                                              const _QThinkingParam_& config);

// The model's choice of capture settings for the prompt-preset (KPX) card.
struct PresetAnswer {
  std::string description;
  std::vector<float> values;  // Empty when no configured preset is named.
};

// Reads a preset's name and, after a line break, its description. The configured fallback is read
// in place of any other answer.
PresetAnswer ParsePresetAnswer(const std::string& answer, const _QThinkingParam_& config);

bool MeetBlackList(std::string_view answer, const _QThinkingParam_& config);

// A sentence on the picked card, made of configured texts.
std::string _FallbackAnswerPostProcessFollowUpTurn(const _QVLMQueryParam_& param);

}  // namespace tamb
