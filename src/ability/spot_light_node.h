#pragma once

#include <cstdint>

#include "ability/ability_node.h"

namespace tamb {

// Recommends spot-light effects.
class SpotLightNode : public AbilityNode {
 public:
  SpotLightNode();
  ~SpotLightNode() override;

  // Keeps its result until Reset.
  int32_t Process(const _QAbilityNodeProcessParam_* param);
  void Reset() { recommendSpotLightList.clear(); }

  // Best first.
  const ItemList& GetRecommendSpotLightList() const { return recommendSpotLightList; }

 private:
  ItemList recommendSpotLightList;
};

}  // namespace tamb
