// Which of the recommended items the camera can offer right now. The order is kept.
#pragma once

#include <vector>

#include "xml/item.h"

namespace tamb {

struct ShootingContext {
  bool teleconverter = false;
  bool livePhoto = false;
  bool birdDetected = false;
  bool generatedImageWanted = false;
};

// With any group limits, a group that they do not name is limited to one mode.
ItemList _FilterAbilityList(const ItemList& abilities, const ShootingContext& context,
                            const std::vector<_QGroupCount_>& groupLimits);

ItemList _FilterColorStyleList(const ItemList& colorStyles, const ShootingContext& context);
ItemList _FilterSpotLightList(const ItemList& spotLights, const ShootingContext& context);

}  // namespace tamb
