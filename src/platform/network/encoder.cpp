#include "platform/network/encoder.h"

#include <cmath>
#include <unsupported/Eigen/SpecialFunctions>
#include <vector>

namespace qel {
namespace {

using Eigen::Index;

// One column for each real token of the batch, text after text. Packed like this, a dense layer is
// a single matrix product for all texts, and padding costs nothing.
using Tokens = Eigen::MatrixXf;

// The columns of one text that has tokens.
struct Text {
  Index slot;  // Its place in the batch.
  Index first;
  Index length;
};

struct PackedBatch {
  Tokens tokens;
  std::vector<Text> texts;
};

PackedBatch Pack(const EncoderConfig& config, const float* embeddings, const float* mask) {
  const Index places = Index{config.batch} * config.maxInputLen;
  PackedBatch batch;
  std::vector<Index> real;
  for (Index place = 0; place < places; ++place) {
    if (mask[place] == 0) continue;
    const Index slot = place / config.maxInputLen;
    if (batch.texts.empty() || batch.texts.back().slot != slot) {
      batch.texts.push_back({slot, static_cast<Index>(real.size()), 0});
    }
    ++batch.texts.back().length;
    real.push_back(place);
  }
  batch.tokens = Tokens::Map(embeddings, config.hidden, places)(Eigen::all, real);
  return batch;
}

Tokens Apply(const Dense& dense, const Tokens& in) {
  Tokens out(dense.bias.size(), in.cols());
  out.colwise() = dense.bias;
  out.noalias() += dense.weight * in;
  return out;
}

void Normalize(const LayerNorm& norm, float eps, Tokens& tokens) {
  for (auto column : tokens.colwise()) {
    auto token = column.array();
    token -= token.mean();
    token = token * (1 / std::sqrt(token.square().mean() + eps)) * norm.scale + norm.shift;
  }
}

void Softmax(Eigen::MatrixXf& scores) {
  for (auto column : scores.colwise()) {
    column = (column.array() - column.maxCoeff()).exp();
    column /= column.sum();
  }
}

Tokens Gelu(Tokens tokens) {
  auto x = tokens.array();
  x *= 0.5f * (1 + (x * std::sqrt(0.5f)).erf());
  return tokens;
}

// What each token gathers from the tokens of its own text, head by head.
Tokens Attend(const EncoderLayer& layer, Index heads, const PackedBatch& batch) {
  const Tokens queries = Apply(layer.query, batch.tokens);
  const Tokens keys = Apply(layer.key, batch.tokens);
  const Tokens values = Apply(layer.value, batch.tokens);
  const Index width = queries.rows() / heads;
  const float scale = 1 / std::sqrt(static_cast<float>(width));

  Tokens context(queries.rows(), queries.cols());
  for (const Text& text : batch.texts) {
    Eigen::MatrixXf scores(text.length, text.length);
    for (Index head = 0; head < heads; ++head) {
      const auto part = [&](auto& all) {
        return all.block(head * width, text.first, width, text.length);
      };
      scores.noalias() = part(keys).transpose() * part(queries);
      scores *= scale;
      Softmax(scores);
      part(context).noalias() = part(values) * scores;
    }
  }
  return context;
}

void RunLayer(const EncoderConfig& config, const EncoderLayer& layer, PackedBatch& batch) {
  Tokens& tokens = batch.tokens;
  tokens += Apply(layer.attentionOutput, Attend(layer, config.heads, batch));
  Normalize(layer.attentionNorm, config.layerNormEps, tokens);
  tokens += Apply(layer.output, Gelu(Apply(layer.intermediate, tokens)));
  Normalize(layer.outputNorm, config.layerNormEps, tokens);
}

}  // namespace

void EncodeSentences(const EncoderConfig& config, const EncoderWeights& weights,
                     const float* embeddings, const float* mask, float* sentences) {
  PackedBatch batch = Pack(config, embeddings, mask);
  auto vectors = Eigen::MatrixXf::Map(sentences, config.hidden, config.batch);
  vectors.setZero();
  if (batch.texts.empty()) return;

  Normalize(weights.embeddingNorm, config.layerNormEps, batch.tokens);
  for (const EncoderLayer& layer : weights.layers) RunLayer(config, layer, batch);
  for (const Text& text : batch.texts) {
    const Index pooled = config.pooling == Pooling::kMean ? text.length : 1;
    vectors.col(text.slot) = batch.tokens.middleCols(text.first, pooled).rowwise().mean();
  }
}

}  // namespace qel
