// A host's real clock that is set back while the agent works.

#include <functional>

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

namespace model = stand_in_model;

// The samples' stillness: shares of the frames of a window of seconds, and keep times.
constexpr char kSampleStillness[] = R"(
  <Recognizing><SmoothCondition w_type='1' w_size='0.3' s_type='1' s_th='0.9@1'/></Recognizing>
  <UnStable2Stable><SmoothCondition w_type='1' w_size='0.8' s_type='1' s_th='0.9@1'/></UnStable2Stable>
  <KeepStable><SmoothCondition w_type='1' w_size='0.3' s_type='1' s_th='0.5@1'/></KeepStable>
  <Stable2UnStable><SmoothCondition w_type='1' w_size='0.5' s_type='1' s_th='0.8@1'/></Stable2UnStable>
  <GuidingReset><SmoothCondition w_type='1' w_size='3' s_type='1' s_th='0.95@1'/></GuidingReset>
  <GuidingFinishReset><SmoothCondition w_type='1' w_size='1' s_type='1' s_th='0.8@1'/></GuidingFinishReset>
  <StateKeepTime unstable='0.3' recognizing='-1' recommending='0.5' recommended='1'/>)";

// Where the head stands when the portrait's crop is reached (guidance_test.cpp works it out).
constexpr int32_t kHeadOnTarget = 400;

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

}  // namespace
}  // namespace tamb::test
