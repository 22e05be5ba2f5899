/*
 * Finishes combined cards in place: settles their zoom and spot light, weeds them out, cuts the
 * list and sorts it. Removal has two phases, a toRemove mark on the card and then an erasing pass
 * over the list. Duplicates are judged by targetUiZoom among other things, so the zoom has to be
 * settled before RemoveDuplicateCards runs. The size limit drops the tail, so its place before or
 * after OrderCards decides which cards survive.
 */
#include "recommend/supplements.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "utils/keys.h"
#include "xml/composition_condition.h"

namespace tamb {
namespace {

constexpr float kSameZoomTolerance = 0.01f;

bool IsFocalLengthPortrait(const _QRecommendNodeResult_& card) {
  return card.abilityID == kPortraitMode2 || card.abilityID == kPortraitMode3;
}

// The zoom of the portrait composition that is nearest to the frame's, or the frame's own.
float PortraitZoom(const _QRecommendNodeResult_& card, const ProposalList& proposals,
                   float uiZoomRatio) {
  // Below zero means that no proposal qualified; accepted zooms are positive, so the final test
  // can tell the two apart.
  float nearest = -1;
  float minDiff = std::numeric_limits<float>::max();
  for (const auto& proposal : proposals) {
    const float diff = std::fabs(proposal.targetUiZoom - uiZoomRatio);
    // With the frame at 2.2 and portrait proposals at 1.0, 2.0 and 3.0 the differences are 1.2,
    // 0.2 and 0.8, so 2.0 is taken. On a tie the earlier proposal stays.
    if (proposal.portraitMode && proposal.targetUiZoom > 0 && diff < minDiff) {
      nearest = proposal.targetUiZoom;
      minDiff = diff;
    }
  }
  LOGD("abilityID = %s, portraitTargetUiZoom = %f, minDiff = %f!", card.abilityID.c_str(), nearest,
       minDiff);
  return nearest > 0 ? nearest : uiZoomRatio;
}

float ReferenceZoom(const _QRecommendNodeResult_& card, const ProposalList& proposals,
                    float uiZoomRatio) {
  if (IsFocalLengthPortrait(card)) return PortraitZoom(card, proposals, uiZoomRatio);
  LOGD("_CalculateResultTargetUiZoomRation uiZoomRatio = %lf, targetUiZoom size = %zu", uiZoomRatio,
       card.abilityInfo->targetUiZoom.size());
  return uiZoomRatio;
}

bool IsSameMode(const std::string& a, const std::string& b) {
  const auto isPortrait = [](const std::string& key) {
    return key == kPortraitMode || key == kPortraitMode20;
  };
  return a == b || (isPortrait(a) && isPortrait(b));
}

bool IsSameCard(const _QRecommendNodeResult_& a, const _QRecommendNodeResult_& b) {
  return IsSameMode(a.abilityID, b.abilityID) && a.colorStyleID == b.colorStyleID &&
         a.spotLightName == b.spotLightName &&
         a.compositionResult.compositionName == b.compositionResult.compositionName &&
         std::fabs(a.targetUiZoom - b.targetUiZoom) < kSameZoomTolerance;
}

void LogKeptCard(const _QRecommendNodeResult_& card) {
  const bool ready = card.compositionResult.compositionReady;
  if (card.compositionBoxConidtion)
    LOGD("abilityID = %s, colorStyleID = %s, compositionType = %d, compositionReady = %d!",
         card.abilityID.c_str(), card.colorStyleID.c_str(),
         card.compositionBoxConidtion->compositionType, ready);
  else
    LOGD("abilityID = %s, colorStyleID = %s, compositionReady = %d, no composition!",
         card.abilityID.c_str(), card.colorStyleID.c_str(), ready);
}

}  // namespace

void _CalculateResultTargetUiZoomRation(CardList& cards, const ProposalList& proposals,
                                        const QTambAgentInArgs& in) {
  LOGD("_CalculateResultTargetUiZoomRation compositionResultList size=%zu", proposals.size());
  for (const CardPtr& card : cards) {
    const float compositionZoom = card->compositionResult.targetUiZoom;
    // Zero or less means that the composition sets no zoom. A positive one bypasses the mode's
    // entry, and ApplyColorStyleFlash with it.
    if (compositionZoom > 0)
      card->targetUiZoom = compositionZoom;
    else if (ApplyZoomEntry(*card, ReferenceZoom(*card, proposals, in.uiZoomRatio)))
      ApplyColorStyleFlash(*card);

    // With a teleconverter no card may zoom out.
    if (in.bTeleconverter && card->targetUiZoom < in.uiZoomRatio) {
      LOGD("teleconverter clamp: abilityID %s targetUiZoom %f -> %f (uiZoomRatio floor)",
           card->abilityID.c_str(), card->targetUiZoom, in.uiZoomRatio);
      // Coming after both sources of zoom, this binds a composition's zoom too. With the frame at
      // 3.0 a card at 2.0 rises to 3.0 and one at 5.0 stays; compositionResult keeps its own
      // value.
      card->targetUiZoom = in.uiZoomRatio;
    }
    LOGD(
        "abilityID = %s, colorStyleID = %s, targetUiZoom = %f, targetMM = %s, bokehDegree = %s, "
        "flashState = %s, compositionResult.targetUiZoom = %f, compositionBoxConidtion = %d!",
        card->abilityID.c_str(), card->colorStyleID.c_str(), card->targetUiZoom,
        card->targetMM.c_str(), card->bokehDegree.c_str(), card->flashState.c_str(),
        compositionZoom, card->compositionBoxConidtion != nullptr);
  }
}

void AppendPortraitSpotLights(CardList& cards, const ItemList& spotLights) {
  for (const CardPtr& card : cards) {
    if (!IsFocalLengthPortrait(*card) || !card->spotLightID.empty()) continue;
    // The list order is the preference: the first item that is not closed and suits the mode wins.
    const auto spotLight =
        std::find_if(spotLights.begin(), spotLights.end(), [&](const auto& item) {
          return item->use != kItemClosed && SpotLightSuits(*item, *card->abilityInfo);
        });
    if (spotLight == spotLights.end()) continue;
    AttachSpotLight(*card, *spotLight);
    LOGD("Append spotLight = %s for abilityID = %s!", card->spotLightID.c_str(),
         card->abilityID.c_str());
  }
}

void RemoveDuplicateCards(CardList& cards) {
  // Goes from the back so that the earliest of a group stays. Otherwise equal cards at 1.000,
  // 1.006 and 1.012 shrink to the one at 1.000: the third falls to the second, then the second to
  // the first.
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
    const auto isSame = [&](const CardPtr& earlier) {
      return !earlier->toRemove && IsSameCard(*earlier, **card);
    };
    if (std::any_of(card + 1, cards.rend(), isSame)) (*card)->toRemove = true;
  }
  EraseMarkedCards(cards);
}

