// A host's real clock that is set back while the agent works.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

namespace model = stand_in_model;
using testing::IsEmpty;

// The samples' stillness: shares of the frames of a window of seconds, and keep times.
constexpr char kSampleStillness[] = R"(
  <Recognizing><SmoothCondition w_type='1' w_size='0.3' s_type='1' s_th='0.9@1'/></Recognizing>
  <UnStable2Stable><SmoothCondition w_type='1' w_size='0.8' s_type='1' s_th='0.9@1'/></UnStable2Stable>
  <KeepStable><SmoothCondition w_type='1' w_size='0.3' s_type='1' s_th='0.5@1'/></KeepStable>
  <Stable2UnStable><SmoothCondition w_type='1' w_size='0.5' s_type='1' s_th='0.8@1'/></Stable2UnStable>
  <GuidingReset><SmoothCondition w_type='1' w_size='3' s_type='1' s_th='0.95@1'/></GuidingReset>
  <GuidingFinishReset><SmoothCondition w_type='1' w_size='1' s_type='1' s_th='0.8@1'/></GuidingFinishReset>
  <StateKeepTime unstable='0.3' recognizing='-1' recommending='0.5' recommended='1'/>)";

// Brings the agent to a moment, and then tells, one frame at a time, whether what it was about to
// do has happened.
struct Moment {
  const char* name;
  std::function<void()> reach;
  std::function<bool()> happened;
};

class ClockSetBack : public FlowTest {
 protected:
  static constexpr int kNever = 1000;

  // Frames from the step until the moment's outcome, with a fresh agent. The frame after the step
  // is stamped `seconds` before the one before it.
  int FramesAfterStep(const Moment& moment, double seconds) {
    model::Reset();
    model::SetStandingReply("Scene", {kSceneAnswer});
    frame.At(1'767'000'000).Still();  // By the real clock, at the end of 2025.
    moment.reach();
    if (seconds > 0) frame.Advance(-seconds - 0.1);
    for (int frames = 1; frames < kNever; ++frames)
      if (moment.happened()) return frames;
    return kNever;
  }

  bool Becomes(const char* state) { return Next().State() == state; }
};

TEST_F(ClockSetBack, CostsNoWaitOrTimeOutMoreThanItWouldHaveLasted) {
  config.stable = kSampleStillness;
  const Moment moments[] = {
      {"a still phone in Unstable",
       [&] {
         Start();
         Moving(6);
         Still(1);
       },
       [&] { return Becomes("Recognizing"); }},
      {"Recognizing, asking a model that never answers",
       [&] {
         config.thinking = "<VLMRunSync value='false' time_out='3'/>";
         model::QueueReply({"", model::Outcome::kSucceed, 0});
         Start();
         RunTo("Recognizing");
         Still(10);  // Still for the 0.8 s that the query waits for.
         ASSERT_TRUE(model::WaitUntilHeld());
       },
       [&] { return Becomes("Recommended"); }},
      {"Recommending, in its keep time",
       [&] {
         config.thinking = "";
         Start();
         RunTo("Recommending");
       },
       [&] { return Becomes("Recommended"); }},
      {"Recommended, in its keep time, when the phone moves",
       [&] {
         frame->autoRecommendResult = true;
         Start();
         RunTo();
         frame.Still(false);
       },
       [&] { return Next().State() != "Recommended"; }},
      {"Recommended, withholding the texts of an effective card",
       [&] {
         frame->autoRecommendResult = false;
         frame.Still();
         args.systemLanguage = "en";
         frame.Scene(kNightScene, 0.9f);
         config.thinking = "<ThinkingDelay abilityCS='night' delay_time='1'/>";
         Start();
         RunTo();
       },
       [&] { return Next().Has("SceneDescribe"); }},
      {"guidance, holding a card picked on target",
       [&] {
         config.thinking = "";
         ShowPerson();
         Start();
         RunTo();
         ShowPerson(kHeadOnTarget);
         frame.Pick(0);
         Next();
       },
       [&] { return Next()["GuidingThinking"] == "Perfect"; }},
  };
  const double steps[] = {0.003, 2, 3600, 365 * 24 * 3600.0};

  for (const Moment& moment : moments) {
    const int without = FramesAfterStep(moment, 0);
    ASSERT_LT(without, kNever) << moment.name;
    for (const double seconds : steps)
      EXPECT_LE(FramesAfterStep(moment, seconds), without + 1)
          << moment.name << ", " << seconds << " s back";
  }
}

// What the stamp tells besides time: the prompt's season and time of day, the dumps' names and the
// seed of the C library's rand() are the host's, however far its clock went back.
TEST_F(ClockSetBack, LeavesTheCalendarTheDumpsAndTheSeedToTheHostsStamp) {
  config.thinking = R"(<DynamicPrompt use='2'>
    <Template2 value='At &lt;time_period&gt; in &lt;season&gt;?'/>
    <InfoRatios><InfoRatio value='2'/><SeasonRatio value='2'/><TimePeriodRatio value='2'/></InfoRatios>
  </DynamicPrompt>)";
  QSystemRawInput place{};
  place.latitude = 30;
  place.timezone = "GMT";
  place.sunrise = "06:00";
  place.sunset = "18:00";
  frame->pSystemRawInput = &place;
  const TempDir dumps;
  const ScopedProperty flags("VENDOR_MBT_TAMBAGENT_DUMP", "1");
  Start();
  agent->SetDumpDir(dumps.path());

