#include "embedding/core/label_match.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

#include "embedding/core/label_file.h"
#include "orko_tamb_agent.h"
#include "platform/file_ops.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace tamb {
namespace {

constexpr double kScoreSlope = 34.488;
constexpr float kScoreThreshold = 0.4f;

// A picture may have two subjects and two moods.
size_t TopNOf(const std::string& category) {
  return category == "主体" || category == "氛围" ? 2 : 1;
}

std::vector<float> Normalized(std::vector<float> vector) {
  double sum = 0;
  for (const double value : vector) sum += value * value;
  if (sum > 0) {
    const auto factor = static_cast<float>(1 / std::sqrt(sum));
    for (float& value : vector) value *= factor;
  }
  return vector;
}

// The length of the first vector that heads a list, in the order of the names; 0 without one.
int32_t InferDim(const std::map<std::string, LabelFile::Category>& categories) {
  for (const auto& [name, category] : categories) {
    for (const auto& [groupName, entries] : category.groups) {
      if (entries.empty() || !entries.front().embedding) continue;
      const size_t size = entries.front().embedding->size;
      if (size > 0) return static_cast<int32_t>(std::min<size_t>(size, INT32_MAX));
    }
  }
  return 0;
}

std::optional<LabelEntry> parseLabelEntry(LabelFile::Entry& entry, int32_t dim) {
  if (!entry.label || !entry.embedding) return std::nullopt;
  auto& [size, numbers] = *entry.embedding;
  if (size != static_cast<size_t>(dim) || numbers.size() != size) {
    LOGE("label '%s' embedding size %d != expected %d", entry.label->c_str(),
         static_cast<int>(size), dim);
    return std::nullopt;
  }
  return LabelEntry{std::move(*entry.label), Normalized(std::move(numbers))};
}

// Takes the texts and the vectors out of `source`.
LabelCategory BuildCategory(const std::string& name, LabelFile::Category& source, int32_t dim) {
  const bool flat = source.form == LabelFile::Category::kFlat;
  LabelCategory category{flat ? TopNOf(name) : 1, {}};
  for (auto& [groupName, entries] : source.groups) {
    std::vector<LabelEntry>& labels = category.groups.emplace_back();
    for (LabelFile::Entry& entry : entries) {
      if (auto label = parseLabelEntry(entry, dim)) labels.push_back(std::move(*label));
    }
    if (flat) {
      LOGD("category[%s] flat, %zu labels, topN=%d", name.c_str(), labels.size(),
           static_cast<int>(category.topN));
    } else {
      LOGD("category[%s].subgroup[%s] %zu labels", name.c_str(), groupName.c_str(), labels.size());
    }
  }
  return category;
}

float Score(float cosine) {
  return 1.0f / (std::exp(static_cast<float>(cosine * -kScoreSlope)) + 1.0f);
}

// Ranked by cosine: every cosine above about 0.48 scores exactly 1, and sentence models give that
// even to unrelated texts. Among equals the earlier label wins; a NaN never passes.
void selectTopN(const std::vector<LabelEntry>& labels, const std::vector<float>& query, size_t topN,
                MatchResult& result) {
  std::vector<std::pair<float, const std::string*>> passed;
  for (const LabelEntry& entry : labels) {
    const float cosine =
        std::inner_product(query.begin(), query.end(), entry.embedding.begin(), 0.0f);
    if (Score(cosine) >= kScoreThreshold) passed.emplace_back(cosine, &entry.label);
  }
  std::stable_sort(passed.begin(), passed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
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
  std::optional<LabelFile> file = ParseLabelFile(*text, error);
  if (!file) {
    LOGE("LabelMatcher: parse %s failed: %s", path.c_str(), error.c_str());
    return kQRetFileError;
  }
  if (!file->dimensions) {
    LOGE("LabelMatcher: missing 'dimensions' field");
    return kQRetFileError;
  }
  const int32_t fileDim = InferDim(*file->dimensions);
  if (fileDim < 1) {
    LOGE("LabelMatcher: cannot infer embedding dim from json");
    return kQRetFileError;
  }
  LOGI("LabelMatcher: embedding dim = %d", fileDim);

  std::unordered_map<std::string, LabelCategory> categories;
  for (auto& [name, source] : *file->dimensions) {
    if (source.form == LabelFile::Category::kUnsupported) {
      LOGW("category[%s] unsupported type, skip", name.c_str());
    } else {
      categories.emplace(name, BuildCategory(name, source, fileDim));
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
  MatchResult result{category, {}, {}};
  if (!ready()) {
    LOGE("LabelMatcher not ready");
    return result;
  }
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
  for (const std::vector<LabelEntry>& labels : found->second.groups) {
    selectTopN(labels, direction, found->second.topN, result);
  }
  return result;
}

}  // namespace tamb
