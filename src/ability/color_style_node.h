#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ability/ability_node.h"

namespace tamb {

// Recommends colour styles: those whose conditions hold, ranked anew by the user's preferences.
class ColorStyleNode : public AbilityNode {
 public:
  ColorStyleNode();
  ~ColorStyleNode() override;

  // Keeps its result until Reset.
  int32_t Process(const _QAbilityNodeProcessParam_* param);
  void Reset();

  // Best first.
  const ItemList& GetRecommendColorStyleList() const { return recommendColorStyleList; }

  // The AI scene classes that the ranker saw, and the names that it answered.
  const std::vector<int32_t>& GetHitSceneTypeIndices() const { return hitSceneTypeIndices; }
  const std::vector<std::string>& GetEchoResultNames() const { return echoResultNames; }

  // Whether the ranker picked this style and the user has liked it often enough.
  bool IsFromEcho(const std::string& keyID) const { return fromEchoKeyIds.count(keyID) != 0; }

 private:
  std::vector<std::string> _CollectScenes(const _QAbilityNodeProcessParam_& param);

  // Nothing when the ranker is off or cannot run.
  std::optional<ItemList> _RankByPreference(const _QAbilityNodeProcessParam_& param,
                                            const ItemList& matched);
  ItemList _RunRanker(const _QAbilityNodeProcessParam_& param,
                      const std::vector<std::string>& scenes,
                      const std::vector<std::string>& filters);

  ItemList recommendColorStyleList;
  std::vector<int32_t> hitSceneTypeIndices;
  std::vector<std::string> echoResultNames;
  std::unordered_set<std::string> fromEchoKeyIds;
};

}  // namespace tamb