  frame.At(1'742'583'600);  // 2025-03-21 19:00 UTC: spring, at night.
  Moving(2);
  for (const auto& dumped : std::filesystem::directory_iterator(dumps.path()))
    std::filesystem::remove(dumped);
  frame.Advance(-(24 + 10.5) * 3600);                  // 2025-03-20 08:30: winter, in the morning.
  const int64_t setBack = frame->timeStamp + 100'000;  // The next frame's.
  Moving(1);
  const int afterStep = std::rand();
  std::srand(static_cast<uint32_t>(frame->timeStamp));
  EXPECT_EQ(afterStep, std::rand());

  EXPECT_EQ(RunTo()["EventTracking"]["VLMQueryData"], "At 上午 in 冬?");
  const Texts names = dumps.List();
  ASSERT_THAT(names, Not(IsEmpty()));
  for (const std::string& name : names) {
    std::smatch stamp;
    ASSERT_TRUE(std::regex_search(name, stamp, std::regex("[0-9]{16}"))) << name;
    EXPECT_GE(std::stoll(stamp.str()), setBack) << name;
    EXPECT_LE(std::stoll(stamp.str()), frame->timeStamp) << name;
  }
  const std::string stamp = std::to_string(frame->timeStamp);
  const auto lastOne = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
    return name.find("reqId" + stamp) != std::string::npos;
  });
  ASSERT_NE(lastOne, names.end());
  EXPECT_EQ(ParseStrictJson(dumps.Read(*lastOne))["QTambAgentInArgs"]["timeStamp"], stamp);
}

// A record that fails the check is skipped, and its stamp, however wild, moves the clock neither
// way: the model's answer, which comes within its time-out, is still taken.
TEST_F(ClockSetBack, ASkippedFrameMovesItNeitherWay) {
  config.thinking = "<VLMRunSync value='false' time_out='3'/>";
  for (const int64_t stamp : {int64_t{0}, INT64_MAX}) {
    model::Reset();
    model::QueueReply({kSceneAnswer, model::Outcome::kSucceed, 0});
    Start();
    frame.At(1'767'000'000);
    RunTo("Recognizing");
    Still(10);
    ASSERT_TRUE(model::WaitUntilHeld());
    QTambAgentInArgs skipped{};
    skipped.timeStamp = stamp;
    agent->Process(skipped);
    Still(1);
    model::Release();
    ASSERT_TRUE(model::WaitUntilAnswered(1));
    EXPECT_EQ(RunTo()["SceneDescribe"], "Good evening.") << stamp;
  }
}

}  // namespace
}  // namespace tamb::test
