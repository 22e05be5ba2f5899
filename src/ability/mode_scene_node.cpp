/*
 * Picks camera modes by passing the configured groups to MatchItems, and holds the answer until
 * Reset. A cycle that is disabled or matches nothing answers with the default mode instead.
 */
#include "ability/mode_scene_node.h"

#include "xml/item_lookup.h"
#include "xml/xml_node.h"

namespace tamb {

constexpr ItemWording kModeWording{"ability", "abilityRecommednParam", "Ability", "Mode", "",
                                   false};

ModeSceneNode::ModeSceneNode() : AbilityNode("ModeSceneNode", kModeWording) {
  LOGD("ModeSceneNode create ....");
}

ModeSceneNode::~ModeSceneNode() { LOGD("ModeSceneNode release ...."); }

int32_t ModeSceneNode::Process(const _QAbilityNodeProcessParam_* param) {
  // Tested before the parameter, so a kept result stands whatever is passed in.
  if (!recommendAbilityList.empty()) {
    LOGD("recommendAbilityList has been calculated!");
    return kQRetOk;
  }
  if (!param) {
    LOGW("ModeSceneNode processParam is nullptr!");
    return kQRetOk;
  }

  const XmlNode& config = *param->xmlNode;
  if (param->enable)
    recommendAbilityList =
        MatchItems(*param, config.abilityRecommednParam, config.abilityRecommednSmoothParam);

  // Only a real match moves topKeyId. After a cycle that fell back to the default, it still names
  // the earlier match.
  if (recommendAbilityList.empty())
    SelectDefaultAbility(config);
  else
    topKeyId = recommendAbilityList.front()->keyID;
  return kQRetOk;
}

void ModeSceneNode::SelectDefaultAbility(const XmlNode& config) {
  // If the configuration lacks the default mode the list stays empty, and the next Process
  // computes again.
  if (const ItemPtr item = FindFirstItem(config.abilityRecommednParam.infoList, kDefaultMode))
    recommendAbilityList.push_back(item);
}

}  // namespace tamb
