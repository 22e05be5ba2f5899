// What a frame costs the camera's thread. Machines differ, so the counter "copies" gives the time
// in plain copies of one 1440x1080 NV21 picture. docs/performance.md has the budgets.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "camera.h"
#include "stand_in_model.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using Times = std::vector<double>;  // In microseconds.

constexpr char kRecommended[] = R"("AgentState":"Recommended")";

double Median(Times times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The fastest of many, which is both the steadiest unit and the strictest.
double PictureCopyTime() {
  const std::vector<char> from(1440 * 1080 * 3 / 2, 1);
  std::vector<char> to(from.size());
  Times times(301);
  for (double& time : times) {
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    time =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  return *std::min_element(times.begin(), times.end());
}

// `measure` answers the microseconds of one iteration.
template <typename Measure>
void Report(benchmark::State& state, Measure measure) {
  Times times;
  for (auto _ : state) {
    times.push_back(measure());
    state.SetIterationTime(times.back() / 1e6);
  }
  state.counters["copy_us"] = PictureCopyTime();
  state.counters["copies"] = Median(times) / state.counters["copy_us"];
}

void Require(benchmark::State& state, bool condition) {
  if (!condition) state.SkipWithError("the agent was not in the state to be measured");
}

void UnstableFrame(benchmark::State& state) {
  Camera camera;
  camera.frame.gyroStableFlag = false;
  Report(state, [&] { return camera.Step(); });
  Require(state, camera.Says("Unstable"));
}

void GuidedFrame(benchmark::State& state) {
  Camera camera(static_cast<int>(state.range(0)));
  camera.StepUntil(kRecommended);
  camera.frame.pickedRecommendResult = R"({"Index": 0})";
  camera.frame.guidingComposition = true;
  Report(state, [&] { return camera.Step(); });
  Require(state, camera.Says("TargetPoint"));
}

void RecommendedFrameWith8Cards(benchmark::State& state) {
  Camera camera(8);
  camera.StepUntil(kRecommended);
  Report(state, [&] { return camera.Step(); });
  Require(state, camera.Says(kRecommended) && camera.CardCount() == 8);
}

// From a reset to the cards. `meanwhile` gets the number of each frame before it is processed.
template <typename Meanwhile>
double WorstFrameOfACycle(Camera& camera, Meanwhile meanwhile) {
  double worst = 0;
  for (int number = 0; number == 0 || !camera.Says(kRecommended); ++number) {
    camera.frame.resetAgent = number == 0;
    meanwhile(number);
    worst = std::max(worst, camera.Step());
    std::this_thread::sleep_for(100us);
  }
  return worst;
}

// The agent waits for the salient objects, and fills its history while it does.
double WorstFrameOverAFullHistory(Camera& camera) {
  QSodResult* const salient = camera.frame.sodResult;
  return WorstFrameOfACycle(
      camera, [&](int number) { camera.frame.sodResult = number < 300 ? nullptr : salient; });
}

void WorstFrameWith100ItemsOver256Frames(benchmark::State& state) {
  Camera camera(100);
  Report(state, [&] { return WorstFrameOverAFullHistory(camera); });
  Require(state, camera.CardCount() == 8);
}

// The model stops in mid-answer until the cycle's 80th frame, some 50 frames after it was asked.
void WorstFrameWithASlowModel(benchmark::State& state) {
  Camera camera;
  stand_in_model::SetStandingReply(
      "", {"午后的阳光正好\n人物\n公园\n柔和的侧光\n暖色\n曲线\n轻松\n总结", {}, 30});
  Report(state, [&] {
    return WorstFrameOfACycle(camera, [](int number) {
      if (number == 80) stand_in_model::Release();
    });
  });
  Require(state, camera.Says("EmbeddingHitIds"));
}

// Each cycle shows its cards for 400 frames, half of them guided, and ends with a reset.
void MemoryOverAMillionFrames(benchmark::State& state) {
  Camera camera;
  const auto run = [&](int frames) {
    while (frames > 0) {
      camera.frame.pickedRecommendResult = nullptr;
      camera.frame.guidingComposition = false;
      WorstFrameOfACycle(camera, [&](int) { --frames; });
      for (int shown = 0; shown < 400; ++shown, --frames) {
        camera.frame.pickedRecommendResult = R"({"Index": 0})";
        camera.frame.guidingComposition = shown >= 200;
        camera.Step();
      }
    }
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
  };
  WorstFrameOverAFullHistory(camera);
  const double warm = run(100'000);
  for (auto _ : state) state.counters["heap_growth_bytes"] = run(1'000'000) - warm;
  state.counters["heap_bytes"] = warm;
}

void CreateFromTheSampleConfiguration(benchmark::State& state) {
  WriteWorkSpace(0);
  for (auto _ : state) {
    void* agent = CreateAgent();
    state.PauseTiming();
    orkoTambAgentDestory(agent);
    state.ResumeTiming();
  }
}

constexpr auto kMicroseconds = benchmark::kMicrosecond;
BENCHMARK(UnstableFrame)->UseManualTime()->Unit(kMicroseconds);
BENCHMARK(GuidedFrame)
    ->ArgName("extra_modes")
    ->Arg(0)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(kMicroseconds);
BENCHMARK(RecommendedFrameWith8Cards)->UseManualTime()->Unit(kMicroseconds);
BENCHMARK(WorstFrameWith100ItemsOver256Frames)
    ->UseManualTime()
    ->Unit(kMicroseconds)
    ->Iterations(31);
BENCHMARK(WorstFrameWithASlowModel)->UseManualTime()->Unit(kMicroseconds)->Iterations(101);
BENCHMARK(MemoryOverAMillionFrames)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(CreateFromTheSampleConfiguration)->Unit(kMicroseconds);

}  // namespace
}  // namespace bench
