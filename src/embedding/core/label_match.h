// Finds the labels of a category that lie nearest to a sentence vector. They come from a file:
//
//   {"dimensions": {"flat": [entry, ...], "grouped": {"subgroup": [entry, ...], ...}, ...}}
//   entry = {"label": "text", "embedding": [number, ...]}
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace tamb {

struct MatchResult {
  std::string category;
  std::vector<std::string> labels;      // Best first within each subgroup; may repeat a text.
  std::map<std::string, float> scores;  // A repeated text keeps its first score.
};

struct LabelEntry {
  std::string label;
  std::vector<float> embedding;  // Of unit length, unless all zero.
};

struct LabelSubgroup {
  std::string name;
  std::vector<LabelEntry> labels;
};

// A flat category has only `labels` and gives its `topN` best; any other has only `subgroups`, in
// the order of their names, and gives the best label of each.
struct LabelCategory {
  int32_t topN = 1;
  std::vector<LabelEntry> labels;
  std::vector<LabelSubgroup> subgroups;
};

// Once loaded it is only read, so any thread may match.
class LabelMatcher {
 public:
  // kQRetFileError, with the matcher unchanged, when the file is unusable. An unusable entry or
  // category is only left out.
  int32_t load(const std::string& path);

  bool ready() const { return dim > 0; }

  // No labels for an unknown category or a query of the wrong length.
  MatchResult match(const std::string& category, const float* query, int32_t queryDim) const;

 private:
  int32_t dim = 0;
  std::unordered_map<std::string, LabelCategory> label_embeddings;
};

}  // namespace tamb
