// What the encoder costs beyond its matrix products. The counter "ratio" must stay below 1.25.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <Eigen/Core>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "platform/zolt_helper.h"
#include "tiny_workspace/tiny_network.h"

namespace tamb {
namespace {

using Eigen::MatrixXf;

constexpr int kHidden = 512;
constexpr int kIntermediate = 2048;
constexpr int kLayers = 4;
constexpr int kHeads = 8;
// Six texts with 54 tokens in all, the longest of 14.
constexpr int kTextLengths[] = {14, 6, 9, 10, 7, 8};  // In tokens, with the two markers.

// The products of one run and nothing else, into matrices that already exist.
class BareProducts {
 public:
  // Six weights a layer, 24 in all: four of 512x512, and a pair that widens to 2048 and narrows
  // again. That makes about 3.1 million multiplications per token and layer.
  BareProducts() {
    for (int i = 0; i < kLayers; ++i) {
      for (int j = 0; j < 4; ++j) weights_.push_back(MatrixXf::Random(kHidden, kHidden));
      weights_.push_back(MatrixXf::Random(kIntermediate, kHidden));
      weights_.push_back(MatrixXf::Random(kHidden, kIntermediate));
    }
  }

  // The products don't feed each other: they read the same random input and overwrite one output,
  // since only their cost counts.
  void Run() {
    for (const MatrixXf& weight : weights_) {
      // noalias() writes straight into `out_` without a temporary matrix, which is right only
      // because `in_` is separate storage.
      out_.topRows(weight.rows()).noalias() = weight * in_.topRows(weight.cols());
    }
    for (int head = 0; head < kLayers * kHeads; ++head) {
      // Each text is scored against itself alone, in slices of 512 / 8 = 64 rows. The 14-token
      // text needs 14x14 scores, not 54x54, so padding is not part of the yardstick.
      for (const int length : kTextLengths) {
        const auto part = in_.topLeftCorner(kHidden / kHeads, length);
        auto scores = scores_.topLeftCorner(length, length);
        scores.noalias() = part.transpose() * part;
        out_.topLeftCorner(part.rows(), length).noalias() = part * scores;
      }
    }
    benchmark::DoNotOptimize(out_.data());
  }

 private:
  // Has to stay above the matrices, because members are initialised in the order of their
  // declaration and this one sizes them.
  const int tokens_ = std::accumulate(std::begin(kTextLengths), std::end(kTextLengths), 0);
  std::vector<MatrixXf> weights_;
  MatrixXf in_ = MatrixXf::Random(kIntermediate, tokens_);
  MatrixXf out_{kIntermediate, tokens_};
  MatrixXf scores_{tokens_, tokens_};
};

bool LoadNetwork(qel::ZOLTHelper& runtime, qel::MemAlloctor& allocator) {
  namespace fs = std::filesystem;
  // The process id keeps benchmarks that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("encoder_bench_" + std::to_string(getpid()));
  fs::create_directory(folder);
  tiny::NetworkOptions options;
  options.hidden = kHidden;
  options.intermediate = kIntermediate;
  options.layers = kLayers;
  options.heads = kHeads;
  tiny::Network(options).Write(folder);

  qel::ZOLTInitParam param;
  param.modelPath = folder / "model.safetensors";
  const int32_t result = runtime.init(param, &allocator, qel::kZOLTLoadFromFile);
  fs::remove_all(folder);
  return result == qel::kZOLTOk;
}

// Embeddings are random, and `len` counts bytes, hence the division by 4. The mask has one row of
// `mask.h` floats per text, with ones for its tokens; the rest of the row is left as it was.
void FillInputs(qel::ZOLTHelper& runtime) {
  qel::ZOLTBuff embeddings, mask;
  runtime.getBuff(embeddings, qel::kZOLTBuffInput, qel::kZOLTByName, "inputs_embeds");
  runtime.getBuff(mask, qel::kZOLTBuffInput, qel::kZOLTByName, "attention_mask");
  Eigen::VectorXf::Map(static_cast<float*>(embeddings.data), embeddings.len / 4).setRandom();
  float* row = static_cast<float*>(mask.data);
  for (const int length : kTextLengths) {
    std::fill_n(row, length, 1.0f);
    row += mask.h;
  }
}

template <typename Work>
double SecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two take turns, so that a busy machine slows both alike.
void EncoderBesideItsProducts(benchmark::State& state) {
  // Declared before the runtime, which gets its address, so that it is destroyed after it.
  qel::MemAlloctor allocator("default", "default");
  qel::ZOLTHelper runtime(0);
  if (!LoadNetwork(runtime, allocator)) return state.SkipWithError("the network did not load");
  FillInputs(runtime);
  BareProducts products;

  double encoderSeconds = 0;
  double productSeconds = 0;
  for (auto _ : state) {
    const double seconds = SecondsOf([&] {
      if (runtime.run() != qel::kZOLTOk) state.SkipWithError("the run failed");
    });
    // Only the encoder's time is reported; the products run in the same loop and would otherwise
    // be counted too.
    state.SetIterationTime(seconds);
    encoderSeconds += seconds;
    productSeconds += SecondsOf([&] { products.Run(); });
  }
  state.counters["products_ms"] = {productSeconds * 1000, benchmark::Counter::kAvgIterations};
  // A ratio of the totals: 60 ms beside 50 ms gives 1.2.
  state.counters["ratio"] = encoderSeconds / productSeconds;
}
BENCHMARK(EncoderBesideItsProducts)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamb
