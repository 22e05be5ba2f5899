/*
 * Picks the items of a configured list that fit the cached frames. MatchItems goes through the
 * list in order: a ConditionEvaluator marks the frames in which an item's conditions hold,
 * IsSmoothMatched turns the marks into one verdict, and BestFirst sorts the items that pass. No
 * result is stored in the node; it goes back to the caller.
 */
#include "ability/ability_node.h"

#include <algorithm>

#include "ability/conditions.h"
#include "cache/cache_node.h"
#include "utils/smoothing.h"

namespace tamb {
namespace {

struct MatchedItem {
  ItemPtr item;
  int32_t hitCount = 0;
};

// A smaller priority number goes first, and hits only break ties: priority 1 with 2 hits stands
// before priority 3 with 9.
bool CompareMatchedItem(const MatchedItem& a, const MatchedItem& b) {
  if (a.item->priority != b.item->priority) return a.item->priority < b.item->priority;
  return a.hitCount > b.hitCount;
}

bool IsSmoothMatched(const _QBaseInfo_& item, const _QSmoothParam_& sectionSmoothing,
                     const CacheNode& cache, const HitHistory& hits, const char* noun) {
  const bool hasOwn = !item.selfSmoothParam.smoothInfoList.empty();
  if (hasOwn)
    LOGD("%s = %s use %s->selfSmoothParam.smoothInfoList!", noun, item.keyID.c_str(), noun);
  // An item's own rules replace the section's and are not merged with them. Where the chosen list
  // is empty, the item does not match.
  const auto& rules = (hasOwn ? item.selfSmoothParam : sectionSmoothing).smoothInfoList;

  // Only the first rule decides; the others are evaluated for the log.
  bool matched = false;
  for (size_t i = 0; i < rules.size(); ++i) {
    const bool holds = CalculateOneSmoothCondition(rules[i], cache.cachedTimestamp(), hits,
                                                   /*strict=*/false, /*hitValue=*/true);
    if (i == 0) matched = holds;
  }
  return matched;
}

ItemList BestFirst(std::vector<MatchedItem> matched, const ItemWording& wording) {
  // Stable, so items equal in priority and hits keep their order in the configuration.
  std::stable_sort(matched.begin(), matched.end(), CompareMatchedItem);
  LOGD("%s matched list size = %zu, content:", wording.heading, matched.size());

  ItemList items;
  for (const auto& [item, hitCount] : matched) {
    LOGD("%s -> %s, matched time = %d%s", wording.entryLabel, item->keyID.c_str(), hitCount,
         wording.entryEnd);
    items.push_back(item);
  }
  return items;
}

}  // namespace

AbilityNode::AbilityNode(const char* name, const ItemWording& wording)
    : TambAgentAbstractNode(name), wording_(wording) {
  LOGD("AbilityNode create ....");
}

AbilityNode::~AbilityNode() { LOGD("AbilityNode release ...."); }

ItemList AbilityNode::MatchItems(const _QAbilityNodeProcessParam_& param,
                                 const _QRecommendParam_& items,
                                 const _QSmoothParam_& sectionSmoothing) const {
  LOGD("cachedSize = %d, %s->infoList.size = %zu", param.cacheNode->GetCacheSize(),
       wording_.section, items.infoList.size());

  // Measures the cached frames once, for all the items below.
  const ConditionEvaluator evaluator(param);
  std::vector<MatchedItem> matched;
  // One buffer serves all items: MatchCachedFrames sizes it to the frames and overwrites each
  // entry, so no hit carries over from the item before.
  HitHistory hits;
  for (const ItemPtr& item : items.infoList) {
    const char* key = item->keyID.c_str();
    if (!wording_.logsVerdict) LOGD("Match for %s = %s", wording_.noun, key);
    if (item->use == kItemClosed) {
      LOGD("%s = %s close!", wording_.noun, key);
      continue;
    }

    evaluator.MatchCachedFrames(item->conditions, hits);
    const bool holds =
        IsSmoothMatched(*item, sectionSmoothing, *param.cacheNode, hits, wording_.noun);
    if (wording_.logsVerdict)
      LOGD("%s = %s %ssmoothmatched", wording_.noun, key, holds ? "" : "not ");
    if (holds)
      matched.push_back({item, static_cast<int32_t>(std::count(hits.begin(), hits.end(), 1))});
  }
  return BestFirst(std::move(matched), wording_);
}

}  // namespace tamb
