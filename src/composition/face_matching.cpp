#include "composition/face_matching.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/log.h"

namespace tamb {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::max();

// What it costs to take a new face (column) for an earlier one (row).
using CostMatrix = std::vector<std::vector<float>>;

CostMatrix PairCosts(const FaceList& before, const FaceList& now, bool logAreas) {
  CostMatrix costs(before.size(), std::vector<float>(now.size(), kInfinity));
  for (size_t i = 0; i < before.size(); ++i) {
    for (size_t j = 0; j < now.size(); ++j) {
      const float area1 = CalculateRectFArea(before[i].rect);
      const float area2 = CalculateRectFArea(now[j].rect);
      if (logAreas) LOGD("area1 = %f, area2 = %f", area1, area2);
      if (area1 == 0 || area2 == 0) {
        if (logAreas) LOGD("Area too small!");
        continue;
      }
      const float distance = CalculateRectFDistance(before[i].rect, now[j].rect);
      const float ratio = std::max(area1 / area2, area2 / area1);
      costs[i][j] = distance * ratio;
      LOGD("i = %d, j = %d, dist = %f, ratio = %f, distanceMatrix = %f", static_cast<int>(i),
           static_cast<int>(j), distance, ratio, costs[i][j]);
    }
  }
  return costs;
}

void Follow(FaceList& followed, size_t index, const RectFWithConf& face) {
  LOGD("Dex = %d, change from [%f, %f, %f, %f] to [%f, %f, %f, %f]!", static_cast<int>(index),
       LRTB(followed[index].rect), LRTB(face.rect));
  followed[index] = face;
}

// The Hungarian method with potentials, on a square matrix. Rows and columns count from 1, since
// column 0 holds the row that is being placed and row 0 means none.
class Assignment {
 public:
  explicit Assignment(const CostMatrix& costs)
      : costs_(costs), rowPotentials_(costs.size() + 1), columns_(costs.size() + 1) {
    for (size_t row = 1; row <= costs.size(); ++row) Place(row);
  }

  // Counted from 0, like the matrix.
  size_t RowOf(size_t column) const { return columns_[column + 1].row - 1; }

 private:
  struct Column {
    size_t row = 0;
    float potential = 0;
    float slack = kInfinity;
    size_t previous = 0;
    bool visited = false;
  };

  // Finds the cheapest path to a free column and moves the rows on it along by one.
  void Place(size_t row) {
    for (Column& column : columns_) column = {column.row, column.potential};
    columns_[0].row = row;
    size_t end = 0;
    while (columns_[end].row != 0) end = Visit(end);
    for (; end != 0; end = columns_[end].previous)
      columns_[end].row = columns_[columns_[end].previous].row;
  }

  // Returns the nearest unvisited column: always one, even when all are infinitely far.
  size_t Visit(size_t from) {
    columns_[from].visited = true;
    const size_t row = columns_[from].row;
    size_t nearest = 0;
    for (size_t j = 1; j < columns_.size(); ++j) {
      Column& column = columns_[j];
      if (column.visited) continue;
      const float slack = costs_[row - 1][j - 1] - rowPotentials_[row] - column.potential;
      if (slack < column.slack) {
        column.slack = slack;
        column.previous = from;
      }
      if (nearest == 0 || column.slack < columns_[nearest].slack) nearest = j;
    }
    const float step = columns_[nearest].slack;
    for (Column& column : columns_) {
      if (column.visited) {
        rowPotentials_[column.row] += step;
        column.potential -= step;
      } else {
        column.slack -= step;
      }
    }
    return nearest;
  }

  const CostMatrix& costs_;
  std::vector<float> rowPotentials_;
  std::vector<Column> columns_;
};

// Tries the ways of giving each face of the smaller side a partner on the larger one. The first of
// equally good pairings wins: by the partners chosen, then by their permutation.
class MinVarianceSearch {
 public:
  static constexpr int kNoPartner = -1;

  // The smaller side's faces are the rows of `costs`.
  MinVarianceSearch(const CostMatrix& costs, size_t larger)
      : costs_(costs), chosen_(larger), partners_(larger, kNoPartner) {
    std::fill_n(chosen_.begin(), costs.size(), 1);
    do {
      Extend(0, kInfinity, 0);
    } while (std::prev_permutation(chosen_.begin(), chosen_.end()));
  }