void RemoveEmptyDefaultCards(CardList& cards) {
  for (const CardPtr& card : cards) {
    // A spot light does not save such a card, as it is not looked at.
    if (card->abilityID == kDefaultMode && card->colorStyleID.empty() &&
        card->compositionResult.compositionName.empty())
      card->toRemove = true;
  }
  EraseMarkedCards(cards);
}

void _MakeSureRecommendListSizeValid(CardList& cards, int32_t maxRecommendNum) {
  LOGD("_MakeSureRecommendListSizeValid before size = %zu, maxRecommendNum = %d", cards.size(),
       maxRecommendNum);
  // A negative limit becomes 0 before it turns unsigned; otherwise it would be huge and keep all
  // cards. Five cards with a limit of 3 leave the first three, with -1 none.
  cards.resize(std::min<size_t>(cards.size(), std::max(maxRecommendNum, 0)));
  for (const CardPtr& card : cards) LogKeptCard(*card);
  LOGD("_MakeSureRecommendListSizeValid after size = %zu", cards.size());
}

void OrderCards(CardList& cards, bool keepFirst) {
  auto first = cards.begin();
  if (keepFirst && !cards.empty()) {
    LOGD("Keep First");
    ++first;
  }
  // Lower numbers come first and equal ones keep their order: priorities 5, 3, 1, 3 become 5, 1,
  // 3, 3 when the first is kept.
  std::stable_sort(first, cards.end(), [](const CardPtr& a, const CardPtr& b) {
    return a->abilityInfo->priority < b->abilityInfo->priority;
  });
}

void _LogRecommendResultList(const CardList& cards) {
  for (const CardPtr& card : cards) LogCard(*card);
}

}  // namespace tamb
