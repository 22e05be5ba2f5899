// Greetings made of configured phrases. A card that has one keeps it.
#pragma once

#include <string>
#include <vector>

#include "thinking/params.h"

namespace tamb {

// `immediateGreetings`, for while the model has said nothing: of the picked card, or with none
// picked of every card.
void _PreapareImmediateGreetings(const _QVLMQueryParam_& param);

// The greeting for when there are no cards, on what the preview already does. Only a cycle with
// answers adds a phrase about it.
std::string _PreapareEffectiveGreetings(const _QVLMQueryParam_& param, bool hasAnswers);

// `greeting`, the same for every card: the first card's `cotTitle` with the model's answers.
void PrepareRecommendGreetings(const _QVLMQueryParam_& param,
                               const std::vector<std::string>& answers);

}  // namespace tamb
