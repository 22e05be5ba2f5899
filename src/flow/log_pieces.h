#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tamb {

// A log line is cut at 1023 bytes, so a JSON text is logged in pieces: 350 bytes, and on to the
// next closing brace if there is one. Calls `log(start, piece)` for each piece of two bytes or
// more.
template <typename Log>
void ForEachLogPiece(std::string_view json, Log log) {
  constexpr size_t kPieceLength = 350;
  for (size_t start = 0, end = 0; start < json.size(); start = end) {
    end = std::min(json.size(), start + kPieceLength);
    if (const size_t brace = json.find('}', end); brace != json.npos) end = brace + 1;
    if (end - start >= 2) log(start, std::string(json.substr(start, end - start)));
  }
}

}  // namespace tamb
