// The crop strategies for one person, and the scenes that reorder them.
#include "xml/readers.h"

namespace tamb {
namespace {

// Serves as the callback that _ParseCropStrategy hands to ReadEach, so one strategy can hold
// several of these entries, each pairing a yaw interval with its own anchor_x. It has no test for
// a missing element, unlike the two readers below, which receive the result of Child directly.
void ReadYawCompensation(ConfigElement node, _QYawCompensation_& yaw) {
  node.Read("yaw_min", yaw.yawMin);
  node.Read("yaw_max", yaw.yawMax);
  node.Read("anchor_x", yaw.anchorX);
}

// A strategy holds one lean block, not a list. When the element is missing, the function returns
// before touching `lean`, so the struct keeps the values it came with and the log line does not
// appear. Left and right are read apart: two ranges and one anchor for each side.
void ReadLeanCompensation(ConfigElement node, BodyLeanCompensation& lean) {
  if (!node) return;
  node.ReadRange("body_left_range", lean.bodyLeftRange, 0, 1);
  node.ReadRange("body_right_range", lean.bodyRightRange, 0, 1);
  node.ReadRange("head_left_range", lean.headLeftRange, 0, 1);
  node.ReadRange("head_right_range", lean.headRightRange, 0, 1);
  node.Read("anchor_x_left", lean.anchorXLeft);
  node.Read("anchor_x_right", lean.anchorXRight);
  LOGD("BodyLeanCompensation anchorXLeft=%f, anchorXRight=%f!", lean.anchorXLeft,
       lean.anchorXRight);
}

// Works like ReadLeanCompensation, but with a single range per side. A missing element again
// leaves `pos` as it was.
void ReadPosCompensation(ConfigElement node, BodyPosCompensation& pos) {
  if (!node) return;
  node.ReadRange("rel_x_left_range", pos.relXLeftRange, 0, 1);
  node.ReadRange("rel_x_right_range", pos.relXRightRange, 0, 1);
  node.Read("anchor_x_left", pos.anchorXLeft);
  node.Read("anchor_x_right", pos.anchorXRight);
  LOGD("BodyPosCompensation anchorXLeft=%f, anchorXRight=%f!", pos.anchorXLeft, pos.anchorXRight);
}

// Fills one strategy from three places: attributes of the element itself, repeated YawCompensation
// children, and one child each for lean and position. The three enable flags are read
// independently of those blocks, so a block is filled even while its flag is off; code that uses a
// block has to look at the flag as well.
void _ParseCropStrategy(ConfigElement node, _QCropStrategy_& strategy) {
  node.Read("name", strategy.name);
  node.Read("priority", strategy.priority);
  node.Read("head_area_min", strategy.headAreaMin);
  node.Read("head_area_max", strategy.headAreaMax);
  node.Read("h_ratio", strategy.hRatio);
  node.Read("w_ratio", strategy.wRatio);
  node.Read("anchor_y", strategy.anchorY);
  node.Read("anchor_x", strategy.anchorX);
  node.Read("anchor_y_shift_squat", strategy.anchorYShiftSquat);
  node.Read("pitch_recommend", strategy.pitchRecommend);
  node.ReadRange("pitch_range", strategy.pitchRange);
  node.Read("enable_yaw", strategy.enableYaw);
  node.Read("enable_lean", strategy.enableLean);
  node.Read("enable_pos", strategy.enablePos);
  node.ReadList("protect_boxes", strategy.protectBoxes);
  node.ReadEach("YawCompensation", strategy.yawCompensation, ReadYawCompensation);
  ReadLeanCompensation(node.Child("BodyLeanCompensation"), strategy.lean);
  ReadPosCompensation(node.Child("BodyPosCompensation"), strategy.pos);
  LOGD("CropStrategy name=%s, priority=%d, headAreaMin=%f, headAreaMax=%f, hRatio=%f, anchorY=%f!",
       strategy.name.c_str(), strategy.priority, strategy.headAreaMin, strategy.headAreaMax,
       strategy.hRatio, strategy.anchorY);
}

// A missing Labels element is logged but does not end the function, so the loop counts on Children
// yielding nothing for it.
void ReadTaskLabels(ConfigElement labels, _QCompositionFactorConf_& conf) {
  if (!labels) LOGD("_ParseCompositionFactorConf has no Labels node!");
  for (const ConfigElement label : labels.Children("Label")) {
    std::string task;
    label.Read("task", task);
    // A label without a task has no key to be filed under, so it is skipped rather than stored
    // under the empty string.
    if (task.empty()) continue;
    std::vector<std::string> names;
    label.ReadList("value", names);
    // Logged before the move below, after which the size of `names` can no longer be relied on.
    LOGD("_ParseCompositionFactorConf Label task=%s, size=%d!", task.c_str(), SizeOf(names));
    // Assignment replaces the whole list. If a task is given first with three names and later with
    // one, it ends up with that one name.
    conf.taskLabels[task] = std::move(names);
  }
}

// Each attribute is named after a strategy.
std::map<std::string, int32_t> ReadPriorities(ConfigElement node) {
  std::map<std::string, int32_t> priorities;
  // The subscript creates the entry with 0 before Read receives the reference to it, so an
  // attribute's name is in the map whatever Read does. An element with a="2" and b="1" gives {a:
  // 2, b: 1}.
  for (const char* strategy : node.AttributeNames()) node.Read(strategy, priorities[strategy]);
  return priorities;
}

// Follows the same pattern as ReadTaskLabels: log a missing element, skip scenes without a name,
// and file the rest by name.
void ReadScenePriorities(ConfigElement scenes, _QCompositionFactorConf_& conf) {
  if (!scenes) LOGD("_ParseCompositionFactorConf has no SceneLevelPriority node!");
  for (const ConfigElement scene : scenes.Children("Scene")) {
    std::string name;
    scene.Read("name", name);
    if (name.empty()) continue;
    _QScenePriority_& priority = conf.sceneLevelPriority[name];
    // Both maps are replaced together. When a scene's name comes twice, the later H and V stand
    // and nothing of the earlier ones is merged in.
    priority = {ReadPriorities(scene.Child("H")), ReadPriorities(scene.Child("V"))};
    LOGD("_ParseCompositionFactorConf Scene=%s, hSize=%d, vSize=%d!", name.c_str(),
         SizeOf(priority.H), SizeOf(priority.V));
  }
}

}  // namespace

// Used by _ParseCompositionMODParam for two separate groups, CropStrategiesV and CropStrategiesH.
// A missing group leaves its vector untouched. The priorities are read but not used for sorting
// here.
void _ParseCropStrategies(ConfigElement parent, const char* name,
                          std::vector<_QCropStrategy_>& strategies) {
  const ConfigElement node = parent.KeyChild(name, __func__);
  if (!node) return;
  node.ReadEach("CropStrategy", strategies, _ParseCropStrategy);
  LOGD("_ParseCropStrategies tag=%s, size=%d!", name, SizeOf(strategies));
}

void _ParseCompositionFactorConf(ConfigElement parent, _QCompositionFactorConf_& conf) {
  const ConfigElement node = parent.KeyChild("CompositionFactorConf", __func__);
  if (!node) return;
  node.ReadList("task_names", conf.taskNames);
  // The attribute on the element itself takes precedence; the TaskNames child is read only when
  // the list is still empty after it.
  if (conf.taskNames.empty()) node.ReadChildList("TaskNames", "value", conf.taskNames);
  LOGD("_ParseCompositionFactorConf taskNames.size=%d!", SizeOf(conf.taskNames));
  node.Child("AIGCEntryClsConf").ReadList("value", conf.aigcEntryClsConf);
  LOGD("_ParseCompositionFactorConf aigcEntryClsConf.size=%d!", SizeOf(conf.aigcEntryClsConf));
  ReadTaskLabels(node.Child("Labels"), conf);
  ReadScenePriorities(node.Child("SceneLevelPriority"), conf);
}

}  // namespace tamb
