// A small BERT encoder with random weights. It is untrained: equal texts get equal vectors, but
// nearness means nothing. It shares no code with the library, so that it can check the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tamb::tiny {

struct NetworkOptions {
  size_t hidden = 32;
  size_t layers = 2;
  size_t heads = 4;
  size_t intermediate = 64;
  size_t batch = 6;
  size_t maxInputLen = 64;
  double layerNormEps = 1e-12;
  bool meanPooling = false;    // Else the first token stands for the text.
  bool halfPrecision = false;  // F16 in the file, else F32.
  std::string prefix;          // Of every tensor's name: "" or "bert.".
  uint32_t seed = 1;
};

struct Tensor {
  std::vector<size_t> shape;
  std::vector<float> values;
};

class Network {
 public:
  explicit Network(NetworkOptions options = {});

  // Writes model.safetensors and config.json into the folder. Throws when it cannot.
  void Write(const std::string& folder) const;

  // The contents of the two files.
  std::string Safetensors() const;
  std::string ConfigJson() const;

  // The sentence vector of one text, from `hidden` values for each of its tokens, no padding.
  // Plain loops in double precision.
  std::vector<float> Encode(const std::vector<float>& tokenEmbeddings) const;

  // By name, without the prefix. Tests damage them.
  std::map<std::string, Tensor>& tensors() { return tensors_; }

 private:
  NetworkOptions options_;
  std::map<std::string, Tensor> tensors_;
};

}  // namespace tamb::tiny
