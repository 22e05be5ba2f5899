/*
 * Builds the list of recommended colour styles and keeps it until it is reset. Process matches the
 * configured styles against the cached frames, then hands their names, the scene names and the
 * user's history to the ranker, whose answer is turned back into configured items. If the ranker
 * is off, has no history or throws, the matched order stands. The ranker works with names and the
 * configuration with keys, so `cardDescribe` translates in both directions.
 */
#include "ability/color_style_node.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ability/echo.h"
#include "cache/cache_node.h"
#include "utils/host_arrays.h"
#include "xml/item_lookup.h"
#include "xml/xml_node.h"

namespace tamb {
namespace {

constexpr ItemWording kColorStyleWording{
    "colorStyle", "colorStyleRecommendParam", "ColorStyle", "ColorStyle", "!", true};

// The AI scene classes that the preference history tells apart, and its names for them.
constexpr struct {
  // An index into a frame's class states. The order of the rows is the order in which the names
  // reach the ranker.
  size_t classId;
  const char* name;
} kPreferenceScenes[] = {{22, "风景"}, {0, "人像"}, {4, "美食"}, {9, "夜景"}, {6, "建筑"}};

// A missing table acts as an empty one: PreferenceName then falls back to the style's own name,
// and KeyOfName finds nothing.
ArrayView<_QThinkingBase_> Describes(const _QAbilityNodeProcessParam_& param) {
  if (!param.cardDescribe) return {};
  return {param.cardDescribe->data(), static_cast<int64_t>(param.cardDescribe->size())};
}

// What the preference history calls the style.
const std::string& PreferenceName(const _QBaseInfo_& style, ArrayView<_QThinkingBase_> describes) {
  // The first entry with the key decides here, whereas KeyOfName lets the last one with the name
  // win: of (k1, A) and (k2, A), the name A gives k2. The returned reference points into the table
  // or the style and must not outlive them.
  for (const _QThinkingBase_& entry : describes)
    if (entry.keyID == style.keyID) return entry.keyName;
  return style.name;
}

// The key of the last entry of that name, or null.
const std::string* KeyOfName(const std::string& name, ArrayView<_QThinkingBase_> describes) {
  const std::string* key = nullptr;
  for (const _QThinkingBase_& entry : describes)
    if (entry.keyName == name) key = &entry.keyID;
  return key;
}

void LogNames(const char* label, const std::vector<std::string>& names) {
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  std::string line;
  for (size_t i = 0; i < names.size(); ++i) line += (i == 0 ? "" : ",") + names[i];
  LOGD("%s(%zu): [%s]", label, names.size(), line.c_str());
}

// The ranker may name any configured style, also one whose conditions did not hold. The keys of
// those that the user has liked often enough go into `fromEchoKeys`.
ItemList ResolveEchoResult(const _QAbilityNodeProcessParam_& param,
                           const std::vector<std::string>& names,
                           const std::unordered_set<std::string>& fromEchoNames,
                           std::unordered_set<std::string>& fromEchoKeys) {
  const ItemMap styles = MapByKey(param.xmlNode->colorStyleRecommendParam.infoList);
  ItemList picked;
  // A name that leads to no configured style is skipped, so the list can be shorter than `names`,
  // or empty. The order stays the ranker's.
  for (const std::string& name : names) {
    const std::string* key = KeyOfName(name, Describes(param));
    if (!key) {
      LOGD("echo pick: %s not found in cardDescribe->colorStyle", name.c_str());
      continue;
    }
    ItemPtr style = FindItem(styles, *key);
    if (!style) {
      LOGD("echo pick: %s keyID: %s not found in infoList", name.c_str(), key->c_str());
      continue;
    }
    LOGD("echo pick: %s -> keyID: %s", name.c_str(), key->c_str());
    // `key` points into `cardDescribe`, not into the style, so it can still be used after this
    // move.
    picked.push_back(std::move(style));
    if (fromEchoNames.count(name) != 0) fromEchoKeys.insert(*key);
  }
  return picked;
}

}  // namespace

ColorStyleNode::ColorStyleNode() : AbilityNode("ColorStyleNode", kColorStyleWording) {
  LOGD("ColorStyleNode create ....");
}

ColorStyleNode::~ColorStyleNode() { LOGD("ColorStyleNode release ...."); }

void ColorStyleNode::Reset() {
  recommendColorStyleList.clear();
  hitSceneTypeIndices.clear();
  echoResultNames.clear();
  fromEchoKeyIds.clear();
}

int32_t ColorStyleNode::Process(const _QAbilityNodeProcessParam_* param) {
  // An empty list does not count as a result, so the next call matches again.
  if (!recommendColorStyleList.empty()) {
    LOGD("recommendColorStyleList has been calculated!");
  } else if (!param) {
    LOGW("ColorStyleNode processParam is nullptr!");
  } else if (!param->enable) {
    LOGD("colorStyle recommend closed!");
  } else {
    const XmlNode& config = *param->xmlNode;
    const ItemList recommendColorStyleListTmp =
        MatchItems(*param, config.colorStyleRecommendParam, config.colorStyleRecommendSmoothParam);
    // Only a missing answer falls back to the matched items. If the ranker ran but none of its
    // names was found, its empty list stands.
    recommendColorStyleList =
        _RankByPreference(*param, recommendColorStyleListTmp).value_or(recommendColorStyleListTmp);
  }
  return kQRetOk;
}

// The scene is that of the oldest cached frame.
std::vector<std::string> ColorStyleNode::_CollectScenes(const _QAbilityNodeProcessParam_& param) {
  const auto history = param.cacheNode->GetExtraAiSceneResult(param.extraType, param.extraIndex);
  if (history.empty()) {
    LOGW("cachedAiSceneResult2D is empty!");
    return {};
  }
  const std::vector<int32_t>& states = history[0];
  hitSceneTypeIndices.clear();
  // States {1, 0, 0, 0, 2} give the indices 0 and 4, and below the names of those two classes;
  // class 22 lies past the end and is left out.
  for (size_t id = 0; id < states.size(); ++id)
    if (states[id] > 0) hitSceneTypeIndices.push_back(static_cast<int32_t>(id));

  std::vector<std::string> scenes;
  for (const auto& [classId, name] : kPreferenceScenes)
    if (classId < states.size() && states[classId] > 0) scenes.emplace_back(name);
  return scenes;
}

std::optional<ItemList> ColorStyleNode::_RankByPreference(const _QAbilityNodeProcessParam_& param,
                                                          const ItemList& matched) {
  // Cleared before the early returns, so that a fallback does not show the ranker's answer from an
  // earlier run.
  echoResultNames.clear();
  fromEchoKeyIds.clear();
  if (!param.runEcho) {
    LOGD("close echo!");
    return std::nullopt;
  }

  // Comes before the check of the history, so the scenes are collected even if the ranking is then
  // skipped.
  const std::vector<std::string> scenes = _CollectScenes(param);
  std::vector<std::string> filters;
  for (const ItemPtr& style : matched) filters.push_back(PreferenceName(*style, Describes(param)));
  LogNames("scenes", scenes);
  LogNames("filters", filters);
  if (!param.echoHeatState) {
    LOGD("echoHeatState empty, fallback to recommendColorStyleListTmp");
    return std::nullopt;
  }

  try {
    return _RunRanker(param, scenes, filters);
  } catch (const std::exception& error) {
    LOGE("eng.decide failed: %s, fallback to recommendColorStyleListTmp", error.what());
    return std::nullopt;
  }
}

// A failure anywhere in the stage, a lack of memory too, leaves the matched order and no style from
// the user's history. The ranker's names, once it has given them, are kept for the event tracking.
ItemList ColorStyleNode::_RunRanker(const _QAbilityNodeProcessParam_& param,
                                    const std::vector<std::string>& scenes,
                                    const std::vector<std::string>& filters) {
  std::unordered_set<std::string> fromEchoNames;
  const Echo echo(param.xmlNode->echoParam);
  echoResultNames = echo.decide(param.echoHeatState, scenes, filters, fromEchoNames);
  LOGD("get echoresult, fromEchoNames size = %zu", fromEchoNames.size());
  // Filled apart and moved into the member at the end, so that a throw while resolving leaves
  // `fromEchoKeyIds` empty.
  std::unordered_set<std::string> fromEchoKeys;
  ItemList picked = ResolveEchoResult(param, echoResultNames, fromEchoNames, fromEchoKeys);
  fromEchoKeyIds = std::move(fromEchoKeys);
  return picked;
}

}  // namespace tamb
