#pragma once

#include <string>

#include "recommend/card.h"
#include "xml/item_lookup.h"

namespace tamb {

// Lets a tester replace the recommendation by one card through two system properties:
// "vendor.mbt.TambAgent.enableForceCard" set to 1, and "vendor.mbt.TambAgent.forceCard" set to
// "mode[,colour style[,spot light]]". Both are read anew at every call.
class OverrideNode {
 public:
  OverrideNode();

  bool IsForceCardEnabled() const;

  // False when no mode is named.
  bool GetForceCard(std::string& abilityID, std::string& colorStyleID,
                    std::string& spotLightID) const;
  bool HasForceCard() const;

  // Leaves the cards alone when the named mode is not configured.
  void ApplyOverride(CardList& resultList, const ItemMap& abilityMap, const ItemMap& colorStyleMap,
                     const ItemMap& spotLightMap) const;
};

}  // namespace tamb
