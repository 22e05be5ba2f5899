#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tamb {

// Groups of phrases. A text is forbidden when it holds every phrase of one group.
using BlackList = std::vector<std::vector<std::string>>;

// The first group that forbids the text, or null.
inline const std::vector<std::string>* FindBlackListGroup(std::string_view text,
                                                          const BlackList& list) {
  const auto occurs = [text](const std::string& phrase) { return text.find(phrase) != text.npos; };
  for (const std::vector<std::string>& group : list)
    if (std::all_of(group.begin(), group.end(), occurs)) return &group;
  return nullptr;
}

}  // namespace tamb
