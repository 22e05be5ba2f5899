// What the agent can recommend: camera modes (abilities), colour styles and spot lights.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "utils/relation.h"
#include "xml/condition.h"

namespace tamb {

// Values of an item's `use`. An exclusive mode and an exclusive colour style never share a card.
enum ItemUse : int32_t { kItemOpen = 1, kItemExclusive = 2, kItemClosed = 3 };

struct _QBaseInfo_ {
  std::string keyID = "default";  // Identifies the item within the agent.
  std::string outID;              // Identifies it to the host.
  std::string name = "default";
  int32_t priority = 0;  // Lower comes first.
  int32_t use = kItemOpen;
  int32_t group = 0;  // See _QGroupCount_.

  // When it is a candidate.
  std::vector<_QCondition_> conditions;
  _QSmoothParam_ selfSmoothParam;  // Unless empty, replaces the section's smoothing.
  _QRelationValue_<float> timeInterval;
  bool supportTeleconverter = false;
  bool supportLivePhoto = false;
  bool birdDetected = false;  // Only while a bird is in view.

  // The keys of the items that it can share a card with.
  _QRelationValue_<std::vector<std::string>> unSupportCS;
  _QRelationValue_<std::vector<std::string>> supportAbility;

  // What its card carries. The first four lists are parallel, but may differ in length.
  std::vector<float> targetUiZoom;
  std::vector<std::string> targetMM;
  std::vector<std::string> bokehDegree;
  std::vector<std::string> flashState;
  std::vector<std::string> spotLight;
  std::vector<std::string> csStyle;
  std::vector<std::string> mode;
  bool effective = false;
  int32_t addBeilv = 0;  // Whether the title names the magnification.
};

// Recommenders and cards keep the items that they picked.
using ItemPtr = std::shared_ptr<const _QBaseInfo_>;
using ItemList = std::vector<ItemPtr>;

struct _QRecommendParam_ {
  ItemList infoList;  // By priority, then key, then first focal length.
};

// How many modes of one group a recommendation may hold.
struct _QGroupCount_ {
  int32_t id = 0;
  int32_t count = 1;
};

}  // namespace tamb
