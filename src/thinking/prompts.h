// The prompts: configured templates with their placeholders filled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "thinking/known_info.h"
#include "thinking/params.h"
#include "xml/prompt_param.h"

namespace tamb {

// Values of useDynamicType. With any other, the fixed prompt is sent.
enum PromptType {
  kCardPrompt = 0,      // Names the scene and the cards as their titles do.
  kWordingPrompt = 1,   // The same, in words chosen for the model.
  kParadigmPrompt = 2,  // Asks for a greeting and the scene's description, in eight parts.
};

// The prompt of a first turn, by its type.
std::string _DynamicPrompt0Process(const _QVLMQueryParam_& param);
std::string _DynamicPrompt1Process(const _QVLMQueryParam_& param);
std::string _DynamicPrompt2Process(const _QDynamicPromptParam_& config, const KnownInfo& info);

// The prompt of a follow-up turn about the picked card, which need not exist.
std::string _DynamicPromptFollowUpTurnProcess(const _QVLMQueryParam_& param, const KnownInfo& info);

// The name of the paradigm that a draw from [0, 1) falls on, by weight; empty when there are none.
std::string PickParadigm(const std::vector<_QParadigm_>& paradigms, float draw);

// One pass, which does not look into what it has put in. An empty value leaves the tag standing.
void ReplaceAll(std::string& text, std::string_view tag, std::string_view value);

}  // namespace tamb
