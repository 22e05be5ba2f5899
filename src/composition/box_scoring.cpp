/*
 * Finds the score that a card's boxes are measured against, then filters those boxes and keeps the
 * best one. FindScoreBase must come first: it checks the card's indices against the host's counts,
 * and ScoreBoxes relies on that when it reads the base score. The base may come from another card,
 * which lets one composition be required to beat another. ScoreBoxes then tests each box in the
 * condition's index range by score, area, extent and face protection. It appends to validROI and
 * raises bestROI as it goes.
 */
#include "composition/box_scoring.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

// Which other card gives the score base. Under any other code a card gives its own.
enum ScoreType : int32_t {
  kEarlierClassic = 1,
  kEarlierCreative = 2,
  kLaterClassic = 3,
  kLaterCreative = 4,
  // The last two codes search on both sides of the card and, unlike the first four, compare
  // condition ids.
  kSameIdClassic = 5,
  kSameIdCreative = 6,
};

// Views into the host's arrays. Box j and score j belong together.
struct Candidates {
  ArrayView<RectF> boxes;
  ArrayView<float> scores;
};

Candidates CandidatesOf(const QCompositionResult& host, int32_t compositionIndex) {
  // The host's lists lie end to end, so a list begins after the sum of the counts before it. With
  // counts of 3, 4 and 5, list 2 starts at 7 and has 5 boxes.
  const int64_t offset = SumOfCounts(host.boxCount, compositionIndex);
  const int32_t count = host.boxCount[compositionIndex];
  return {{host.boxList + offset, count}, {host.boxScores + offset, count}};
}

// Answers the card itself when no other one fits, and notes in `search` where it looked.
const _QRecommendNodeResult_& FindReferenceCard(const QCompositionResult& host,
                                                const CardList& cards, int32_t own,
                                                ScoreBase& search) {
  const _QCompositionBoxConidtion_& condition = *cards[own]->compositionBoxConidtion;
  const int32_t type = condition.scoreType;
  if (type < kEarlierClassic || type > kSameIdCreative) return *cards[own];

  const bool earlier = type == kEarlierClassic || type == kEarlierCreative;
  const bool later = type == kLaterClassic || type == kLaterCreative;
  // A negative conditionID matches every id, so a same-id search then accepts any card of the
  // right type.
  const bool anyId = earlier || later || condition.conditionID < 0;
  const bool classic = type == kEarlierClassic || type == kLaterClassic || type == kSameIdClassic;
  // For card 2 of 5, an earlier search covers 0 to 1, a later one 3 to 4, and a same-id one 0 to 4
  // without the card itself. For the first card an earlier search ends at -1, so the loop does not
  // run.
  search.start = later ? own + 1 : 0;
  search.end = (earlier ? own : SizeOf(cards)) - 1;
  search.compositionType = classic ? kClassicComposition : kCreativeComposition;
  // The lowest matching index wins, which for an earlier card is not the nearest one.
  for (int32_t i = search.start; i <= search.end; ++i) {
    const _QCompositionBoxConidtion_* other = cards[i]->compositionBoxConidtion;
    // The list check matters for the caller, which goes on to read boxCount at the index of the
    // card found here.
    if (i != own && other && other->compositionType == search.compositionType &&
        HasCandidateList(host, cards[i]->compositionResult.compositionIndex) &&
        (anyId || other->conditionID == condition.conditionID))
      return *cards[i];
  }
  return *cards[own];
}

// A card that is only compared with needs no more than its base box.
bool CheckBoxIndex(const QCompositionResult& host, const _QRecommendNodeResult_& card,
                   bool baseOnly) {
  const _QIndexConfig_& index = card.compositionBoxConidtion->indexConfig;
  const int32_t count = host.boxCount[card.compositionResult.compositionIndex];
  const bool hasBase = index.baseIndex >= 0 && index.baseIndex < count;
  // The card's own base must also lie before its endIndex; for a card that is compared with, being
  // inside the list is enough.
  if (hasBase && (baseOnly || index.baseIndex < index.endIndex)) return true;
  LOGD("boxCount = %d, baseIndex = %d, endIndex = %d invalid!", count, index.baseIndex,
       index.endIndex);
  return false;
}

// Zooming to the target shows this share of the image, give or take the tolerance.
void FitAreaRangeToZoom(const _QCompositionBoxConidtion_& condition, float uiZoomRatio) {
  // The range is written back into the shared condition, even though that is passed as const. Each
  // call derives it anew from the current zoom, so nothing adds up from frame to frame.
  std::vector<float>& areaRange = condition.areaRange;
  const std::vector<float>& tolerance = condition.areaToleranceRange;
  const bool applies = condition.targetUiZoom > 0 && areaRange.size() == 2 && tolerance.size() == 2;
  if (!applies) return;
  // Zooming from 1 to 2 shows half of each side, so a quarter of the image. With tolerances of
  // -0.05 and 0.05 the range becomes 0.2 to 0.3.
  const float side = uiZoomRatio / condition.targetUiZoom;
  const float area = side * side;
  LOGD("areaRange = [%f, %f], zoomRatio = %f, areaToleranceRange = [%f, %f]", RANGE_ENDS(areaRange),
       area, RANGE_ENDS(tolerance));
  areaRange = {area + tolerance[0], area + tolerance[1]};
}

