#include "base/override_node.h"

#include <string_view>
#include <utility>

#include "platform/log.h"
#include "platform/properties.h"

namespace tamb {
namespace {

constexpr char kEnableProperty[] = "vendor.mbt.TambAgent.enableForceCard";
constexpr char kCardProperty[] = "vendor.mbt.TambAgent.forceCard";

// Takes the text before the next comma, and that comma, off the front.
std::string_view TakeField(std::string_view& text) {
  const size_t comma = text.find(',');
  const std::string_view field = text.substr(0, comma);
  text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
  return field;
}

ItemPtr FindExtra(const ItemMap& items, const std::string& key, const char* kind) {
  if (key.empty()) return nullptr;
  ItemPtr item = FindItem(items, key);
  if (!item)
    LOGW("OverrideNode::ApplyOverride %sID='%s' not found in %sMap", kind, key.c_str(), kind);
  return item;
}

}  // namespace

OverrideNode::OverrideNode() { LOGD("OverrideNode create, prop=%s", kCardProperty); }

bool OverrideNode::IsForceCardEnabled() const {
  constexpr char kBlanks[] = " \t\r\n";
  std::string value = qel::getStringProperty(kEnableProperty, "");
  value.erase(value.find_last_not_of(kBlanks) + 1);
  value.erase(0, value.find_first_not_of(kBlanks));
  if (value.empty()) return false;

  const bool enabled = value == "1";
  LOGD("OverrideNode::IsForceCardEnabled prop='%s' enabled=%d", value.c_str(), enabled);
  return enabled;
}

bool OverrideNode::GetForceCard(std::string& abilityID, std::string& colorStyleID,
                                std::string& spotLightID) const {
  const std::string value = qel::getStringProperty(kCardProperty, "");
  std::string_view rest = value;
  abilityID = TakeField(rest);
  colorStyleID = TakeField(rest);
  spotLightID = rest;
  if (abilityID.empty()) return false;

  LOGD("OverrideNode::GetForceCard abilityID='%s' colorStyleID='%s' spotLightID='%s'",
       abilityID.c_str(), colorStyleID.c_str(), spotLightID.c_str());
  return true;
}

bool OverrideNode::HasForceCard() const {
  std::string abilityID, colorStyleID, spotLightID;
  return GetForceCard(abilityID, colorStyleID, spotLightID);
}

void OverrideNode::ApplyOverride(CardList& resultList, const ItemMap& abilityMap,
                                 const ItemMap& colorStyleMap, const ItemMap& spotLightMap) const {
  auto card = std::make_shared<_QRecommendNodeResult_>();
  if (!GetForceCard(card->abilityID, card->colorStyleID, card->spotLightID)) return;
  LOGD(
      "OverrideNode::ApplyOverride force abilityID='%s' colorStyleID='%s' spotLightID='%s', "
      "original resultList.size=%zu",
      card->abilityID.c_str(), card->colorStyleID.c_str(), card->spotLightID.c_str(),
      resultList.size());

  card->abilityInfo = FindItem(abilityMap, card->abilityID);
  if (!card->abilityInfo) {
    LOGW("OverrideNode::ApplyOverride abilityID='%s' not found in abilityMap, skip override!",
         card->abilityID.c_str());
    return;
  }
  card->colorStyleInfo = FindExtra(colorStyleMap, card->colorStyleID, "colorStyle");
  card->spotLightInfo = FindExtra(spotLightMap, card->spotLightID, "spotLight");
  card->effective = true;

  resultList = {std::move(card)};
  LOGD("OverrideNode::ApplyOverride done, resultList forced to 1 card");
}

}  // namespace tamb
