#include "platform/network/encoder_config.h"

#include <optional>

#include "platform/file_ops.h"
#include "platform/network/model_json.h"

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
  const Json::Value root = ParseModelJson(*text, path);

  const auto require = [&](bool holds, const char* setting) {
    if (!holds) throw ModelError(path, std::string(setting) + " is missing or not supported");
  };
  const auto readCount = [&](const char* setting, int32_t& count, int32_t limit = kMaxDimension) {
    const Json::Value value = root.get(setting, count);
    require(value.isInt() && value.asInt() >= 1 && value.asInt() <= limit, setting);
    count = value.asInt();
  };

  EncoderConfig config;
  readCount("hidden_size", config.hidden);
  readCount("num_hidden_layers", config.layers);
  readCount("num_attention_heads", config.heads);
  readCount("intermediate_size", config.intermediate);
  readCount("batch", config.batch);
  readCount("max_input_len", config.maxInputLen, kMaxInputLen);
  require(config.hidden % config.heads == 0, "num_attention_heads");
  require(root["hidden_act"] == "gelu", "hidden_act");

  const Json::Value& eps = root["layer_norm_eps"];
  require(eps.isNumeric() && eps.asDouble() >= 0 && eps.asDouble() <= 1, "layer_norm_eps");
  config.layerNormEps = eps.asFloat();

  const Json::Value pooling = root.get("pooling", "cls");
  require(pooling == "cls" || pooling == "mean", "pooling");
  config.pooling = pooling == "mean" ? Pooling::kMean : Pooling::kFirstToken;

  if (int64_t{config.batch} * config.maxInputLen * config.hidden > kMaxInputValues) {
    throw ModelError(path, "batch x max_input_len x hidden_size is too large");
  }
  return config;
}

}  // namespace qel
