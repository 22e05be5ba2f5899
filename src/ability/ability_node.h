#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abstract_node.h"
#include "orko_tamb_agent.h"
#include "utils/rect.h"
#include "xml/item.h"

namespace tamb {

class CacheNode;
class XmlNode;
struct _QThinkingBase_;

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

// How the log speaks of one kind of item.
struct ItemWording {
  const char* noun;
  const char* section;
  const char* heading;
  const char* entryLabel;
  const char* entryEnd;
  bool logsVerdict;  // Otherwise an item is announced before it is matched.
};

// Base of the three recommenders, which pick their items in the same way. It keeps nothing of a
// step's record once the step is over.
class AbilityNode : public TambAgentAbstractNode {
 public:
  ~AbilityNode() override;

 protected:
  AbilityNode(const char* name, const ItemWording& wording);

  // The open items whose conditions held over the cached frames as their smoothing rule asks, or
  // the section's if they have none. By priority, then by the number of frames that hit.
  ItemList MatchItems(const _QAbilityNodeProcessParam_& param, const _QRecommendParam_& items,
                      const _QSmoothParam_& sectionSmoothing) const;

 private:
  const ItemWording wording_;
};

}  // namespace tamb
