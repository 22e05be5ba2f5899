// The user's preference history, as the host sends it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamb {

// All of it is by the colour styles' names.
struct HeatState {
  std::vector<std::pair<std::string, float>> H_global;  // In the text's order, which breaks ties.
  std::map<std::string, std::map<std::string, float>> H_scene;  // By scene first.
  std::map<std::string, int32_t> positive_count;
};

// Reads {"moduleResults": [{"moduleType": "CAMERA", "items": [{"content": "..."}]}]}, whose content
// is a second JSON text with the three members above. Nothing when it has another shape.
std::optional<HeatState> ParseHeatState(std::string_view text);

}  // namespace tamb
