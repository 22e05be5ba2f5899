// The dimensions of an encoder, from the config.json beside its weights.
#pragma once

#include <cstdint>
#include <string>

namespace qel {

enum class Pooling { kFirstToken, kMean };

struct EncoderConfig {
  int32_t hidden = 0;
  int32_t layers = 0;
  int32_t heads = 0;
  int32_t intermediate = 0;
  float layerNormEps = 0;
  int32_t batch = 6;
  int32_t maxInputLen = 64;
  Pooling pooling = Pooling::kFirstToken;
};

// Throws ModelError, naming the setting that is missing or out of range.
EncoderConfig ReadEncoderConfig(const std::string& path);

}  // namespace qel
