#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "xml/echo_param.h"

namespace tamb {

// Ranks colour styles, by name, by how much the user has liked them, in general and in this scene.
class Echo {
 public:
  explicit Echo(const _QEchoParam_& param);

  // The styles to recommend, best first. `filters` are those whose conditions hold: they get a
  // bonus, and are themselves the answer when the history cannot be read. `fromEchoNames` receives
  // the answered styles with enough positive feedback. Throws std::length_error when `hard_max` is
  // negative.
  std::vector<std::string> decide(const char* heatStateJson, const std::vector<std::string>& scenes,
                                  const std::vector<std::string>& filters,
                                  std::unordered_set<std::string>& fromEchoNames) const;

 private:
  const _QEchoParam_ param_;
};

}  // namespace tamb
