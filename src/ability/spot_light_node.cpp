/*
 * Picks spot-light effects by passing the configured groups to MatchItems, and holds a non-empty
 * answer until Reset. Unlike the camera modes there is no fallback, so the list can stay empty.
 */
#include "ability/spot_light_node.h"

#include "xml/xml_node.h"

namespace tamb {

constexpr ItemWording kSpotLightWording{
    "spotLight", "spotLightRecommendParam", "SpotLight", "SpotLight", "!", true};

SpotLightNode::SpotLightNode() : AbilityNode("SpotLightNode", kSpotLightWording) {
  LOGD("SpotLightNode create ....");
}

SpotLightNode::~SpotLightNode() { LOGD("SpotLightNode release ...."); }

int32_t SpotLightNode::Process(const _QAbilityNodeProcessParam_* param) {
  // Only a non-empty list counts as calculated, so after a step without a match the next call
  // tries again.
  if (!recommendSpotLightList.empty()) {
    LOGD("recommendSpotLightList has been calculated!");
  } else if (!param) {
    LOGW("SpotLightNode processParam is nullptr!");
  } else if (!param->enable) {
    LOGD("spotLight recommend closed!");
  } else {
    const XmlNode& config = *param->xmlNode;
    recommendSpotLightList =
        MatchItems(*param, config.spotLightRecommendParam, config.spotLightRecommendSmoothParam);
  }
  return kQRetOk;
}

}  // namespace tamb
