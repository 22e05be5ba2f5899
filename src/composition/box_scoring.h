// Judges the candidate boxes that the host has scored for a card.
#pragma once

#include <cstdint>
#include <optional>

#include "orko_tamb_agent.h"
#include "recommend/card.h"
#include "xml/composition_condition.h"

namespace tamb {

// The score that a card's threshold is relative to, and the search that led to it.
struct ScoreBase {
  float score = 0;
  int32_t start = 0;
  int32_t end = -1;  // Inclusive.
  int32_t compositionType = -1;
  int32_t compositionIndex = -1;
};

// Whether the host sent a list of candidates under that index.
inline bool HasCandidateList(const QCompositionResult& host, int32_t compositionIndex) {
  return compositionIndex >= 0 && compositionIndex < host.compositionTimes;
}

// For a card that has a list of candidates. Nothing when it has no box condition, or when that
// condition, or the one of the card it is compared with, points outside the host's boxes.
std::optional<ScoreBase> FindScoreBase(const QCompositionResult& host, const CardList& cards,
                                       int32_t cardIndex);

// Fills the result's valid and best boxes, by its box condition.
void ScoreBoxes(const QTambAgentInArgs& in, const ScoreBase& base,
                _QCompositionNodeResult_& result);

}  // namespace tamb
