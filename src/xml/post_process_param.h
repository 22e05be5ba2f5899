// What is taken from and added to the cards once they are combined.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamb {

// Words that speak against and for the item `keyId`.
struct _QBlackWhiteParam_ {
  std::vector<std::vector<std::string>> blackWordLists;
  std::vector<std::vector<std::string>> whiteWordLists;
  std::string keyId;
};

// The cards to draw from when a recommendation comes out empty.
struct _QCSAppendParam_ {
  // How many to draw, and the weight of each number.
  std::vector<int32_t> noResultCSNums;
  std::vector<float> numWeightList;

  // The colour style, mode and weight of each card, by position.
  std::vector<std::string> noResultCSList;
  std::vector<std::string> noResultAbilityList;
  std::vector<float> weightList;

  int32_t addCSWhenNoResult = 0;  // 0 is off.
};

struct _QAbilityCSPostProcessParam_ {
  int32_t useBlackWhite = 0;  // 0 is off.
  std::vector<_QBlackWhiteParam_> blackWhiteParamList;
  _QCSAppendParam_ csAppendParam;
};

}  // namespace tamb
