// The texts that fill the configured placeholders of prompt types 0 and 1. Any may be empty.
#pragma once

#include <cstdint>
#include <string>

#include "orko_tamb_agent.h"
#include "recommend/card.h"
#include "xml/thinking_param.h"

namespace tamb {

// The season of a month, or the time of day of an hour.
std::string RangeNamePiece(const _QRangeNameParam_& names, int32_t value);

// The names of the classes that the scene classifier has found.
std::string SceneTagPiece(const _QAiSceneTagParam_& tags, const QAiSceneResult& scene);

// Type 0: the first card, and the first classic composition among the cards.
std::string FirstPiece0(const _QThinkingParam_& config, const CardList& cards);
std::string SecondPiece0(const _QDynamicPromptParam_& prompt, const CardList& cards);

// Type 1: the first card, for both placeholders.
std::string FirstPiece1(const _QThinkingParam_& config, const CardList& cards);

}  // namespace tamb
