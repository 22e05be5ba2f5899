/*
 * Blends each style's general and per-scene heat into a preference, adds a bonus for styles whose
 * conditions hold, and turns the sorted scores into a short list. decide runs the steps in order:
 * parse the history, Score, Prune, Explore, then pick the answered styles with enough positive
 * feedback. Prune reorders its own copy of the scored list, so Explore can still look up what was
 * pruned. The object holds nothing but its constant parameters, so no call of decide affects the
 * next.
 */
#include "ability/echo.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "ability/heat_state.h"
#include "platform/log.h"

namespace tamb {
namespace {

using Names = std::vector<std::string>;

struct EchoCandidate {
  std::string name;
  bool fromAi = false;  // Its conditions hold.
  float score = 0;
  bool promoted = false;
  size_t index = 0;  // In the history.
};

using Candidates = std::vector<EchoCandidate>;

// A score that is not a number, which heats beyond the float range can give, comes last.
bool CompareEchoCandidate(const EchoCandidate& a, const EchoCandidate& b) {
  // Only one of the two is NaN here, and the other goes first. Without this line a NaN would tie
  // with every number, which breaks the strict weak ordering that std::sort requires.
  if (std::isnan(a.score) != std::isnan(b.score)) return std::isnan(b.score);
  // Equal scores, and two NaNs, fall back to the place in the history, because std::sort does not
  // keep the order of ties by itself.
  return a.score > b.score || (!(a.score < b.score) && a.index < b.index);
}

void LogHeatState(const HeatState& heat) {
  // Leaves before the loops, so that a large history costs nothing when debug logging is off.
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  LOGD("Echo::decide H_global size = %zu", heat.H_global.size());
  for (size_t i = 0; i < heat.H_global.size(); ++i)
    LOGD("Echo::decide H_global[%zu]: %s = %f", i, heat.H_global[i].first.c_str(),
         heat.H_global[i].second);
  LOGD("Echo::decide H_scene size = %zu", heat.H_scene.size());
  for (const auto& [scene, heats] : heat.H_scene) {
    LOGD("Echo::decide H_scene[%s] filter count = %zu", scene.c_str(), heats.size());
    for (const auto& [name, value] : heats)
      LOGD("Echo::decide H_scene[%s][%s] = %f", scene.c_str(), name.c_str(), value);
  }
}

// The style's greatest heat among the scenes. Without a scene all styles are equally hot.
float SceneHeat(const HeatState& heat, const Names& scenes, const std::string& name) {
  // With 4 styles each gets 0.25. The size is not zero here, since Score calls this while looping
  // over H_global.
  if (scenes.empty()) return 1.0f / static_cast<float>(heat.H_global.size());
  // Starting at 0 means that a style unknown in these scenes, or with only negative heats there,
  // counts as 0.
  float greatest = 0;
  for (const std::string& scene : scenes) {
    const auto heats = heat.H_scene.find(scene);
    if (heats == heat.H_scene.end()) continue;
    const auto value = heats->second.find(name);
    if (value != heats->second.end()) greatest = std::max(greatest, value->second);
  }
  return greatest;
}

bool IsPromoted(const _QEchoParam_& param, bool fromAi, float preference, float score) {
  // The two preference limits come before the score. With T_promote 0.6, T_demote 0.1 and T_base
  // 0.5, an unmatched style of preference 0.7 is promoted even at score 0.3, while a matched one
  // of preference 0.05 is not, even at score 0.9.
  if (!fromAi && preference > param.T_promote) return true;
  if (fromAi && preference < param.T_demote) return false;
  return score > param.T_base;
}

// Every style of the history but the excluded one, best first.
Candidates Score(const _QEchoParam_& param, const HeatState& heat, const Names& scenes,
                 const Names& filters) {
  // The views point into the strings of filters, which outlive this set.
  const std::unordered_set<std::string_view> matched(filters.begin(), filters.end());
  Candidates scored;
  for (size_t i = 0; i < heat.H_global.size(); ++i) {
    const auto& [name, globalHeat] = heat.H_global[i];
    // The excluded style gets no score, but it still counts in the size that SceneHeat divides by.
    if (name == param.exclude) continue;

    // With W_g 0.25, a global heat of 0.8 and a scene heat of 0.4 give 0.2 + 0.3 = 0.5. If W_pref
    // is 1, W_ai 0.2 and W_cross 0.4, a matched style then scores 0.5 + 0.2 + 0.2 = 0.9 and an
    // unmatched one 0.5.
    const float preference =
        param.W_g * globalHeat + (1 - param.W_g) * SceneHeat(heat, scenes, name);
    const bool fromAi = matched.count(name) != 0;
    const float match = fromAi ? 1 : 0;
    const float score =
        param.W_pref * preference + param.W_ai * match + param.W_cross * match * preference;
    const bool promoted = IsPromoted(param, fromAi, preference, score);
    LOGD("Echo::decide i %zu name %s H %f A %d score %f R %d", i, name.c_str(), preference, fromAi,
         score, promoted);
    scored.push_back({name, fromAi, score, promoted, i});
  }
  std::sort(scored.begin(), scored.end(), CompareEchoCandidate);
  return scored;
}

// The promoted styles that score near the best one, at most hard_max of them, filled up to hard_min
// with the other promoted styles and then the rest. What hard_max drops does not come back.
Names Prune(const _QEchoParam_& param, Candidates scored) {
  if (param.hard_max < 0) throw std::length_error("hard_max is negative");

  // Both partitions must be stable, since the lists below are read off in the sorted order.
  const auto promotedEnd = std::stable_partition(scored.begin(), scored.end(),
                                                 [](const auto& style) { return style.promoted; });
  // The front is now the best promoted style. With a score of 0.9 and a ratio of 0.8 the cut is
  // 0.72, so a promoted style at 0.75 stays near the best and one at 0.6 does not. When nothing is
  // promoted, the range tested against the cut is empty.
  const float cut = scored.empty() ? 0 : scored.front().score * param.soft_score_ratio;
  const auto nearBestEnd = std::stable_partition(
      scored.begin(), promotedEnd, [&](const auto& style) { return style.score >= cut; });

  Names kept;
  const auto keepUpTo = [&](int32_t limit, auto style, auto end) {
    // The limit is for the whole of kept, not for one call. The signed comparison makes a negative
    // limit keep nothing instead of turning into a huge unsigned one.
    for (; style != end && static_cast<int64_t>(kept.size()) < limit; ++style)
      kept.push_back(style->name);
  };
  // With hard_max 2, hard_min 3 and four styles near the best, two are kept here and the next call
  // adds one from behind nearBestEnd. hard_min can thus lift the list above hard_max.
  keepUpTo(param.hard_max, scored.begin(), nearBestEnd);
  keepUpTo(param.hard_min, nearBestEnd, scored.end());
  return kept;
}

// Puts up to `extra` matched styles that were pruned right behind the best, so that the user still
// gets to try them.
void Explore(int32_t extra, const Candidates& scored, const Names& filters, Names& kept) {
  Names explored;
  for (const std::string& name : filters) {
    if (static_cast<int64_t>(explored.size()) >= extra) break;
    // A matched style that is excluded or has no entry in the history was never scored, so it is
    // not explored.
    const bool isScored = std::any_of(scored.begin(), scored.end(), [&](const auto& style) {
      return style.fromAi && style.name == name;
    });
    if (isScored && std::find(kept.begin(), kept.end(), name) == kept.end())
      explored.push_back(name);
  }
  // A, B with C, D explored becomes A, C, D, B. This comes on top of the limits in Prune, so the
  // answer can exceed hard_max by up to `extra`.
  kept.insert(kept.begin() + (kept.empty() ? 0 : 1), explored.begin(), explored.end());
}

}  // namespace

Echo::Echo(const _QEchoParam_& param) : param_(param) {
  LOGD(
      "Echo::Echo W_g %f W_ai %f W_pref %f W_cross %f T_promote %f T_demote %f T_base %f "
      "soft_score_ratio %f hard_min %d hard_max %d ai_explore_extra %d "
      "positive_count_threshold %d exclude %s",
      param.W_g, param.W_ai, param.W_pref, param.W_cross, param.T_promote, param.T_demote,
      param.T_base, param.soft_score_ratio, param.hard_min, param.hard_max, param.ai_explore_extra,
      param.positive_count_threshold, param.exclude.c_str());
}

Names Echo::decide(const char* heatStateJson, const Names& scenes, const Names& filters,
                   std::unordered_set<std::string>& fromEchoNames) const {
  // Cleared before parsing, so that an unreadable history leaves no names of an earlier call
  // behind.
  fromEchoNames.clear();
  // The text must not be null, because it is converted to a string_view.
  const std::optional<HeatState> heat = ParseHeatState(heatStateJson);
  if (!heat) {
    LOGE("heat_state_json: %s", heatStateJson);
    // Without a ranking the matched styles keep their given order, and neither hard_max nor
    // hard_min applies.
    Names unranked;
    std::remove_copy(filters.begin(), filters.end(), std::back_inserter(unranked), param_.exclude);
    return unranked;
  }
  LogHeatState(*heat);

  const Candidates scored = Score(param_, *heat, scenes, filters);
  Names ranked = Prune(param_, scored);
  Explore(param_.ai_explore_extra, scored, filters, ranked);

  for (const std::string& name : ranked) {
    const auto count = heat->positive_count.find(name);
    // A style with no recorded count is left out even when the threshold is 0. A count equal to
    // the threshold is enough.
    if (count == heat->positive_count.end() || count->second < param_.positive_count_threshold)
      continue;
    fromEchoNames.insert(name);
    LOGD("Echo::decide FromEcho hit: %s positive_count=%d >= threshold=%d", name.c_str(),
         count->second, param_.positive_count_threshold);
  }
  return ranked;
}

}  // namespace tamb
