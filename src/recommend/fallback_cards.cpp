#include "recommend/fallback_cards.h"

#include <numeric>

#include "platform/log.h"
#include "recommend/card_editing.h"
#include "utils/random.h"

namespace tamb {
namespace {

int32_t DrawCardCount(const _QCSAppendParam_& table) {
  const std::vector<int32_t>& counts = table.noResultCSNums;
  return counts[counts.size() == table.numWeightList.size()
                    ? WeightedRandomPick(table.numWeightList)
                    : RandomIndex(static_cast<int32_t>(counts.size()))];
}

}  // namespace

CardList DrawFallbackCards(const _QCSAppendParam_& table, const ItemMap& abilityMap,
                           const ItemMap& colorStyleMap, float uiZoomRatio) {
  const int32_t count = DrawCardCount(table);
  std::vector<float> weights = table.weightList;
  if (table.noResultCSList.size() != weights.size() ||
      table.noResultAbilityList.size() != weights.size())
    return {};
  std::vector<size_t> rows(weights.size());
  std::iota(rows.begin(), rows.end(), 0);

  CardList cards;
  for (int32_t drawn = 0; drawn < count && !rows.empty(); ++drawn) {
    const int32_t pick = WeightedRandomPick(weights);
    const ItemPtr ability = FindItem(abilityMap, table.noResultAbilityList[rows[pick]]);
    const ItemPtr colorStyle = FindItem(colorStyleMap, table.noResultCSList[rows[pick]]);
    if (!ability || !colorStyle) break;

    cards.push_back(MakeCard(ability, colorStyle, uiZoomRatio));
    LOGD("Add colorStyleID = %s for no result, total = %d!", colorStyle->keyID.c_str(), count);
    rows.erase(rows.begin() + pick);
    weights.erase(weights.begin() + pick);
  }
  NumberCards(cards);
  return cards;
}

}  // namespace tamb
