#pragma once

#include <cstdint>
#include <string>

#include "ability/ability_node.h"
#include "utils/keys.h"

namespace tamb {

// Recommends camera modes, which the configuration calls abilities.
class ModeSceneNode : public AbilityNode {
 public:
  ModeSceneNode();
  ~ModeSceneNode() override;

  // Keeps its result until Reset. Falls back to the default mode.
  int32_t Process(const _QAbilityNodeProcessParam_* param);
  void Reset() { recommendAbilityList.clear(); }

  // Best first.
  const ItemList& GetRecommendAbilityList() const { return recommendAbilityList; }

  // The best mode of the latest cycle that matched any. It outlives Reset.
  const std::string& GetTopKeyId() const { return topKeyId; }

 private:
  void SelectDefaultAbility(const XmlNode& config);

  ItemList recommendAbilityList;
  std::string topKeyId = kDefaultMode;
};

}  // namespace tamb
