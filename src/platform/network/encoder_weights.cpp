#include "platform/network/encoder_weights.h"

#include "platform/network/safetensors_file.h"

namespace qel {
namespace {

class WeightReader {
 public:
  WeightReader(const std::string& path, const EncoderConfig& config)
      : file_(path), hidden_(config.hidden), intermediate_(config.intermediate) {}

  LayerNorm ReadNorm(const std::string& name) {
    // The first published checkpoints call the two tensors gamma and beta.
    const bool greek = file_.Has(_NameInFile(name + ".gamma"));
    return {_ReadVector(name + (greek ? ".gamma" : ".weight"), hidden_),
            _ReadVector(name + (greek ? ".beta" : ".bias"), hidden_)};
  }

  EncoderLayer ReadLayer(int32_t index) {
    const std::string name = "encoder.layer." + std::to_string(index);
    EncoderLayer layer;
    layer.query = _ReadDense(name + ".attention.self.query", hidden_, hidden_);
    layer.key = _ReadDense(name + ".attention.self.key", hidden_, hidden_);
    layer.value = _ReadDense(name + ".attention.self.value", hidden_, hidden_);
    layer.attentionOutput = _ReadDense(name + ".attention.output.dense", hidden_, hidden_);
    layer.attentionNorm = ReadNorm(name + ".attention.output.LayerNorm");
    layer.intermediate = _ReadDense(name + ".intermediate.dense", intermediate_, hidden_);
    layer.output = _ReadDense(name + ".output.dense", hidden_, intermediate_);
    layer.outputNorm = ReadNorm(name + ".output.LayerNorm");
    return layer;
  }

 private:
  std::string _NameInFile(const std::string& name) const {
    return file_.Has("bert." + name) ? "bert." + name : name;
  }

  Eigen::VectorXf _ReadVector(const std::string& name, int32_t length) {
    return Eigen::VectorXf::Map(file_.Read(_NameInFile(name), {length}).data(), length);
  }

  Dense _ReadDense(const std::string& name, int32_t outputs, int32_t inputs) {
    const std::vector<float> rows = file_.Read(_NameInFile(name + ".weight"), {outputs, inputs});
    return {Eigen::MatrixXf::Map(rows.data(), inputs, outputs).transpose(),
            _ReadVector(name + ".bias", outputs)};
  }

  SafetensorsFile file_;
  int32_t hidden_;
  int32_t intermediate_;
};

}  // namespace

EncoderWeights ReadEncoderWeights(const std::string& path, const EncoderConfig& config) {
  WeightReader reader(path, config);
  EncoderWeights weights;
  weights.embeddingNorm = reader.ReadNorm("embeddings.LayerNorm");
  for (int32_t i = 0; i < config.layers; ++i) weights.layers.push_back(reader.ReadLayer(i));
  return weights;
}

}  // namespace qel
