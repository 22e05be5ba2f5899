// The weights of a BERT encoder from embeddings.LayerNorm on, as float32.
#pragma once

#include <Eigen/Core>
#include <string>
#include <vector>

#include "platform/network/encoder_config.h"

namespace qel {

struct Dense {
  Eigen::MatrixXf weight;  // Outputs by inputs.
  Eigen::VectorXf bias;
};

struct LayerNorm {
  Eigen::ArrayXf scale;
  Eigen::ArrayXf shift;
};

struct EncoderLayer {
  Dense query, key, value, attentionOutput;
  LayerNorm attentionNorm;
  Dense intermediate, output;
  LayerNorm outputNorm;
};

struct EncoderWeights {
  LayerNorm embeddingNorm;
  std::vector<EncoderLayer> layers;
};

// Throws ModelError.
EncoderWeights ReadEncoderWeights(const std::string& path, const EncoderConfig& config);

}  // namespace qel
