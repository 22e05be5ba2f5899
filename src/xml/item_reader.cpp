/*
 * Builds the lists of recommendable items: abilities, colour styles and spot lights. For each
 * section the smoothing is read first, then the items, where every matching element becomes one
 * shared item with its traits, card contents and conditions. The finished list is sorted, so its
 * order does not depend on the file except between items that compare equal. Colour styles and
 * spot lights share one reader driven by a table of names; abilities have their own, because they
 * also carry group counts.
 */
#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>

#include "xml/readers.h"

namespace tamb {
namespace {

void ReadTraits(ConfigElement node, _QBaseInfo_& item) {
  node.Read("name", item.name);
  node.Read("key_id", item.keyID);
  // Passes the key that was just read as a third argument, so key_id has to be read first. In the
  // opposite order this call would be given the initial "default" instead.
  node.Read("out_id", item.outID, item.keyID);
  node.Read("priority", item.priority);
  node.Read("t_interval", item.timeInterval, kEqualsZero<float>);
  node.Read("unsupportCS", item.unSupportCS);
  node.Read("supportAbility", item.supportAbility);
  node.Read("effective", item.effective);
  node.Read("use", item.use);
  node.Read("support_teleconverter", item.supportTeleconverter);
  node.Read("support_livephoto", item.supportLivePhoto);
  node.Read("bird_detected", item.birdDetected);
  node.Read("add_beilv", item.addBeilv);
  node.Read("group", item.group);
  LOGD(
      "BaseInfo name = %s, key_id = %s, out_id = %s, priority = %d, timeInterval = %f,%d, "
      "unSupportCS.size = %d, supportAbility.size = %d",
      item.name.c_str(), item.keyID.c_str(), item.outID.c_str(), item.priority,
      VALUE_AND_OP(item.timeInterval), SizeOf(item.unSupportCS.value),
      SizeOf(item.supportAbility.value));
  LOGD("effective = %d, use = %d, addBeilv = %d!", item.effective, item.use, item.addBeilv);
}

void _ParseBaseInfo(ConfigElement node, _QBaseInfo_& item) {
  // The list parameter is `auto&` because targetUiZoom holds floats while the other lists hold
  // strings.
  const auto readList = [node](const char* attribute, auto& list, const char* label) {
    node.ReadList(attribute, list);
    LogList(label, list);
  };
  ReadTraits(node, item);
  readList("target_mm", item.targetMM, "baseInfo->targetMM");
  readList("bokeh_degree", item.bokehDegree, "baseInfo->bokehDegree");
  readList("flash_state", item.flashState, "baseInfo->flashState");
  readList("spotlight", item.spotLight, "baseInfo->spotLight");
  readList("cs_style", item.csStyle, "baseInfo->csStyle");
  readList("mode", item.mode, "baseInfo->mode");
  // This smoothing belongs to the single item; the section's own is read by the callers of
  // _ParseInfo.
  _ParseSmoothParam(node, "SelfSmooth", item.selfSmoothParam);
  readList("target_ui_zoom", item.targetUiZoom, "baseInfo->targetUiZoom");
}

// Shorter focal lengths come first, which puts plain digits in numeric order: "23" before "100".
auto SortKey(const _QBaseInfo_& item) {
  // Guards the call to front() below, which is undefined on an empty vector. As part of the key it
  // also puts items without a focal length ahead of those with one, since false sorts before true.
  const bool hasFocalLength = !item.targetMM.empty();
  const auto focalLength = hasFocalLength ? std::string_view(item.targetMM.front()) : "";
  // Compares field by field: priority 1 with key "b" precedes priority 2 with key "a". At equal
  // priority and key, "23" precedes "100" by its length of 2 against 3, and "35" precedes "50" by
  // its text. The views point into `item`, so the tuple must not outlive it.
  return std::tuple(item.priority, std::string_view(item.keyID), hasFocalLength, focalLength.size(),
                    focalLength);
}

void ReadGroup(ConfigElement node, _QGroupCount_& group) {
  node.Read("id", group.id);
  node.Read("count", group.count);
  LOGD("GroupCount id = %d, count = %d", group.id, group.count);
}

void _ParseInfo(ConfigElement section, const char* tag, ItemList& items) {
  LOGD("_ParseInfo nameTag = %s", tag);
  for (const ConfigElement node : section.Children(tag)) {
    // The item can be changed only through this pointer. It is filled completely before it joins
    // the list, whose pointers are to const.
    auto item = std::make_shared<_QBaseInfo_>();
    _ParseBaseInfo(node, *item);
    _ParseConditions(node, item->conditions);
    items.push_back(std::move(item));
  }
  LOGD(" parser base info and conditions %s id done", tag);

  // Stability matters for items with equal sort keys: they keep their order in the list, and
  // lookups by key pick the first or the last of them.
  std::stable_sort(items.begin(), items.end(),
                   [](const ItemPtr& a, const ItemPtr& b) { return SortKey(*a) < SortKey(*b); });
  for (const ItemPtr& item : items) {
    LOGD("xxxnameTag = %s, keyID = %s, name = %s, priority = %d!", tag, item->keyID.c_str(),
         item->name.c_str(), item->priority);
    LogList("info->targetMM", item->targetMM);
  }
  LOGD("infoList size = %d", SizeOf(items));
}

// No check is made for a missing GroupCount element; ReadEach is called on whatever Child returns.
void _ParseGroupCount(ConfigElement section, std::vector<_QGroupCount_>& groups) {
  section.Child("GroupCount").ReadEach("Group", groups, ReadGroup);
  LOGD("[##] GroupCount size = %d", SizeOf(groups));
}

// The names that tell one section from another: its element, its smoothing child, its item
// elements and the prefix used in the log.
struct ItemSection {
  const char *element, *smoothing, *item, *logName;
};
constexpr ItemSection kColorStyles{"ColorStyleConfig", "ColorStyleSmooth", "ColorStyle",
                                   "colorStyle"};
constexpr ItemSection kSpotLights{"SpotLightConfig", "SpotLightSmooth", "SpotLight", "spotLight"};

// Fills the items and the smoothing of one section. If the section is missing, both stay as they
// were, and the log still reports their sizes.
void ReadItemSection(ConfigElement root, const ItemSection& names, _QRecommendParam_& items,
                     _QSmoothParam_& smooth) {
  if (const ConfigElement section = root.Child(names.element)) {
    _ParseSmoothParam(section, names.smoothing, smooth);
    _ParseInfo(section, names.item, items.infoList);
  }
  LOGD(
      "[++++] %sRecommendParam.infoList size = %d, "
      "%sRecommendSmoothParam.smoothInfoList size = %d",
      names.logName, SizeOf(items.infoList), names.logName, SizeOf(smooth.smoothInfoList));
}

}  // namespace

// Does the work of ReadItemSection for abilities, with the group counts read in between. The
// counts are only collected here; no ability is dropped because of them.
void _ParseAbilityConfig(ConfigElement root, _QRecommendParam_& items, _QSmoothParam_& smooth,
                         std::vector<_QGroupCount_>& groups) {
  LOGD("[++++] _ParseAbilityConfig ....");
  if (const ConfigElement section = root.Child("AbilityConfig")) {
    _ParseSmoothParam(section, "AbilitySwitchSmooth", smooth);
    _ParseGroupCount(section, groups);
    _ParseInfo(section, "Ability", items.infoList);
  }
  LOGD(
      "[++++] abilityRecommednParam.infoList size = %d, "
      "abilityRecommednSmoothParam.smoothInfoList size = %d, groupCountList size = %d",
      SizeOf(items.infoList), SizeOf(smooth.smoothInfoList), SizeOf(groups));
}

void _ParseColorStyleConfig(ConfigElement root, _QRecommendParam_& items, _QSmoothParam_& smooth) {
  ReadItemSection(root, kColorStyles, items, smooth);
}

void _ParseSpotLightConfig(ConfigElement root, _QRecommendParam_& items, _QSmoothParam_& smooth) {
  ReadItemSection(root, kSpotLights, items, smooth);
}

}  // namespace tamb
