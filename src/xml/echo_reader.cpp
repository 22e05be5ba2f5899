/*
 * Loads the ranker's tuning from the Echo element over the values already in the struct, then logs
 * the result. The on/off switch is an attribute of Echo itself, while the numbers and the excluded
 * name come from its child elements, several of which supply more than one value.
 */
#include "xml/readers.h"

namespace tamb {

// Without an Echo element nothing is read, so `echo` keeps what it held.
void _ParseEchoConfig(ConfigElement root, _QEchoParam_& echo) {
  if (const ConfigElement node = root.Child("Echo")) {
    node.Read("run", echo.bRunEcho);
    node.ReadChild("Weight", "w_g", echo.W_g);
    node.ReadChild("Weight", "w_ai", echo.W_ai);
    node.ReadChild("Weight", "w_pref", echo.W_pref);
    node.ReadChild("Weight", "w_cross", echo.W_cross);
    node.ReadChild("Threshold", "t_promote", echo.T_promote);
    node.ReadChild("Threshold", "t_demote", echo.T_demote);
    node.ReadChild("Threshold", "t_base", echo.T_base);
    node.ReadChild("Prune", "soft_score_ratio", echo.soft_score_ratio);
    node.ReadChild("Prune", "hard_min", echo.hard_min);
    node.ReadChild("Prune", "hard_max", echo.hard_max);
    node.ReadChild("Prune", "ai_explore_extra", echo.ai_explore_extra);
    node.ReadChild("Exclude", "name", echo.exclude);
    node.ReadChild("PositiveCount", "threshold", echo.positive_count_threshold);
  }
  // Stands outside the `if`, so the settings in force are logged either way; a fresh struct
  // without an Echo element shows g=0.550.
  LOGD(
      "[Echo] bRunEcho=%d W(g=%.3f ai=%.3f pref=%.3f cross=%.3f) "
      "T(promote=%.3f demote=%.3f base=%.3f) Prune(soft=%.3f min=%d max=%d extra=%d) "
      "positive_count_threshold=%d exclude=%s",
      echo.bRunEcho, echo.W_g, echo.W_ai, echo.W_pref, echo.W_cross, echo.T_promote, echo.T_demote,
      echo.T_base, echo.soft_score_ratio, echo.hard_min, echo.hard_max, echo.ai_explore_extra,
      echo.positive_count_threshold, echo.exclude.c_str());
}

}  // namespace tamb