  std::vector<int> best;  // For each face of the larger side its partner; empty when none won.
  int bestIndex = -1;     // Its place among all pairings.
  float minVariance = kInfinity;

 private:
  // Pairs the faces from `row` on. The costs of those before it lie between `low` and `high`.
  void Extend(size_t row, float low, float high) {
    if (row > 1 && CannotWin(high - low)) {
      int skipped = 1;
      for (size_t n = costs_.size() - row; n > 1; --n) skipped *= static_cast<int>(n);
      index_ += skipped;
    } else if (row == costs_.size()) {
      Judge();
    } else {
      for (size_t j = 0; j < partners_.size(); ++j) {
        if (!chosen_[j] || partners_[j] != kNoPartner) continue;
        partners_[j] = static_cast<int>(row);
        Extend(row + 1, std::min(low, costs_[row][j]), std::max(high, costs_[row][j]));
        partners_[j] = kNoPartner;
      }
    }
  }

  // Two costs that lie `spread` apart add at least spread² / 2 to the squared deviations. The
  // margin is far above rounding, so that skipping never changes the answer.
  bool CannotWin(float spread) const {
    constexpr float kMargin = 1.001f;
    return spread * spread / 2 / static_cast<float>(costs_.size()) >= minVariance * kMargin;
  }

  void Judge() {
    const auto count = static_cast<float>(costs_.size());
    const float mean = SumOverPairs([](float cost) { return cost; }) / count;
    const float variance =
        SumOverPairs([mean](float cost) { return (cost - mean) * (cost - mean); }) / count;
    if (variance < minVariance) {
      minVariance = variance;
      best = partners_;
      bestIndex = index_;
    }
    ++index_;
  }

  template <typename Term>
  float SumOverPairs(Term term) const {
    float sum = 0;
    for (size_t j = 0; j < partners_.size(); ++j)
      if (partners_[j] != kNoPartner) sum += term(costs_[partners_[j]][j]);
    return sum;
  }

  const CostMatrix& costs_;
  std::vector<char> chosen_;
  std::vector<int> partners_;
  int index_ = 0;
};

CostMatrix Transposed(const CostMatrix& costs) {
  CostMatrix transposed(costs.front().size());
  for (const std::vector<float>& row : costs)
    for (size_t j = 0; j < row.size(); ++j) transposed[j].push_back(row[j]);
  return transposed;
}

}  // namespace

bool _HungarianAlgorithmMatching(const FaceList& before, const FaceList& now, FaceList& followed) {
  LOGD("_HungarianAlgorithmMatching ....");
  CostMatrix costs = PairCosts(before, now, /*logAreas=*/true);
  // Surplus columns are cut off; missing ones cost nothing and stand for "not found".
  for (std::vector<float>& row : costs) row.resize(before.size());
  const Assignment assignment(costs);
  for (size_t j = 0; j < std::min(before.size(), now.size()); ++j)
    Follow(followed, assignment.RowOf(j), now[j]);
  return now.size() >= before.size();
}

bool _MinVarAlgorithmMatching(const FaceList& before, const FaceList& now, FaceList& followed) {
  LOGD("_MinVarAlgorithmMatching ....");
  const bool enoughFaces = now.size() >= before.size();
  CostMatrix costs = PairCosts(before, now, /*logAreas=*/false);
  if (!enoughFaces) costs = Transposed(costs);
  const MinVarianceSearch search(costs, std::max(before.size(), now.size()));
  LOGD("bestDex = %d, minVar = %f!", search.bestIndex, search.minVariance);
  if (search.best.empty()) {
    LOGD("bestIndex = %d invalid!", search.bestIndex);
    return false;
  }
  for (size_t j = 0; j < search.best.size(); ++j) {
    if (search.best[j] == MinVarianceSearch::kNoPartner) continue;
    const auto partner = static_cast<size_t>(search.best[j]);
    Follow(followed, enoughFaces ? partner : j, now[enoughFaces ? j : partner]);
  }
  return enoughFaces;
}

}  // namespace tamb
