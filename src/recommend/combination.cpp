#include "recommend/combination.h"

#include <utility>

#include "platform/log.h"
#include "utils/keys.h"
#include "xml/item_lookup.h"

namespace tamb {
namespace {

// Unlike a spot light, a colour style that names no mode suits none.
bool ColorStyleSuits(const _QBaseInfo_& colorStyle, const _QBaseInfo_& ability) {
  const auto passes = [](const auto& list, const std::string& key) {
    return !list.value.empty() && list.Admits(key);
  };
  if (ability.use == kItemExclusive && colorStyle.use == kItemExclusive) return false;
  return passes(colorStyle.supportAbility, ability.keyID) &&
         !passes(ability.unSupportCS, colorStyle.keyID);
}

// Takes the first item that suits the mode out of the pool; null when none does.
template <typename Suits>
ItemPtr TakeFirst(ItemList& pool, const _QBaseInfo_& ability, Suits suits) {
  for (auto item = pool.begin(); item != pool.end(); ++item) {
    if (!suits(**item, ability)) continue;
    ItemPtr taken = std::move(*item);
    pool.erase(item);
    return taken;
  }
  return nullptr;
}

// Hands the compositions out in order. One that a card turns down waits for the next card.
class ProposalQueue {
 public:
  explicit ProposalQueue(ProposalList proposals) : proposals_(std::move(proposals)) {
    if (proposals_.size() != 1) return;
    proposals_.push_back(proposals_.front());
    LOGD("Duplicate compositionResult[0] for matching, compTotal = 1 -> %zu!", proposals_.size());
  }

  void OfferToMode(_QRecommendNodeResult_& card) {
    if (next_ == proposals_.size()) return;
    const bool portrait = proposals_[next_].portraitMode;
    if (card.abilityID != (portrait ? kPortraitMode : kDefaultMode)) return;
    LOGD("overlay compositionResult[%zu] -> abilityID = %s, is portraitMode = %d!", next_,
         card.abilityID.c_str(), portrait);
    Overlay(card);
  }

  // These cards take a composition of either kind.
  void OfferToColorStyle(_QRecommendNodeResult_& card) {
    if (next_ == proposals_.size()) return;
    LOGD("overlay compositionResult[%zu] -> colorStyle = %s (DEFAULT)!", next_,
         card.colorStyleID.c_str());
    Overlay(card);
  }

 private:
  void Overlay(_QRecommendNodeResult_& card) {
    card.compositionResult = proposals_[next_++];
    card.compositionBoxConidtion = card.compositionResult.boxCondition;
    // While another card is guided, the output shows every card's guidance copy.
    card.guidingResult = card.compositionResult;
  }

  ProposalList proposals_;
  size_t next_ = 0;
};

CardPtr MakeModeCard(const ItemPtr& ability, Ingredients& unused, float uiZoomRatio) {
  const ItemPtr colorStyle = TakeFirst(unused.colorStyles, *ability, ColorStyleSuits);
  CardPtr card = MakeCard(ability, colorStyle, uiZoomRatio);
  const char* key = ability->keyID.c_str();
  if (colorStyle)
    LOGD("Add1 abilityID = %s, colorStyle = %s!", key, colorStyle->keyID.c_str());
  else
    LOGD("Add0 abilityID = %s, no colorStyle!", key);

  if (const ItemPtr spotLight = TakeFirst(unused.spotLights, *ability, SpotLightSuits)) {
    AttachSpotLight(*card, spotLight);
    LOGD("Add1 abilityID = %s, spotLight = %s!", key, spotLight->keyID.c_str());
  }
  return card;
}

void AppendColorStyleCards(CardList& cards, const Ingredients& unused, ProposalQueue& proposals,
                           float uiZoomRatio) {
  const ItemPtr defaultAbility = FindFirstItem(unused.abilities, kDefaultMode);
  for (const ItemPtr& colorStyle : unused.colorStyles) {
    const char* key = colorStyle->keyID.c_str();
    if (!defaultAbility) {
      LOGD("Skip colorStyle = %s, DEFAULT ability is null!", key);
    } else if (!ColorStyleSuits(*colorStyle, *defaultAbility)) {
      LOGD("Skip colorStyle = %s, not compatible with DEFAULT ability!", key);
    } else {
      cards.push_back(MakeCard(defaultAbility, colorStyle, uiZoomRatio));
      proposals.OfferToColorStyle(*cards.back());
      LOGD("Add2 colorStyle = %s match DEFAULT ability = %s!", key, defaultAbility->keyID.c_str());
    }
  }
}

void LogCombinedCards(const CardList& cards) {
  LOGD("CombineAndProcess: recommendResultListTmp size = %zu!", cards.size());
  LOGD("CombineAndProcess: recommendResultList size = %zu!", cards.size());
  for (const CardPtr& card : cards) {
    LogCard(*card);
    const _QCompositionNodeResult_& composition = card->compositionResult;
    if (!composition.hasCompositionBox) continue;
    const RectF& box = composition.compositionBox;
    LOGD(
        "  compositionBox(l,r,t,b) = [%f,%f,%f,%f], hasBestROI = %d, needGuiding = %d, "
        "targetUiZoom = %f!",
        box.left, box.right, box.top, box.bottom, composition.hasBestROI, composition.needGuiding,
        composition.targetUiZoom);
  }
}

}  // namespace

CardList CombineCards(Ingredients ingredients, const QTambAgentInArgs& in) {
  LOGD(
      "CombineAndProcess: abilityList = %zu, colorStyleList = %zu, spotLightList = %zu, "
      "compositionResultList = %zu",
      ingredients.abilities.size(), ingredients.colorStyles.size(), ingredients.spotLights.size(),
      ingredients.proposals.size());

  ProposalQueue proposals(std::move(ingredients.proposals));
  CardList cards;
  for (const ItemPtr& ability : ingredients.abilities) {
    cards.push_back(MakeModeCard(ability, ingredients, in.uiZoomRatio));
    proposals.OfferToMode(*cards.back());
  }
  AppendColorStyleCards(cards, ingredients, proposals, in.uiZoomRatio);

  for (const CardPtr& card : cards) {
    ApplyColorStyleFlash(*card);
    card->laserDistance = in.laserDistance;
  }
  NumberCards(cards);
  LogCombinedCards(cards);
  return cards;
}

}  // namespace tamb
