// Frames that are incomplete, absurd or hostile.

#include <cmath>
#include <functional>

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

using Input = FlowTest;

// Each case spoils its own copy of a good frame, so one fault cannot carry over to the next case.
// The agent must still return kQRetOk and show the food card.
TEST_F(Input, AFrameWithoutItsClassesIsLoggedAndSkippedYetAnswered) {
  // Static, because the lambdas below capture nothing and can still take its address.
  static int32_t none = 0;
  const struct {
    std::function<void(QAiSceneResult&, QAiCSResult&)> spoil;
    const char* message;
  } cases[] = {
      {[](auto& scene, auto& style) { scene.aiSceneTimes = style.aiCSTimes = 0; },
       "aiSceneResult.aiSceneTimes = 0 invalid!"},
      {[](auto&, auto& style) { style.aiCSTimes = -1; }, "csResult.aiCSTimes = -1 invalid!"},
      {[](auto&, auto& style) { style.aiCSTimes = 2; },
       "csResult.aiCSTimes = 2 != aiSceneResult.aiSceneTimes = 1!"},
      {[](auto& scene, auto& style) { scene.hdrTypeType = style.aiCSTypes = nullptr; },
       "aiSceneResult.hdrTypeType nullptr"},
      {[](auto&, auto& style) { style.aiCSTypeNum = nullptr; }, "csResult.aiCSTypeNum nullptr"},
      {[](auto& scene, auto& style) { scene.awbTypeNum = style.aiCSTypeNum = &none; },
       "awbTypeNum[0] = 0 invalid!"},
      {[](auto&, auto& style) { style.aiCSTypeNum = &none; }, "csResult[0] = 0 invalid!"}};
  Start();
  RunTo();
  Next();
  // Capturing starts after the warm-up frames, so the first Take() holds only what the first
  // spoiled frame logged.
  LogCapture log(/*level=*/1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    QTambAgentInArgs in = frame;
    // The reset comes with the spoiled frame, and the cards must outlast it: a skipped frame does
    // not carry the reset out.
    in.resetAgent = true;
    c.spoil(in.aiSceneResult, in.aiCSResult);
    const Output output = agent->Process(in);
    EXPECT_EQ(output.result, kQRetOk);
    EXPECT_EQ(OfCards(output), Texts{"food"});
    EXPECT_THAT(log.Take(), testing::EndsWith(std::string("] ") + c.message + "\n"));
  }
}

TEST_F(Input, ASkippedFrameRightAfterAChangeRecordsTheChangeAgain) {
  config.stable = "<StateKeepTime unstable='-1' recommended='1'/>";
  frame->autoRecommendResult = true;
  Start();
  RunTo();
  // Only this one frame lacks its classes. The count goes back to 1 before the moving frames,
  // which are processed normally.
  frame.Advance(5)->aiSceneResult.aiSceneTimes = 0;
  EXPECT_TRUE(Next().Has("EventTracking"));
  frame->aiSceneResult.aiSceneTimes = 1;
  // One letter stands for one frame. Eleven moving frames keep R and the twelfth drops to '.', so
  // the dwell of recommended='1' runs from the skipped frame.
  EXPECT_EQ(Moving(12), std::string(11, 'R') + ".") << "the second of dwelling began anew";
}

TEST_F(Input, ThePickIsAnIntegerIndexOrNothing) {
  // A parser that recursed once per bracket without a limit would exhaust the stack on this text.
  const std::string deep = std::string(100000, '[');
  const struct {
    std::string text;
    // -1 with picked true is a pick that was read but gives no index, as with the string "0". A
    // real 0.0 is no integer, so the nested Index 2 is taken. 2147483647 still fits, while
    // 4294967296 exceeds 32 bits and is an error.
    int index;
    bool picked;  // Guidance without a pick is an error.
  } cases[] = {{R"({"Index": 0, "RecommendComposition": {"Index": 1}})", 0, true},
               {R"({"RecommendComposition": {"Index": 1}})", 1, true},
               {R"({"Index": 0.0, "RecommendComposition": {"Index": 2}})", 2, true},
               {R"({"Index": 2147483647})", INT32_MAX, true},
               {R"({"Index": -7})", -7, true},
               {R"({"Index": "0"})", -1, true},
               {R"({"RecommendComposition": 3})", -1, true},
               {R"({"Index": 4294967296})", -1, false},
               {R"({"RecommendComposition": {"Index": -2147483649}})", -1, false},
               {R"({"Index": 0, "more": )" + deep, -1, false},
               {R"({"Index": 0)", -1, false},
               {"{}", -1, false},
               {"[0]", -1, false},
               {"0", -1, false},
               {"null", -1, false},
               {"", -1, false}};
  Start();
  RunTo();
  frame->guidingComposition = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    frame->pickedRecommendResult = c.text.c_str();
    EXPECT_EQ(Next()["PickedIndex"], c.index);
    EXPECT_EQ(last["ErrorMsg"] == "", c.picked);
    EXPECT_EQ(last.result, kQRetOk);
  }
}

// With every trace on, so that the input log walks the frame too.
TEST_F(Input, CountsBeyondAnArrayAndNullArraysAreNotFollowed) {
  // The third group claims INT32_MAX entries and the second a negative number, while the arrays
  // that they would count are null.
  int32_t counts[] = {INT32_MAX, -5, INT32_MAX};
  frame->fdDetectResult.faceNum = frame->modResults.objectNum = INT32_MAX;
  frame->sodResult->objNum = frame->draxoAsyncResult.motionInfos.localMotionNum = INT32_MAX;
  frame->clsQuintorResult = {nullptr, 3, counts, nullptr, nullptr};
  // The last slot of the array. Limiting the huge objectNum to the array's size must still leave
  // this entry in reach, or the bird goes unseen.
  frame->modResults.objectInfo[kQMaxObjects - 1].objectCls = 5;  // A bird.
  Start();
  LogCapture log(/*level=*/5);
  EXPECT_EQ(RunTo("Recognizing")["BirdRecog"], true);
  EXPECT_EQ(Still(6), "rrrrmR");
  EXPECT_FALSE(last["EventTracking"].isMember("ClsQuintorResult"));

  frame->compositionResult = {3, counts, nullptr, nullptr};
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), Texts{"food"});
}

TEST_F(Input, AbsurdTimesAndNumbersLeaveTheCardsStanding) {
  QSystemRawInput system{};
  // JSON has no NaN, so the latitude must come out as null.
  system.latitude = NAN;
  frame.Scene(kNightScene, 0.9f)->pSystemRawInput = &system;
  Start();
  EXPECT_TRUE(RunTo()["EventTracking"]["SystemRawInput"]["latitude"].isNull());
  // The agent is not restarted between the twelve combinations, so its clock jumps from the lowest
  // 64-bit value to the highest, whose difference does not fit in 64 bits, and then to 0.
  for (const int64_t timeStamp : {INT64_MIN, INT64_MAX, int64_t{0}}) {
    for (const float zoom : {0.0f, -1.0f, NAN, INFINITY}) {
      SCOPED_TRACE(testing::Message() << "time " << timeStamp << ", zoom " << zoom);
      frame.Zoom(zoom)->timeStamp = timeStamp;
      const Output output = agent->Process(frame);
      EXPECT_EQ(OfCards(output), (Texts{"night", "food"}));
      EXPECT_THAT(output.text, HasNoneOf("nan", "inf"));
    }
  }
}

}  // namespace
}  // namespace tamb::test
