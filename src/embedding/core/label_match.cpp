/*
 * Finds the labels whose embeddings point most nearly the same way as a query vector. `load` reads
 * the label file into categories of unit vectors, all of the one length inferred from the file,
 * and `match` scales the query to unit length too, so that a plain dot product is the cosine. A
 * category holds either one flat list or named subgroups, and the two are selected from
 * differently. `load` has to succeed before `match` can give any labels.
 */
#include "embedding/core/label_match.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

#include "orko_tamb_agent.h"
#include "platform/file_ops.h"
#include "platform/json_tree.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace tamb {
namespace {

using qel::JsonTree;

// The file, "dimensions", a category, a subgroup, an entry and its vector.
constexpr size_t kLevelsRead = 6;

constexpr double kScoreSlope = 34.488;
// Solving the logistic for 0.4 gives a cosine of about -0.012, so this drops only labels that
// point away from the query. A cosine of 0 scores 0.5 and passes; the ranking and topN do the real
// choosing.
constexpr float kScoreThreshold = 0.4f;

// A picture may have two subjects and two moods.
int32_t TopNOf(const std::string& category) {
  return category == "主体" || category == "氛围" ? 2 : 1;
}

// Scales to length 1: {3, 4} has the sum 25 and the factor 0.2, which gives {0.6, 0.8}. The sum is
// a double, so that squares of large floats do not overflow. An all-zero vector has no direction
// and is returned as it is, which avoids a division by zero.
std::vector<float> Normalized(std::vector<float> vector) {
  double sum = 0;
  for (const double value : vector) sum += value * value;
  if (sum > 0) {
    const auto factor = static_cast<float>(1 / std::sqrt(sum));
    for (float& value : vector) value *= factor;
  }
  return vector;
}

// Members count in the order of their names, whatever their order in the file.
void SortMembers(JsonTree& value) {
  if (!value.IsObject()) return;
  std::sort(value.children.begin(), value.children.end(),
            [](const JsonTree& a, const JsonTree& b) { return a.key < b.key; });
  // Arrays are not entered, so the entries of a list keep their order from the file, which decides
  // between equal cosines.
  for (JsonTree& member : value.children) SortMembers(member);
}

int32_t CountElements(const JsonTree& value) {
  // A plain value counts as 1, so an "embedding" of 5 has the size 1 here. That is why
  // parseLabelEntry asks for an array as well as for the right size.
  if (!value.IsArray() && !value.IsObject()) return value.IsNull() ? 0 : 1;
  return static_cast<int32_t>(value.children.size());
}

int32_t DimOfFirstEntry(const JsonTree& list) {
  // Only the first entry is looked at. If it yields 0, InferDim goes on to the next list, even
  // when later entries have vectors.
  if (!list.IsArray() || list.children.empty()) return 0;
  return CountElements(list.children.front()["embedding"]);
}

// The length of the first vector that heads a list; 0 without one.
int32_t InferDim(const JsonTree& dimensions) {
  if (!dimensions.IsObject()) return 0;
  // The first length found binds the whole file. If category "a" starts with 768 numbers and "b"
  // holds vectors of 512, the result is 768 and parseLabelEntry refuses the labels of "b".
  for (const JsonTree& category : dimensions.children) {
    if (const int32_t dim = DimOfFirstEntry(category)) return dim;
    if (!category.IsObject()) continue;
    for (const JsonTree& subgroup : category.children) {
      if (const int32_t dim = DimOfFirstEntry(subgroup)) return dim;
    }
  }
  return 0;
}

std::optional<LabelEntry> parseLabelEntry(const JsonTree& entry, int32_t dim) {
  const JsonTree& label = entry["label"];
  const JsonTree* embedding = entry.Find("embedding");
  if (!label.IsString() || !embedding) return std::nullopt;

  const int32_t size = CountElements(*embedding);
  const std::vector<JsonTree>& elements = embedding->children;
  const auto isNumeric = [](const JsonTree& value) { return value.IsNumber() || value.IsBool(); };
  // The size must equal dim exactly, because selectTopN walks the query's length through each
  // embedding without a further check. A refused entry is left out by ReadLabels, and the rest of
  // its list still loads.
  if (!embedding->IsArray() || size != dim ||
      !std::all_of(elements.begin(), elements.end(), isNumeric)) {
    LOGE("label '%s' embedding size %d != expected %d", label.text.c_str(), size, dim);
    return std::nullopt;
  }
  std::vector<float> values(dim);
  std::transform(elements.begin(), elements.end(), values.begin(),
                 [](const JsonTree& value) { return static_cast<float>(value.number); });
  return LabelEntry{label.text, Normalized(std::move(values))};
}

std::vector<LabelEntry> ReadLabels(const JsonTree& list, int32_t dim) {
  std::vector<LabelEntry> labels;
  if (!list.IsArray()) return labels;
  for (const JsonTree& entry : list.children) {
    if (auto label = parseLabelEntry(entry, dim)) labels.push_back(std::move(*label));
  }
  return labels;
}

std::optional<LabelCategory> ReadCategory(const JsonTree& value, int32_t dim) {
  const char* name = value.key.c_str();
  // ReadLabels answers an empty list for anything but an array, so `labels` is filled for a flat
  // category only.
  LabelCategory category{TopNOf(value.key), ReadLabels(value, dim), {}};
  if (value.IsArray()) {
    LOGD("category[%s] flat, %zu labels, topN=%d", name, category.labels.size(), category.topN);
  } else if (value.IsObject()) {
    for (const JsonTree& list : value.children) {
      LabelSubgroup subgroup{list.key, ReadLabels(list, dim)};
      LOGD("category[%s].subgroup[%s] %zu labels", name, subgroup.name.c_str(),
           subgroup.labels.size());
      category.subgroups.push_back(std::move(subgroup));
    }
  } else {
    LOGW("category[%s] unsupported type, skip", name);
    return std::nullopt;
  }
  return category;
}

float Score(float cosine) {
  // A logistic curve: a cosine of 0 gives 0.5, and 0.1 gives exp(-3.45), about 0.032, and so a
  // score of about 0.97.
  return 1.0f / (std::exp(static_cast<float>(cosine * -kScoreSlope)) + 1.0f);
}

// Ranked by cosine: every cosine above about 0.48 scores exactly 1, and sentence models give that
// even to unrelated texts. Among equals the earlier label wins; a NaN never passes.
void selectTopN(const std::vector<LabelEntry>& labels, const std::vector<float>& query, size_t topN,
                MatchResult& result) {
  // Points into `labels`, which outlives this call, so that only the labels that are kept get
  // copied.
  std::vector<std::pair<float, const std::string*>> passed;
  for (const LabelEntry& entry : labels) {
    const float cosine =
        std::inner_product(query.begin(), query.end(), entry.embedding.begin(), 0.0f);
    if (Score(cosine) >= kScoreThreshold) passed.emplace_back(cosine, &entry.label);
  }
  std::stable_sort(passed.begin(), passed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // Without the minimum, resize would lengthen a short list with null label pointers, which the
  // loop below dereferences.
  passed.resize(std::min(passed.size(), topN));
  for (const auto& [cosine, label] : passed) {
    result.labels.push_back(*label);
    result.scores.emplace(*label, Score(cosine));
  }
}

}  // namespace

int32_t LabelMatcher::load(const std::string& path) {
  const qel::TimeCounter timer;
  const std::optional<std::string> text = qel::FileOps::read(path);
  if (!text) {
    LOGE("LabelMatcher: open %s failed!", path.c_str());
    return kQRetFileError;
  }
  std::string error;
  std::optional<JsonTree> file = qel::ParseJsonTree(*text, kLevelsRead, &error);
  if (!file) {
    LOGE("LabelMatcher: parse %s failed: %s", path.c_str(), error.c_str());
    return kQRetFileError;
  }
  // Must come before InferDim, whose answer depends on which category and subgroup stand first.
  SortMembers(*file);
  const JsonTree* dimensions = file->Find("dimensions");
  if (!dimensions) {
    LOGE("LabelMatcher: missing 'dimensions' field");
    return kQRetFileError;
  }
  const int32_t fileDim = InferDim(*dimensions);
  if (fileDim < 1) {
    LOGE("LabelMatcher: cannot infer embedding dim from json");
    return kQRetFileError;
  }
  LOGI("LabelMatcher: embedding dim = %d", fileDim);

  // Filled aside and moved in at the end, so a load that fails leaves the earlier labels and their
  // dim in use.
  std::unordered_map<std::string, LabelCategory> categories;
  for (const JsonTree& value : dimensions->children) {
    if (auto category = ReadCategory(value, fileDim)) {
      categories.emplace(value.key, std::move(*category));
    }
  }
  label_embeddings = std::move(categories);
  dim = fileDim;
  LOGI("LabelMatcher: loaded %zu categories from %s, cost %.3f ms", label_embeddings.size(),
       path.c_str(), timer.elapsedMs());
  return kQRetOk;
}

MatchResult LabelMatcher::match(const std::string& category, const float* query,
                                int32_t queryDim) const {
  // On each early return the caller gets the category name with no labels, just as when no label
  // passes; only the log tells them apart.
  MatchResult result{category, {}, {}};
  if (!ready()) {
    LOGE("LabelMatcher not ready");
    return result;
  }
  // The copy below reads `dim` floats from the query, so a shorter one has to be turned away
  // first.
  if (queryDim != dim) {
    LOGE("query vec dim %d != label dim %d", queryDim, dim);
    return result;
  }
  const auto found = label_embeddings.find(category);
  if (found == label_embeddings.end()) {
    LOGW("category '%s' not found in label_embeddings", category.c_str());
    return result;
  }
  const std::vector<float> direction = Normalized({query, query + dim});
  const auto& [topN, labels, subgroups] = found->second;
  selectTopN(labels, direction, topN, result);
  // Each subgroup gives its best label at most, so a category with three of them can return three
  // labels. Its own list is empty then, and topN has no effect.
  for (const LabelSubgroup& subgroup : subgroups) selectTopN(subgroup.labels, direction, 1, result);
  return result;
}

}  // namespace tamb
