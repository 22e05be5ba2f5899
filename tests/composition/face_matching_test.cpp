/*
 * Checks two ways of pairing the faces of one frame with those of the next, one by the least total
 * cost and one by the least variance of the costs. The first test compares chosen rows with
 * results worked out by hand; the second compares random rows with an exhaustive search. Both
 * write faces as whole-number places, which FacesAt turns into boxes and PlacesOf reads back from
 * the confidence.
 */
#include "composition/face_matching.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace tamb::test {
namespace {

// Equal faces in a row, at sixteenths of the width so that costs tie exactly. The confidence
// carries the place; at place -1 stands a face without area.
FaceList FacesAt(const std::vector<int>& places) {
  FaceList faces;
  for (const int place : places) {
    const auto at = static_cast<float>(place);
    faces.push_back({place < 0 ? RectF{} : RectF{at / 16, 0, (at + 1) / 16, 0.125f}, at});
  }
  return faces;
}

std::vector<int> PlacesOf(const FaceList& faces) {
  std::vector<int> places;
  for (const RectFWithConf& face : faces) places.push_back(static_cast<int>(face.conf));
  return places;
}

TEST(FaceMatching, FollowsEachFace) {
  const auto hungarian = _HungarianAlgorithmMatching;
  const auto minVar = _MinVarAlgorithmMatching;
  // Costs are squared distances. In the first row 7 to 6 and 4 to 10 cost 1 + 36, while 4 to 6 and
  // 7 to 10 cost 4 + 9 and win. In the row on a common shift, 2 to 6 and 5 to 9 both cost 16, so
  // the variance is 0.
  const struct {
    const char* what;
    decltype(hungarian) match;
    std::vector<int> before, now, followed;
    bool all;
  } cases[] = {{"least total, not nearest first", hungarian, {4, 7}, {10, 6}, {6, 10}, true},
               {"a face is missing", hungarian, {2, 9}, {8}, {2, 8}, false},
               {"surplus faces take no part", hungarian, {2, 9}, {12, 5, 2}, {5, 12}, true},
               {"an earlier face without area", hungarian, {-1, 9}, {8, 3}, {3, 8}, true},
               {"no area anywhere", hungarian, {-1, -1}, {-1}, {-1, -1}, false},
               {"the first of equals wins", minVar, {2, 5}, {6, 1, 9}, {6, 1}, true},
               {"a common shift beats nearness", minVar, {2, 5}, {9, 5, 6}, {6, 9}, true},
               {"fewer new faces", minVar, {0, 3, 10}, {12, 5}, {0, 5, 12}, false},
               {"a face without area is avoided", minVar, {2, 5}, {-1, 6, 3}, {3, 6}, true},
               {"no pairing can be judged", minVar, {2, 5}, {-1, -1}, {2, 5}, false}};
  for (const auto& c : cases) {
    // Starts as a copy of the earlier faces, so a face that finds no partner keeps its old place.
    FaceList followed = FacesAt(c.before);
    EXPECT_EQ(c.match(FacesAt(c.before), FacesAt(c.now), followed), c.all) << c.what;
    EXPECT_EQ(PlacesOf(followed), c.followed) << c.what;
  }
}

// Calls `visit` with the new places of three faces, for every choice among `now`.
template <typename Visitor>
void ForEachChoiceOfThree(const std::vector<int>& now, Visitor visit) {
  for (size_t a = 0; a < now.size(); ++a)
    for (size_t b = a + 1; b < now.size(); ++b)
      for (size_t c = b + 1; c < now.size(); ++c) {
        // Ascending indices make next_permutation run through all six orders. The drawn places
        // themselves come unsorted and may repeat.
        size_t order[] = {a, b, c};
        do {
          visit(std::vector<int>{now[order[0]], now[order[1]], now[order[2]]});
        } while (std::next_permutation(order, order + 3));
      }
}

TEST(FaceMatching, AgreesWithTryingEveryPairing) {
  // The fixed seed gives the same rounds on each run, so a reported round can be repeated.
  std::mt19937 random(1);
  const auto draw = [&](size_t count) {
    std::vector<int> places(count);
    for (int& place : places) place = static_cast<int>(random() % 16);
    return places;
  };
  for (int round = 0; round < 500; ++round) {
    const std::vector<int> before = draw(3), now = draw(3 + round % 4);
    // In whole numbers: the total cost, and nine times the variance.
    const auto measure = [&](const std::vector<int>& places) {
      int sum = 0, squares = 0;
      for (size_t i = 0; i < 3; ++i) {
        const int cost = (places[i] - before[i]) * (places[i] - before[i]);
        sum += cost;
        squares += cost * cost;
      }
      // Costs 4, 4 and 9 give 3 * 113 - 17 * 17 = 50, nine times their variance of 5.56.
      return std::pair{sum, 3 * squares - sum * sum};
    };
    int leastTotal = std::numeric_limits<int>::max(), leastVariance = leastTotal;
    // Just the first three new faces, since surplus ones take no part in this matching.
    ForEachChoiceOfThree({now.begin(), now.begin() + 3}, [&](const auto& places) {
      leastTotal = std::min(leastTotal, measure(places).first);
    });
    ForEachChoiceOfThree(now, [&](const auto& places) {
      leastVariance = std::min(leastVariance, measure(places).second);
    });

    FaceList followed = FacesAt(before);
    _HungarianAlgorithmMatching(FacesAt(before), FacesAt(now), followed);
    // Compares costs, not places, because different pairings can tie.
    EXPECT_EQ(measure(PlacesOf(followed)).first, leastTotal) << round;
    _MinVarAlgorithmMatching(FacesAt(before), FacesAt(now), followed);
    EXPECT_EQ(measure(PlacesOf(followed)).second, leastVariance) << round;
  }
}

}  // namespace
}  // namespace tamb::test
