// What a recommender's step reads, wired as the agent wires it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ability/ability_node.h"
#include "cache/cache_node.h"
#include "support/config.h"
#include "support/frame_builder.h"

namespace tamb::test {

using Texts = std::vector<std::string>;

struct RecommenderStep {
  explicit RecommenderStep(std::string_view sections) {
    param.xmlNode = LoadConfig(sections);
    param.cacheNode = std::make_shared<CacheNode>(_QCacheNodeInitParam_{256});
    param.pInArgs = &frame.args();
    param.cardDescribe = &param.xmlNode->thinkingParam.cardDescribe.colorStyleList;
    param.uiZoomRatio = 1;
    param.enable = true;
  }

  // Caches the frame as it now stands, that many times, a tenth of a second apart.
  void Cache(int times = 1) {
    while (times-- > 0) param.cacheNode->CacheInArgsInfo(frame.Advance(0.1));
  }

  FrameBuilder frame;
  _QAbilityNodeProcessParam_ param;
};

// Sections whose items match when any cached frame hits.
inline std::string ItemSection(const std::string& section, const std::string& smoothing,
                               const std::string& items) {
  return "<" + section + "><" + smoothing +
         "><SmoothCondition w_size='256' s_type='2' s_th='1@1'/></" + smoothing + ">" + items +
         "</" + section + ">";
}
inline std::string Modes(const std::string& items) {
  return ItemSection("AbilityConfig", "AbilitySwitchSmooth", items);
}
inline std::string ColorStyles(const std::string& items) {
  return ItemSection("ColorStyleConfig", "ColorStyleSmooth", items);
}
inline std::string SpotLights(const std::string& items) {
  return ItemSection("SpotLightConfig", "SpotLightSmooth", items);
}

// The condition that the scene class is present.
inline std::string WhenScene(int id) {
  return "<Condition><AiSceneCondition ai_cls='" + std::to_string(id) + "@4'/></Condition>";
}

inline Texts KeysOf(const ItemList& items) {
  Texts keys;
  for (const ItemPtr& item : items) keys.push_back(item->keyID);
  return keys;
}

// Wraps a preference history the way the host sends it, behind a module that is not the camera's.
inline std::string HeatStateText(std::string_view content) {
  std::string text = R"({"moduleResults": [7, {"moduleType": "GALLERY", "items": []},)"
                     R"( {"moduleType": "CAMERA", "items": [{"content": ")";
  for (const char c : content) text += c == '"' ? std::string("\\\"") : std::string(1, c);
  return text + "\"}]}]}";
}

}  // namespace tamb::test
