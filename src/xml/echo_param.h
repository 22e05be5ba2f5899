#pragma once

#include <cstdint>
#include <string>

namespace tamb {

// Tuning of the ranker that orders colour styles by the user's preferences.
struct _QEchoParam_ {
  bool bRunEcho = false;

  // Weights of the global heat, the classifier's match, the preference and their cross term.
  float W_g = 0.55f;
  float W_ai = 0.4f;
  float W_pref = 0.5f;
  float W_cross = 0.1f;

  // Thresholds of promotion.
  float T_promote = 0.04f;
  float T_demote = 0.025f;
  float T_base = 0.42f;

  // Pruning of the ranked list.
  float soft_score_ratio = 0;
  int32_t hard_min = 1;
  int32_t hard_max = 2;
  int32_t ai_explore_extra = 1;

  int32_t positive_count_threshold = 0;  // From this count on, a pick comes from the history.
  std::string exclude = "鲜明";          // The name of a colour style that is never ranked.
};

}  // namespace tamb
