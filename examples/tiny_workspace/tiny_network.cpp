/*
 * Fills a map of named tensors with seeded random numbers, writes it out as a safetensors file
 * with its configuration, and runs the same encoder over it in plain loops. The constructor makes
 * the tensors, and both Safetensors and Encode read them, so a change made through tensors()
 * reaches the file and the computed vectors alike. Encode finds weights by the names that the
 * constructor gave them, so the two must change together; the prefix is added only in the file.
 */
#include "tiny_network.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <utility>

#include "tiny_bytes.h"

namespace tamb::tiny {
namespace {

using Tensors = std::map<std::string, Tensor>;
using Row = std::vector<double>;
using Rows = std::vector<Row>;  // One for each token.

std::string LayerName(size_t index) { return "encoder.layer." + std::to_string(index) + "."; }

// Draws all tensors from one generator in the order of the calls, so adding, removing or moving a
// call changes the values of each tensor made after it.
class TensorMaker {
 public:
  TensorMaker(const NetworkOptions& options, Tensors& tensors)
      : options_(options), tensors_(tensors), random_(options.seed) {}

  // Keeps the variance of its input, so that every layer matters to the result.
  void AddDense(const std::string& name, size_t outputs, size_t inputs) {
    // Uniform values between -a and a have variance a * a / 3, so this bound gives each weight the
    // variance 1 / inputs, and a sum over all inputs keeps its scale. For 64 inputs the bound is
    // about 0.217.
    Add(name + ".weight", {outputs, inputs}, 0, std::sqrt(3.0 / inputs));
    Add(name + ".bias", {outputs}, 0, 0.1);
  }

  void AddLayerNorm(const std::string& name) {
    Add(name + ".weight", {options_.hidden}, 1, 0.2);
    Add(name + ".bias", {options_.hidden}, 0, 0.1);
  }

 private:
  void Add(const std::string& name, const std::vector<size_t>& shape, double mean, double spread) {
    std::vector<float> values(
        std::accumulate(shape.begin(), shape.end(), size_t{1}, std::multiplies<>()));
    // The engine gives 32 bits; scaling by 2^-31 maps them to [0, 2), and subtracting 1 to [-1,
    // 1). A layer norm weight, with mean 1 and spread 0.2, thus lies between 0.8 and 1.2.
    for (float& value : values) {
      // The standard fixes the engine's numbers, but not those of its distributions.
      value = static_cast<float>(mean + spread * (std::ldexp(random_(), -31) - 1));
      // Rounds the value kept in memory too, so that Encode computes with the numbers that the F16
      // file holds.
      if (options_.halfPrecision) value = Half(value);
    }
    tensors_[name] = {shape, std::move(values)};
  }

