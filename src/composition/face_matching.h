// Finds the faces of an earlier frame again among those of the current one.
//
// Both methods take `followed` as a copy of `before`, replace each face that they find again by
// its counterpart in `now`, and answer whether they found all of them.
#pragma once

#include <vector>

#include "utils/rect.h"

namespace tamb {

using FaceList = std::vector<RectFWithConf>;

// The pairing of least total cost. Only the first `before.size()` faces of `now` take part.
bool _HungarianAlgorithmMatching(const FaceList& before, const FaceList& now, FaceList& followed);

// The pairing whose costs vary least, since a moving phone shifts all faces alike.
bool _MinVarAlgorithmMatching(const FaceList& before, const FaceList& now, FaceList& followed);

}  // namespace tamb
