#include "embedding/core/net_bert.h"

#include <algorithm>
#include <utility>

#include "orko_tamb_agent.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace tamb {
namespace {

constexpr int32_t kPaddingId = 0;
constexpr int32_t kClassId = 101;
constexpr int32_t kSeparatorId = 102;

enum InputIndex : size_t { kEmbeddedTokens = 0, kAttentionMask = 1 };

size_t FloatCapacity(const qel::ZOLTBuff& buff) { return std::max(buff.len, 0) / sizeof(float); }

float* Floats(const qel::ZOLTBuff& buff) { return static_cast<float*>(buff.data); }

}  // namespace

NetBert::NetBert(std::shared_ptr<const Embedding> embedding,
                 std::shared_ptr<const LabelMatcher> labelMatcher)
    : mEmbedding(std::move(embedding)), mLabelMatcher(std::move(labelMatcher)) {}

int32_t NetBert::init(const NetInitParam& param) {
  const std::lock_guard lock(mutex);
  batch = maxInputLen = hidden = 0;
  if (const int32_t ret = NetBase::init(param)) {
    LOGE("NetBert init failed.");
    return ret;
  }
  if (iBuffs.empty()) {
    LOGE("NetBert init: no input buffer.");
    return kQRetFailed;
  }
  if (!mTokenizer) {
    auto tokenizer = std::make_unique<HTokenizer>();
    if (const int32_t ret = tokenizer->init(param.workSpace)) {
      LOGE("NetBert init: tokenizer init failed.");
      return ret;
    }
    mTokenizer = std::move(tokenizer);
  }
  return adoptModelShape();
}

int32_t NetBert::deinit() {
  const std::lock_guard lock(mutex);
  return NetBase::deinit();
}

int32_t NetBert::adoptModelShape() {
  const qel::ZOLTBuff& tokens = iBuffs[kEmbeddedTokens].buff;
  const size_t texts = std::max(tokens.n, 0);
  const size_t length = std::max(tokens.h, 0);
  const size_t width = std::max(tokens.w, 0);
  LOGD("NetBert: batch=%zu maxInputLen=%zu hidden=%zu", texts, length, width);

  // A missing mask or output is reported when a batch gets to it.
  const bool fits = texts > 0 && length > 0 && width > 0 &&
                    FloatCapacity(tokens) / texts / length >= width &&
                    (iBuffs.size() <= kAttentionMask ||
                     FloatCapacity(iBuffs[kAttentionMask].buff) / texts >= length) &&
                    (oBuffs.empty() || FloatCapacity(oBuffs.front().buff) / texts >= width);
  if (!fits) {
    LOGE("NetBert: invalid model io shape.");
    return kQRetFailed;
  }
  if (width != mEmbedding->hiddensize()) {
    LOGE("NetBert: model hidden %zu != hiddensize %zu", width, mEmbedding->hiddensize());
    return kQRetFailed;
  }
  batch = texts;
  maxInputLen = length;
  hidden = width;
  return kQRetOk;
}

int32_t NetBert::process(const ModelInferParams& params, std::vector<MatchResult>& results) {
  if (!inited) {
    LOGE("NetBert not init.");
    return kQRetFailed;
  }
  if (params.queries.size() != batch) {
    LOGE("NetBert: query count %zu != model batch %zu", params.queries.size(), batch);
    return kQRetInvalidParam;
  }
  results.clear();

  // Inputs without memory of the runtime's get ours, for this run only.
  std::vector<IoBuffer> inputs = iBuffs;
  std::vector<std::vector<char>> hostMemory;
  for (auto& [node, buff] : inputs) {
    if (!node.alloc) buff.data = hostMemory.emplace_back(std::max(buff.len, 0)).data();
  }

  const qel::TimeCounter total;
  if (const int32_t ret = fillInputs(params.queries, inputs)) return ret;
  const double prepareMs = total.elapsedMs();
  if (const int32_t ret = lendHostMemory(inputs)) return ret;

  const qel::TimeCounter inference;
  if (const int32_t ret = zoltHelper->run()) {
    LOGE("helper.run failed");
    return ret;
  }
  const double inferenceMs = inference.elapsedMs();

  const qel::TimeCounter post;
  if (const int32_t ret = matchOutputs(params.queries, results)) return ret;
  LOGD("prepare(tok+emb+mask) %.3f ms, inference %.3f ms, post %.3f ms, total %.3f ms", prepareMs,
       inferenceMs, post.elapsedMs(), total.elapsedMs());
  return kQRetOk;
}

// Answers how many ids of the padded row are real, 0 when the text cannot be used.
size_t NetBert::tokenize(const std::string& text, std::vector<int32_t>& row) {
  const std::vector<int32_t> ids = mTokenizer->encode(text);
  if (ids.empty()) {
    LOGE("query '%s' tokenize failed.", text.c_str());
    return 0;
  }
  const size_t count = ids.size() + 2;
  if (count > maxInputLen) {
    LOGE("query len %zu invalid (max %zu).", ids.size(), maxInputLen);
    return 0;
  }
  row.assign(maxInputLen, kPaddingId);
  row[0] = kClassId;
  std::copy(ids.begin(), ids.end(), row.begin() + 1);
  row[count - 1] = kSeparatorId;
  return count;
}

int32_t NetBert::fillInputs(const std::vector<InferQuery>& queries,
                            const std::vector<IoBuffer>& inputs) {
  EmbeddingProcessParam tokens;
  for (size_t text = 0; text < batch; ++text) {
    const size_t count = tokenize(queries[text].query, tokens.ids);
    if (count == 0) {
      LOGE("tokenize failed at batch %zu", text);
      return kQRetFailed;
    }
    tokens.output = Floats(inputs[kEmbeddedTokens].buff) + text * maxInputLen * hidden;
    if (const int32_t ret = mEmbedding->process(tokens)) {
      LOGE("embedding failed at batch %zu", text);
      return ret;
    }
    if (inputs.size() <= kAttentionMask || !inputs[kAttentionMask].buff.data) {
      LOGE("NetBert: attention_mask buffer not found.");
      LOGE("set mask failed at batch %zu", text);
      return kQRetFailed;
    }
    float* mask = Floats(inputs[kAttentionMask].buff) + text * maxInputLen;
    std::fill(mask, mask + count, 1.0f);
    std::fill(mask + count, mask + maxInputLen, 0.0f);
  }
  return kQRetOk;
}

int32_t NetBert::lendHostMemory(const std::vector<IoBuffer>& inputs) {
  for (const auto& [node, buff] : inputs) {
    if (node.alloc) continue;
    if (const int32_t ret =
            zoltHelper->setBuff(buff, qel::kZOLTBuffInput, qel::kZOLTByName, node.name.c_str())) {
      LOGE("helper.setBuff failed: %d", ret);
      return ret;
    }
  }
  return kQRetOk;
}

int32_t NetBert::matchOutputs(const std::vector<InferQuery>& queries,
                              std::vector<MatchResult>& results) {
  const float* vector = oBuffs.empty() ? nullptr : Floats(oBuffs.front().buff);
  if (!vector) {
    LOGE("output buffer is null");
    return kQRetFailed;
  }
  results.reserve(batch);
  for (const InferQuery& query : queries) {
    results.push_back(mLabelMatcher->ready()
                          ? mLabelMatcher->match(query.category, vector, static_cast<int>(hidden))
                          : MatchResult{query.category, {}, {}});
    vector += hidden;
  }
  return kQRetOk;
}

}  // namespace tamb