  const NetworkOptions& options_;
  Tensors& tensors_;
  std::mt19937 random_;
};

// Each output row starts as a copy of the bias and then gains the weighted inputs. Weights lie row
// by row, one row for each output: with 64 inputs, output 2 starts at weight[128].
Rows Dense(const Tensors& tensors, const std::string& name, const Rows& in) {
  const std::vector<float>& weight = tensors.at(name + ".weight").values;
  const std::vector<float>& bias = tensors.at(name + ".bias").values;
  Rows out(in.size(), Row(bias.begin(), bias.end()));
  for (size_t token = 0; token < in.size(); ++token) {
    const size_t width = in[token].size();
    for (size_t o = 0; o < bias.size(); ++o) {
      for (size_t i = 0; i < width; ++i) out[token][o] += weight[o * width + i] * in[token][i];
    }
  }
  return out;
}

// Normalises each token on its own, dividing the variance by the full count. The row {1, 3} has
// mean 2 and variance 1, so it becomes about {-1, 1} before weight and bias. The eps keeps a row
// of equal values from dividing by zero.
Rows LayerNorm(const Tensors& tensors, const std::string& name, double eps, Rows rows) {
  const std::vector<float>& weight = tensors.at(name + ".weight").values;
  const std::vector<float>& bias = tensors.at(name + ".bias").values;
  for (Row& row : rows) {
    const double mean = std::accumulate(row.begin(), row.end(), 0.0) / row.size();
    double variance = 0;
    for (const double value : row) variance += (value - mean) * (value - mean) / row.size();
    for (size_t i = 0; i < row.size(); ++i) {
      row[i] = (row[i] - mean) / std::sqrt(variance + eps) * weight[i] + bias[i];
    }
  }
  return rows;
}

// Each head works on its own slice of columns, 16 wide for 64 columns and 4 heads, and mixes the
// values by the softmax of the scaled dot products. Needs at least one token, and a hidden size
// that is a multiple of heads, or the last slice would pass the end of the row. There is no mask,
// because callers pass no padding.
Rows Attention(const Rows& queries, const Rows& keys, const Rows& values, size_t heads) {
  const size_t hidden = queries[0].size();
  const size_t width = hidden / heads;
  Rows out(queries.size(), Row(hidden));
  for (size_t token = 0; token < queries.size(); ++token) {
    for (size_t first = 0; first < hidden; first += width) {
      Row weights;
      for (const Row& key : keys) {
        double score = 0;
        for (size_t i = first; i < first + width; ++i) score += queries[token][i] * key[i];
        weights.push_back(std::exp(score / std::sqrt(width)));
      }
      const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
      for (size_t other = 0; other < values.size(); ++other) {
        for (size_t i = first; i < first + width; ++i) {
          out[token][i] += weights[other] / total * values[other][i];
        }
      }
    }
  }
  return out;
}

// The exact form with erf, not the tanh approximation, to agree with the "gelu" that ConfigJson
// declares.
Rows Gelu(Rows rows) {
  for (Row& row : rows) {
    for (double& x : row) x *= (1 + std::erf(x / std::sqrt(2.0))) / 2;
  }
  return rows;
}

Rows Sum(Rows a, const Rows& b) {
  for (size_t token = 0; token < a.size(); ++token) {
    for (size_t i = 0; i < a[token].size(); ++i) a[token][i] += b[token][i];
  }
  return a;
}

}  // namespace

Network::Network(NetworkOptions options) : options_(std::move(options)) {
  TensorMaker maker(options_, tensors_);
  maker.AddLayerNorm("embeddings.LayerNorm");
  for (size_t index = 0; index < options_.layers; ++index) {
    const std::string layer = LayerName(index);
    for (const char* name : {"self.query", "self.key", "self.value", "output.dense"}) {
      maker.AddDense(layer + "attention." + name, options_.hidden, options_.hidden);
    }
    maker.AddLayerNorm(layer + "attention.output.LayerNorm");
    maker.AddDense(layer + "intermediate.dense", options_.intermediate, options_.hidden);
    maker.AddDense(layer + "output.dense", options_.hidden, options_.intermediate);
    maker.AddLayerNorm(layer + "output.LayerNorm");
  }
}

void Network::Write(const std::string& folder) const {
  WriteFile(folder + "/model.safetensors", Safetensors());
  WriteFile(folder + "/config.json", ConfigJson());
}

// Offsets count from the start of the data, not of the file, so they are known before the header's
// length is. With 64 hidden values in F32, the first tensor by name, embeddings.LayerNorm.bias,
// spans 0 to 256 and its weight 256 to 512.
std::string Network::Safetensors() const {
  nlohmann::json header = {{"__metadata__", {{"note", "untrained"}}}};
  std::string data;
  for (const auto& [name, tensor] : tensors_) {
    const size_t begin = data.size();
    for (const float value : tensor.values) {
      options_.halfPrecision ? Append(data, Half(value)) : Append(data, value);
    }
    header[options_.prefix + name] = {{"dtype", options_.halfPrecision ? "F16" : "F32"},
                                      {"shape", tensor.shape},
                                      {"data_offsets", {begin, data.size()}}};
  }
  const std::string headerText = header.dump();
  std::string bytes;
  // Append writes as many bytes as its argument has, and the format wants exactly eight for the
  // header's length, hence the fixed-width type.
  Append(bytes, uint64_t{headerText.size()});
  return bytes + headerText + data;
}

std::string Network::ConfigJson() const {
  const nlohmann::json config = {{"hidden_size", options_.hidden},
                                 {"num_hidden_layers", options_.layers},
                                 {"num_attention_heads", options_.heads},
                                 {"intermediate_size", options_.intermediate},
                                 {"layer_norm_eps", options_.layerNormEps},
                                 {"hidden_act", "gelu"},
                                 {"batch", options_.batch},
                                 {"max_input_len", options_.maxInputLen},
                                 {"pooling", options_.meanPooling ? "mean" : "cls"}};
  return config.dump(2) + "\n";
}

// Needs at least one token and a whole number of rows of `hidden` values. In each layer, attention
// and then the feed-forward part add their result to their input, and the normalisation comes
// after the sum.
std::vector<float> Network::Encode(const std::vector<float>& tokenEmbeddings) const {
  Rows x;
  for (auto row = tokenEmbeddings.begin(); row < tokenEmbeddings.end(); row += options_.hidden) {
    x.emplace_back(row, row + options_.hidden);
  }
  const double eps = options_.layerNormEps;
  x = LayerNorm(tensors_, "embeddings.LayerNorm", eps, x);
  for (size_t index = 0; index < options_.layers; ++index) {
    const std::string layer = LayerName(index);
    const auto dense = [&](const char* name, const Rows& in) {
      return Dense(tensors_, layer + name, in);
    };
    const Rows context = Attention(dense("attention.self.query", x), dense("attention.self.key", x),
                                   dense("attention.self.value", x), options_.heads);
    x = LayerNorm(tensors_, layer + "attention.output.LayerNorm", eps,
                  Sum(x, dense("attention.output.dense", context)));
    x = LayerNorm(tensors_, layer + "output.LayerNorm", eps,
                  Sum(x, dense("output.dense", Gelu(dense("intermediate.dense", x)))));
  }

  // With only the first row left, the averaging below divides by 1 and returns that row as it is,
  // so one loop serves both kinds of pooling.
  if (!options_.meanPooling) x.resize(1);
  Row pooled(options_.hidden);
  for (const Row& row : x) {
    for (size_t i = 0; i < row.size(); ++i) pooled[i] += row[i] / x.size();
  }
  return {pooled.begin(), pooled.end()};
}

}  // namespace tamb::tiny
