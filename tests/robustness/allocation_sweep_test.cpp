// Plays a script again and again, and each time fails another of its allocations.
//
// By default a sweep takes a few hundred of them, evenly spread. TAMB_SWEEP_STRIDE=1 takes them
// all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ability/color_style_node.h"
#include "fault_injection.h"
#include "playback.h"
#include "sample_folder.h"
#include "support/recommender_step.h"
#include "utils/json_text.h"
#include "utils/text.h"

namespace tamb::test {
namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

size_t Stride(size_t allocations) {
  const char* stride = std::getenv("TAMB_SWEEP_STRIDE");
  return stride ? std::stoul(stride) : allocations / SWEEP_RUNS + 1;
}

// The least that gives cards: a reset, then a still phone.
constexpr char kRecovery[] = R"(
times 1
scene 1
hdr 1
awb 1
style 1
zoom 1
recommend 1 1
motion 1
vectors 1 1 0
salients 0
time 1790000000000000
reset 1
play 1 400000
reset
play 14 400000
)";

// Keeps the log of thousands of runs out of the test's output.
class DiscardedLog {
 public:
  DiscardedLog() { stderr = std::fopen("/dev/null", "w"); }
  ~DiscardedLog() { std::fclose(std::exchange(stderr, kept_)); }

 private:
  FILE* const kept_ = stderr;
};

// A script's name, and whether memory stays short for the rest of the call.
class AllocationSweep : public testing::TestWithParam<std::tuple<std::string, bool>> {
 protected:
  void UseOtherChoices() {
    const auto config = qel::FileOps::read(SOURCE_DIR "/tests/robustness/other_choices.xml");
    for (const char* name : {"TambAgentConfig.xml", "TambAgentConfig_en.xml"})
      folder_.Write(name, config.value());
  }

  void Sweep(Fault::Where where) {
    sound_ = Play(script_);
    // Else the sweep would not fail the allocations of the model's dump.
    if (script_.dumps) {
      ASSERT_GT(ModelInputDumps(), 0u);
    }
    unranked_ = where == Fault::kInCalls ? PlayUnranked() : sound_;
    const size_t allocations = CountAllocations(where);
    ASSERT_GT(allocations, 0u);
    const size_t stride = Stride(allocations);
    const bool lasting = std::get<1>(GetParam());
    for (size_t nth = 1 + (lasting ? stride / 2 : 0); nth <= allocations; nth += stride) {
      AllocationProbe probe({where, nth, lasting});
      EXPECT_TRUE(PlayWithFault(where, probe)) << "allocation " << nth;
      EXPECT_EQ(probe.Leaks(), 0u) << "allocation " << nth;
    }
    std::printf("%zu allocations, stride %zu, %zu of them lost only the ranking\n", allocations,
                stride, unrankedRuns_);
  }

 private:
  // The answers when the colour styles cannot be ranked: the ranker refuses a negative size.
  std::vector<Answer> PlayUnranked() {
    const std::regex size(R"(hard_max="[^"]*")");
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : {"TambAgentConfig.xml", "TambAgentConfig_en.xml"}) {
      const std::string config = folder_.Read(name);
      kept.emplace_back(name, config);
      folder_.Write(name, std::regex_replace(config, size, R"(hard_max="-1")"));
    }
    std::vector<Answer> answers = Play(script_);
    for (const auto& [name, config] : kept) folder_.Write(name, config);
    return answers;
  }

  // The answer of a cycle whose ranking failed. A failure after the ranker had answered keeps its
  // names for the event tracking: those of the sound run.
  bool IsUnranked(const Answer& answer, size_t i) const {
    if (answer == unranked_[i]) return true;
    using nlohmann::json;
    const json::json_pointer names("/EventTracking/EchoResult");
    json kept = json::parse(unranked_[i].text, nullptr, false);
    const json sound = json::parse(sound_[i].text, nullptr, false);
    if (kept.is_discarded() || !sound.contains(names)) return false;
    kept[names] = sound[names];
    return answer == Answer{unranked_[i].result, kept.dump()};
  }

