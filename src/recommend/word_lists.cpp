/*
 * Reduces each list entry to one verdict per mode, then marks the cards whose mode has a negative
 * one; erasing them is left to the caller.
 */
#include "recommend/word_lists.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/log.h"

namespace tamb {
namespace {

bool AnyGroupOccurs(const std::vector<std::vector<std::string>>& groups, const std::string& text) {
  const auto occurs = [&](const std::string& word) { return text.find(word) != std::string::npos; };
  return std::any_of(groups.begin(), groups.end(), [&](const auto& words) {
    // An empty group must not match, though all_of is true for it. Words match as plain
    // substrings, case included, so "cat" occurs in "category".
    return !words.empty() && std::all_of(words.begin(), words.end(), occurs);
  });
}

}  // namespace

bool MarkByBlackWhiteLists(CardList& cards, const std::vector<_QBlackWhiteParam_>& lists,
                           const std::string& text) {
  std::unordered_map<std::string_view, bool> keep;
  for (const _QBlackWhiteParam_& entry : lists) {
    const bool whiteMatch = AnyGroupOccurs(entry.whiteWordLists, text);
    const bool blackMatch = AnyGroupOccurs(entry.blackWordLists, text);
    LOGD("keyId = %s, whiteMatch = %d, blackMatch = %d!", entry.keyId.c_str(), whiteMatch,
         blackMatch);
    // When a keyId is listed twice, the later entry decides.
    keep[entry.keyId] = whiteMatch && !blackMatch;
  }

  bool struckFirst = false;
  for (const CardPtr& card : cards) {
    const auto verdict = keep.find(card->abilityID);
    if (verdict == keep.end() || verdict->second) continue;
    card->toRemove = true;
    // This is the card's number, not its position, so earlier reordering does not matter.
    struckFirst |= card->resultIndex == 0;
    LOGD("Remove by black white list of %s, resultIndex = %d!", card->abilityID.c_str(),
         card->resultIndex);
  }
  return struckFirst;
}

}  // namespace tamb
