#include "recommend/item_filters.h"

#include <unordered_map>

#include "platform/log.h"
#include "utils/keys.h"

namespace tamb {
namespace {

// Why an item cannot be offered, in the log's words; null when it can.
using Objection = const char* (*)(const _QBaseInfo_&, const ShootingContext&);

constexpr char kClosed[] = "close";
constexpr char kNoTeleconverter[] = "do not support teleconverter";

const char* ObjectionToAbility(const _QBaseInfo_& ability, const ShootingContext& context) {
  if (ability.use == kItemClosed) return kClosed;
  LOGD("bBirdDetected_ = %d, bRecommendAIGC_ = %d, ability->keyID = %s", context.birdDetected,
       context.generatedImageWanted, ability.keyID.c_str());
  if (ability.keyID == kDefaultMode) return nullptr;
  if (context.teleconverter && !ability.supportTeleconverter) return kNoTeleconverter;
  if (context.livePhoto && !ability.supportLivePhoto) return "do not support LivePhoto";
  if (ability.birdDetected && !context.birdDetected) return "do not dDetected bird";
  if (ability.keyID == kGeneratedImageMode && !context.generatedImageWanted)
    return "do not do AIGC";
  return nullptr;
}

const char* ObjectionToEffect(const _QBaseInfo_& effect, const ShootingContext& context) {
  if (effect.use == kItemClosed) return kClosed;
  return context.teleconverter && !effect.supportTeleconverter ? kNoTeleconverter : nullptr;
}

ItemList Offerable(const ItemList& items, const ShootingContext& context, const char* noun,
                   Objection objectionTo) {
  ItemList kept;
  for (const ItemPtr& item : items) {
    if (const char* objection = objectionTo(*item, context))
      LOGD("%s = %s %s!", noun, item->keyID.c_str(), objection);
    else
      kept.push_back(item);
  }
  return kept;
}

int32_t LimitOf(int32_t group, const std::vector<_QGroupCount_>& groupLimits) {
  int32_t limit = 1;
  for (const _QGroupCount_& entry : groupLimits)
    if (entry.id == group) limit = entry.count;
  return limit;
}

ItemList WithinGroupLimits(const ItemList& abilities,
                           const std::vector<_QGroupCount_>& groupLimits) {
  std::unordered_map<int32_t, int32_t> seen;
  ItemList kept;
  for (const ItemPtr& ability : abilities) {
    const int32_t limit = LimitOf(ability->group, groupLimits);
    if (seen[ability->group]++ < limit)
      kept.push_back(ability);
    else
      LOGD("ability = %s group = %d exceed maxCount = %d, skip!", ability->keyID.c_str(),
           ability->group, limit);
  }
  return kept;
}

}  // namespace

ItemList _FilterAbilityList(const ItemList& abilities, const ShootingContext& context,
                            const std::vector<_QGroupCount_>& groupLimits) {
  ItemList kept = Offerable(abilities, context, "ability", ObjectionToAbility);
  if (!groupLimits.empty()) kept = WithinGroupLimits(kept, groupLimits);
  LOGD("_FilterAbilityList: before = %zu, after = %zu!", abilities.size(), kept.size());
  return kept;
}

ItemList _FilterColorStyleList(const ItemList& colorStyles, const ShootingContext& context) {
  ItemList kept = Offerable(colorStyles, context, "colorStyle", ObjectionToEffect);
  LOGD("_FilterColorStyleList: before = %zu, after = %zu!", colorStyles.size(), kept.size());
  return kept;
}

ItemList _FilterSpotLightList(const ItemList& spotLights, const ShootingContext& context) {
  ItemList kept = Offerable(spotLights, context, "spotLight", ObjectionToEffect);
  LOGD("_FilterSpotLightList: before = %zu, after = %zu!", spotLights.size(), kept.size());
  return kept;
}

}  // namespace tamb
