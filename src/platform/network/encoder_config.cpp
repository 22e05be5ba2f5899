#include "platform/network/encoder_config.h"

#include <optional>

#include "platform/file_ops.h"
#include "platform/json_tree.h"
#include "platform/network/model_error.h"

namespace qel {
namespace {

// Far above any sentence model, and low enough that a wrong number cannot exhaust the memory.
constexpr int32_t kMaxDimension = 1 << 16;
constexpr int32_t kMaxInputLen = 1 << 12;
constexpr int64_t kMaxInputValues = 1 << 26;

}  // namespace

EncoderConfig ReadEncoderConfig(const std::string& path) {
  const std::optional<std::string> text = FileOps::read(path);
  if (!text) throw ModelError(path, "cannot be read");
  const JsonTree root = ParseJsonTree(*text, 1).value_or(JsonTree{});
  if (!root.IsObject()) throw ModelError(path, "malformed JSON");

  const auto require = [&](bool holds, const char* setting) {
    if (!holds) throw ModelError(path, std::string(setting) + " is missing or not supported");
  };
  const auto readCount = [&](const char* setting, int32_t& count, int32_t limit = kMaxDimension) {
    const JsonTree& value = root[setting];
    if (!value.IsNull()) count = value.IsCount(limit) ? static_cast<int32_t>(value.number) : 0;
    require(count >= 1, setting);
  };

  EncoderConfig config;
  readCount("hidden_size", config.hidden);
  readCount("num_hidden_layers", config.layers);
  readCount("num_attention_heads", config.heads);
  readCount("intermediate_size", config.intermediate);
  readCount("batch", config.batch);
  readCount("max_input_len", config.maxInputLen, kMaxInputLen);
  require(config.hidden % config.heads == 0, "num_attention_heads");
  require(root["hidden_act"].text == "gelu", "hidden_act");

  const JsonTree& eps = root["layer_norm_eps"];
  require(eps.IsNumber() && eps.number >= 0 && eps.number <= 1, "layer_norm_eps");
  config.layerNormEps = static_cast<float>(eps.number);

  const JsonTree& pooling = root["pooling"];
  require(pooling.IsNull() || pooling.text == "cls" || pooling.text == "mean", "pooling");
  config.pooling = pooling.text == "mean" ? Pooling::kMean : Pooling::kFirstToken;

  if (int64_t{config.batch} * config.maxInputLen * config.hidden > kMaxInputValues) {
    throw ModelError(path, "batch x max_input_len x hidden_size is too large");
  }
  return config;
}

}  // namespace qel