// An empty or inverted box measures 0, which an area range may well admit.
bool HasExtent(const RectF& box) {
  return Width(box) > 0 && Height(box) > 0 && std::isfinite(Area(box));
}

bool AcceptsBox(int32_t index, const RectF& box, const _QCompositionNodeResult_& result) {
  const float area = CalculateRectFArea(box);
  if (!IsValueInRange(result.boxCondition->areaRange, area) || !HasExtent(box)) {
    LOGD("Box[%d] area = %f invalid!", index, area);
    return false;
  }
  // Under face protection a box that would cut into the face bound is refused, however well it
  // scores.
  if (result.hasFaceBound && result.faceProtect && !IsRectFInside(result.faceBound, box)) {
    LOGD(
        "Box[%d](l, r, t, b) = [%f, %f, %f, %f], faceBound(l, r, t, b) = [%f, %f, %f, %f] invalid!",
        index, LRTB(box), LRTB(result.faceBound));
    return false;
  }
  return true;
}

}  // namespace

std::optional<ScoreBase> FindScoreBase(const QCompositionResult& host, const CardList& cards,
                                       int32_t cardIndex) {
  if (!cards[cardIndex]->compositionBoxConidtion) {
    LOGD("boxCondition is nullptr!");
    return std::nullopt;
  }
  if (!CheckBoxIndex(host, *cards[cardIndex], /*baseOnly=*/false)) return std::nullopt;
  ScoreBase base;
  // This also fills in the searched range and type in `base`, which ScoreBoxes logs.
  const auto& reference = FindReferenceCard(host, cards, cardIndex, base);
  if (!CheckBoxIndex(host, reference, /*baseOnly=*/true)) return std::nullopt;
  base.compositionIndex = reference.compositionResult.compositionIndex;
  base.score = CandidatesOf(host, base.compositionIndex)
                   .scores[reference.compositionBoxConidtion->indexConfig.baseIndex];
  return base;
}

void ScoreBoxes(const QTambAgentInArgs& in, const ScoreBase& base,
                _QCompositionNodeResult_& result) {
  const _QCompositionBoxConidtion_& condition = *result.boxCondition;
  const _QIndexConfig_& index = condition.indexConfig;
  const auto [boxes, scores] = CandidatesOf(in.compositionResult, result.compositionIndex);
  LOGD("start = %d, end = %d, compositionType = %d, compositionIndex = %d!", base.start, base.end,
       base.compositionType, base.compositionIndex);
  LOGD("scoreBaseOri = %f, scoreBase = %f, scoreTh = %f!", scores[index.baseIndex], base.score,
       condition.scoreTh.value);
  FitAreaRangeToZoom(condition, in.uiZoomRatio);
  // The configured threshold is an offset from the base: 0.1 over a base of 0.6 asks for a
  // comparison with 0.7.
  const _QRelationValue_<float> scoreTh{base.score + condition.scoreTh.value,
                                        condition.scoreTh.relationOpType};
  LOGD(
      "boxCondition scoreTh = %f, scoreBase = %f, targetUiZoom = %f, areaRange = [%f, %f], "
      "startIndex = %d, endIndex = %d!",
      scoreTh.value, base.score, condition.targetUiZoom, RANGE_ENDS(condition.areaRange),
      index.startIndex, index.endIndex);

  // Both ends are inclusive and clamped to the list. A range of -1 to 9 over 5 boxes is walked
  // from 0 to 4.
  const int32_t last = std::min(index.endIndex, SizeOf(boxes) - 1);
  for (int32_t j = std::max(index.startIndex, 0); j <= last; ++j) {
    if (!scoreTh.Holds(scores[j])) {
      LOGD("Box[%d] boxScore = %f, scoreTh = %f, relationOpType = %d invalid!", j, scores[j],
           VALUE_AND_OP(scoreTh));
      continue;
    }
    if (!AcceptsBox(j, boxes[j], result)) continue;
    LOGD("Box[%d] boxScore = %f, box(l, r, t, b) = [%f, %f, %f, %f] valid!", j, scores[j],
         LRTB(boxes[j]));
    result.validROI.push_back(boxes[j]);
    // The comparison is strict, so the first of two equal scores stays. As bestROIScore defaults
    // to 0, a box that scores 0 or less can be valid without becoming the best.
    if (scores[j] > result.bestROIScore) {
      result.bestROIScore = scores[j];
      result.bestROI = boxes[j];
      result.hasBestROI = true;
    }
  }
  LOGD("bestROIScore = %f, hasBestROI = %d", result.bestROIScore, result.hasBestROI);
}

}  // namespace tamb