  size_t ModelInputDumps() const {
    size_t files = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder_.ModelDumps()))
      files += EndsWith(file.path().string(), "_vlmIn.nv21");
    return files;
  }

  size_t CountAllocations(Fault::Where where) {
    EXPECT_TRUE(std::any_of(sound_.begin(), sound_.end(), std::mem_fn(&Answer::HasCards)));
    const AllocationProbe probe({where});
    EXPECT_PRED_FORMAT2(SameAnswers, Play(script_), sound_);
    return probe.count();
  }

  AssertionResult PlayWithFault(Fault::Where where, AllocationProbe& probe) {
    Playback playback(script_);
    if (!playback.created()) return AssertionResult(where == Fault::kInCalls && probe.struck());

    const std::vector<Answer>* expected = &sound_;
    for (size_t i = 0; i < script_.calls.size(); ++i) {
      const bool struckBefore = probe.struck();
      probe.Relent();
      const Answer answer = playback.Make(script_.calls[i]);
      if (answer == (*expected)[i]) continue;

      // Ranking the colour styles may fail without failing the frame: the cycle goes on with the
      // styles in their matched order. The answers show it only later, once there are cards.
      if (where == Fault::kInCalls && expected == &sound_ && probe.struck() &&
          IsUnranked(answer, i)) {
        expected = &unranked_;
        ++unrankedRuns_;
        continue;
      }

      // A job may end as failed, and change later answers. A call must say so itself.
      const bool excused = where == Fault::kInBackground
                               ? probe.struck() && answer.result == kQRetOk
                               : probe.struck() && !struckBefore && answer.result == kQRetFailed;
      if (!excused || !(answer.text.empty() || nlohmann::json::accept(answer.text)))
        return AssertionFailure() << "call " << i << " answered " << answer.result
                                  << ", unexcused: " << Difference((*expected)[i], answer);
      probe.Relent();
      return Recovers(playback, i + 1);
    }
    return AssertionSuccess();
  }

  AssertionResult Recovers(Playback& playback, size_t next) {
    // The host has not noticed, and goes on for a while.
    for (size_t i = next; i < std::min(next + 2, script_.calls.size()); ++i) {
      if (playback.Make(script_.calls[i]).result != kQRetOk)
        return AssertionFailure() << "call " << i << " failed too";
    }
    for (const HostCall& call : recovery_.calls) {
      if (playback.Make(call).HasCards()) return AssertionSuccess();
    }
    return AssertionFailure() << "no cards after a reset";
  }

  const DiscardedLog log_;
  const SampleFolder folder_;
  const Script script_ = folder_.Load(ScriptText(std::get<0>(GetParam())) + "uninit");
  const Script recovery_ = folder_.Load(kRecovery);
  std::vector<Answer> sound_;
  std::vector<Answer> unranked_;
  size_t unrankedRuns_ = 0;
};

TEST_P(AllocationSweep, ACallFailsOrAnswersAsUsual) { Sweep(Fault::kInCalls); }
TEST_P(AllocationSweep, AJobFailsAndTheCallsGoOn) { Sweep(Fault::kInBackground); }

TEST_P(AllocationSweep, TheSameHoldsWithASynchronousModel) {
  UseOtherChoices();
  Sweep(Fault::kInCalls);
}

INSTANTIATE_TEST_SUITE_P(Scripts, AllocationSweep,
                         testing::Combine(testing::Values("portrait", "group", "reclining",
                                                          "still_life", "bird", "dumps"),
                                          testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param) +
                                  (std::get<1>(info.param) ? "_lasting" : "_once");
                         });

// The sweep looks at answers, and would not miss a file of user data.
TEST(LackOfMemory, IsNotTakenForMalformedJson) {
  for (size_t nth = 1;; ++nth) {
    const AllocationProbe probe({Fault::kInCalls, nth});
    bool refused = false;
    try {
      const AllocationProbe::Watch watch;
      refused = !ParseJsonText("[2.5]");
    } catch (const std::bad_alloc&) {
    }
    EXPECT_FALSE(refused) << "allocation " << nth;
    if (!probe.struck()) break;
  }
}

// Styles 1 and 2 match; the user's history puts 2 first and has liked it often.
struct RankedStyles : RecommenderStep {
  RankedStyles()
      : RecommenderStep(ColorStyles("<ColorStyle key_id='1'/><ColorStyle key_id='2'/>") +
                        "<Echo><Prune hard_max='9'/><PositiveCount threshold='2'/></Echo>" +
                        R"(<Thinking><CardDescribe><ColorStyle key_id='1' key_name='warm'/>
                             <ColorStyle key_id='2' key_name='rich'/></CardDescribe></Thinking>)") {
    Cache();
    param.runEcho = true;
    param.echoHeatState = history.c_str();
  }

  const std::string history = HeatStateText(
      R"({"H_global": {"rich": 0.6, "warm": 0.1}, "H_scene": {}, "positive_count": {"rich": 2}})");
};

TEST(LackOfMemory, WhileRankingTheStylesCostsOnlyTheRanking) {
  const RankedStyles step;
  size_t fallbacks = 0, namesKept = 0;
  for (size_t nth = 1;; ++nth) {
    ColorStyleNode node;
    const AllocationProbe probe({Fault::kInCalls, nth});
    bool failed = false;
    try {
      const AllocationProbe::Watch watch;
      node.Process(&step.param);
    } catch (const std::bad_alloc&) {
      failed = true;  // Before the ranker: the frame fails as a whole.
    }
    const Texts styles = KeysOf(node.GetRecommendColorStyleList());
    const Texts ranked{"2", "1"};
    if (!probe.struck()) {
      EXPECT_EQ(styles, ranked);
      EXPECT_TRUE(node.IsFromEcho("2"));
      EXPECT_EQ(node.GetEchoResultNames(), (Texts{"rich", "warm"}));
      break;
    }
    // A sort that finds no buffer does without one.
    if (failed || (styles == ranked && node.IsFromEcho("2"))) continue;
    ++fallbacks;
    EXPECT_EQ(styles, (Texts{"1", "2"})) << "allocation " << nth;
    EXPECT_FALSE(node.IsFromEcho("2")) << "allocation " << nth;
    // A failure after the ranker has answered keeps its names for the event tracking.
    const Texts names = node.GetEchoResultNames();
    EXPECT_TRUE(names.empty() || names == (Texts{"rich", "warm"})) << "allocation " << nth;
    namesKept += !names.empty();
  }
  EXPECT_GT(fallbacks, 0u);
  EXPECT_GT(namesKept, 0u);
}

}  // namespace
}  // namespace tamb::test
