/*
 * Checks a bounded window that drops its oldest entry once full and is indexed from oldest to
 * newest.
 */
#include "utils/window.h"

#include <gtest/gtest.h>

#include <string>

namespace tamb::test {
namespace {

std::string Text(const Window<char>& window) {
  std::string text;
  for (size_t i = 0; i < window.size(); ++i) text += window[i];
  return text;
}

TEST(Window, KeepsTheNewestEntriesOldestFirst) {
  // A '|' clears the window.
  const struct {
    int32_t bound;
    std::string pushed;
    // Eight pushes into three places go round more than twice. Bounds below 1 act as 1, and
    // INT32_MAX must not reserve memory up front.
    const char* kept;
  } cases[] = {{3, "ab", "ab"},    {3, "abcd", "bcd"},   {3, "abcdefgh", "fgh"},
               {3, "abcd|e", "e"}, {3, "a|bcde", "cde"}, {1, "abc", "c"},
               {0, "abc", "c"},    {-4, "abc", "c"},     {INT32_MAX, "abc", "abc"}};
  for (const auto& c : cases) {
    Window<char> window(c.bound);
    for (const char entry : c.pushed) entry == '|' ? window.Clear() : window.PushBounded(entry);
    EXPECT_EQ(Text(window), c.kept) << c.pushed << " within " << c.bound;
    EXPECT_EQ(window.back(), c.pushed.back()) << c.pushed << " within " << c.bound;
  }
}

TEST(Window, AddingToAFullOneMovesNothingAndRecyclesTheDroppedEntry) {
  Window<std::vector<int>> window(2);
  window.PushBounded({1});
  window.PushBounded({2});
  const int* droppedBuffer = window[0].data();
  const std::vector<int>* kept = &window[1];

  // The returned slot still owns the dropped entry's buffer, and assigning one element reuses it.
  // The addresses taken above prove that nothing was copied or moved.
  window.PushRecycled() = {3};

  EXPECT_EQ(&window[0], kept);
  EXPECT_EQ(window[1], std::vector{3});
  EXPECT_EQ(window[1].data(), droppedBuffer);
}

}  // namespace
}  // namespace tamb::test
