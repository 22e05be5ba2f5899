#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abstract_node.h"
#include "orko_tamb_agent.h"
#include "utils/rect.h"

namespace tamb {

class CacheNode;
class XmlNode;
struct _QBaseInfo_;
struct _QThinkingBase_;

using ItemPtr = std::shared_ptr<const _QBaseInfo_>;
using ItemList = std::vector<ItemPtr>;

// What one step of a recommender works on. The two nodes and the frame are required.
struct _QAbilityNodeProcessParam_ {
  std::shared_ptr<XmlNode> xmlNode;
  std::shared_ptr<CacheNode> cacheNode;
  const QTambAgentInArgs* pInArgs = nullptr;
  std::string abilityName;  // The top mode of an earlier cycle.
  float uiZoomRatio = 0;
  int32_t luxIndex = 0;
  bool enable = false;
  RectF roi = kWholeImage;  // Only boxes inside it add to the areas.

  // Which of the cache's class histories to read; by default the frames' own.
  int32_t extraType = 0;
  int32_t extraIndex = -1;

  // The labels that the model's answers hit, null when there are none.
  const std::vector<int32_t>* embeddingHitIds = nullptr;

  // For colour styles only: the user's preference history, and the entries that tie the names used
  // in it to keys. Either may be null.
  const char* echoHeatState = nullptr;
  const std::vector<_QThinkingBase_>* cardDescribe = nullptr;
  bool runEcho = false;
};

// Base of the three recommenders.
class AbilityNode : public TambAgentAbstractNode {
 public:
  ~AbilityNode() override;

 protected:
  explicit AbilityNode(const char* name);
};

}  // namespace tamb
