/*
 * Unpacks the preference history from one JSON text wrapped in another. ParseHeatState parses the
 * outer text, FindContent walks down to the string in the first item of the camera module, and
 * that string is parsed again and handed to ReadContent. A fault in the wrapping or in either heat
 * table is logged and voids the whole result, while the positive counts are optional.
 */
#include "ability/heat_state.h"

#include "platform/json_tree.h"
#include "platform/log.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

using qel::JsonTree;

// The content text lies deepest: root, modules, module, items, item.
constexpr size_t kLevelsRead = 5;

// Logs the fault unless `sound`.
bool Require(bool sound, const char* fault) {
  // Handing `sound` back lets callers test, log and leave in one expression.
  if (!sound) LOGD("Echo::decide: %s", fault);
  return sound;
}

bool IsFilledArray(const JsonTree* value) {
  return value && value->IsArray() && !value->children.empty();
}

const JsonTree* FindCameraModule(const JsonTree& modules) {
  // The first camera module wins. If its items turn out to be unusable, FindContent does not look
  // for another one.
  for (const JsonTree& module : modules.children) {
    const JsonTree* type = module.Find("moduleType");
    if (type && type->IsString() && type->text == "CAMERA") return &module;
  }
  return nullptr;
}

// The result points into `root`, so the tree must outlive it.
const std::string* FindContent(const JsonTree& root) {
  if (!Require(root.IsObject(), "heatStateJson root must be a JSON object")) return nullptr;

  const JsonTree* modules = root.Find("moduleResults");
  if (!Require(IsFilledArray(modules), "heatStateJson missing or empty 'moduleResults'"))
    return nullptr;

  const JsonTree* module = FindCameraModule(*modules);
  if (!Require(module, "moduleResults has no moduleType 'CAMERA'")) return nullptr;

  const JsonTree* items = module->Find("items");
  if (!Require(IsFilledArray(items), "heatStateJson moduleResults[0] missing or empty 'items'"))
    return nullptr;

  // front() is valid because the check above has ruled out an empty array. Items after the first
  // are not read.
  const JsonTree* content = items->children.front().Find("content");
  if (!Require(content && content->IsString(), "heatStateJson items[0] missing 'content' string"))
    return nullptr;
  return &content->text;
}

// Serves both the vector of H_global and the maps inside H_scene. On a fault the heats read so far
// stay in the container, and ReadContent drops the whole state.
template <typename Heats>
bool ReadHeats(const JsonTree& object, Heats& heats, const char* fault) {
  for (const JsonTree& heat : object.children) {
    if (!Require(heat.IsNumber(), fault)) return false;
    // Appending keeps the text's order in the vector. For a map the position is only a hint, and a
    // repeated name keeps its first value.
    heats.insert(heats.end(), {heat.key, static_cast<float>(heat.number)});
  }
  return true;
}

bool ReadSceneHeats(const JsonTree& scenes, HeatState& state) {
  for (const JsonTree& scene : scenes.children) {
    // Indexing creates the scene's entry even if it has no heats. A scene that occurs twice is
    // merged into one map.
    if (!Require(scene.IsObject(), "H_scene[] must be a JSON object") ||
        !ReadHeats(scene, state.H_scene[scene.key], "H_scene[][] must be a number"))
      return false;
  }
  return true;
}

// More lenient than the heats: a missing table is only logged, and an entry that is not a number
// is skipped by itself. A repeated name keeps its last count.
void ReadPositiveCounts(const JsonTree* counts, HeatState& state) {
  if (!Require(counts && counts->IsObject(), "content has no 'positive_count' or not object, skip"))
    return;
  for (const JsonTree& count : counts->children)
    if (count.IsNumber()) state.positive_count[count.key] = TruncateToInt(count.number);
}

std::optional<HeatState> ReadContent(const JsonTree& content) {
  const JsonTree* global = content.Find("H_global");
  const JsonTree* scenes = content.Find("H_scene");
  HeatState state;
  // The order matters, as each && stops at the first fault: both pointers are tested before they
  // are dereferenced.
  const bool sound = Require(content.IsObject(), "content must be a JSON object") &&
                     Require(global, "content missing field 'H_global'") &&
                     Require(scenes, "content missing field 'H_scene'") &&
                     Require(global->IsObject(), "H_global must be a JSON object") &&
                     ReadHeats(*global, state.H_global, "H_global[] must be a number") &&
                     Require(scenes->IsObject(), "H_scene must be a JSON object") &&
                     ReadSceneHeats(*scenes, state);
  if (!sound) return std::nullopt;
  ReadPositiveCounts(content.Find("positive_count"), state);
  return state;
}

}  // namespace

std::optional<HeatState> ParseHeatState(std::string_view text) {
  const std::optional<JsonTree> root = qel::ParseJsonTree(text, kLevelsRead);
  // Points into `root`, which therefore has to stay in scope until the second parse is done.
  const std::string* contentText = root ? FindContent(*root) : nullptr;
  if (!contentText) return std::nullopt;

  const std::optional<JsonTree> content = qel::ParseJsonTree(*contentText, kLevelsRead);
  return content ? ReadContent(*content) : std::nullopt;
}

}  // namespace tamb
