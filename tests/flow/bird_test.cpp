// Recognising a bird, on the device and in the cloud.

#include <cstring>

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

constexpr int32_t kBirdClass = 5;

// Supplies one on-device recognition that asks for the cloud and one cloud answer to it, together
// with a detection of the bird class. The frame is given pointers to these members, so changing a
// member between frames changes what the agent is shown next.
struct Bird : FlowTest {
  Bird() {
    config.root = "<CloudAlgConfig wait_time='1000'/>";
    frame.Person({100, 100, 300, 300}, {}, {}, kBirdClass);
    const RectF boxes[] = {{0.125f, 0.25f, 0.5f, 0.75f}, {0, 0, 1, 0.5f}};
    // Copies raw bytes, so QTambRect needs the layout of RectF: four floats in the same order.
    std::memcpy(rects, boxes, sizeof rects);
    onDevice[0] = {true, true, true, 0, 1, 1, "A small bird", "Which bird?", "", "Finch", rects};
    inCloud = {false, true, true, 0, 1, 1, "Red face", nullptr, nullptr, "Goldfinch", nullptr};
  }

  // The third frame, at 1.3 s, carries the result for the second.
  const Output& Recognize() {
    Start();
    frame.At(1);
    // Tests call this repeatedly, and the pointer would otherwise still be set from the round
    // before.
    frame->pDeviceObjectRecognitionInfo = nullptr;
    Still(2);
    frame->pDeviceObjectRecognitionInfo = &device;
    return Next();
  }

  std::string Tags() const {
    return last["TagTitle"].asString() + ": " + last["TagDescribe"].asString();
  }

  QTambRect rects[2];
  QObjectRecognitionResult onDevice[2]{}, inCloud;
  QObjectRecognitionInfo device{true, onDevice, 2, 1'200'000};
  // Members are initialised in declaration order, so device has to come before cloud, which copies
  // its stamp. An answer belongs to a question when the two stamps are equal.
  QCloudObjectRecognitionInfo cloud{&inCloud, 1, device.timestamp};
};

// A reset starts a cycle. The frame that requests it stays silent, the next one reports the bird,
// and the one after is silent again.
TEST_F(Bird, IsReportedOnceInEachCycle) {
  Start();
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(testing::Message() << "cycle " << cycle);
    EXPECT_FALSE(Request(&QTambAgentInArgs::resetAgent).Has("BirdRecog"));
    EXPECT_EQ(Next()["BirdRecog"], true);
    EXPECT_FALSE(Next().Has("BirdRecog"));
  }
  EXPECT_EQ(OfCards(RunTo()), Texts{"food"}) << "no bird card until the host recognises one";
  EXPECT_FALSE(last.Has("TagTitle"));
}

TEST_F(Bird, CardsWaitForTheCloudsAnswerToThisVeryQuestion) {
  // A rectangle is sent as its first, third, second and fourth number: 0.125, 0.25, 0.5, 0.75 goes
  // out as 0.125, 0.5, 0.25, 0.75.
  EXPECT_EQ(TextOf(Recognize()["CloudInputInfo"]),
            R"({"CloudPrompt":"Which bird?","CloudROIRect":["0.125000","0.500000","0.250000",)"
            R"("0.750000","0.000000","1.000000","0.000000","0.500000"],)"
            R"("ObjectRecognitionTimeStamp":"1200000"})");
  EXPECT_EQ(TextOf(last["CloudAlgo"]), "[1,0,0,0,0,0,0,0,0,0]");
  EXPECT_THAT(Next().text, Not(HasSubstr("Cloud")));
  EXPECT_EQ(Still(4), "rrmm");

  frame->pCloudObjectRecognitionInfo = &cloud;
  // Two answers that must not count come first: one whose stamp is off by one microsecond, then
  // one with the right stamp but marked unavailable.
  ++cloud.timestamp;
  Next();
  --cloud.timestamp;
  inCloud.bAvailable = false;
  Next();
  inCloud.bAvailable = true;
  EXPECT_EQ(Still(3), "mRR")
      << "the output step takes the answer, so the cards follow a frame later";
  EXPECT_EQ(OfCards(last), (Texts{"tool_13", "food"}));
  EXPECT_EQ(Tags(), "Goldfinch: Red face");

  frame->pDeviceObjectRecognitionInfo = nullptr;
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), Texts{"food"});
  EXPECT_FALSE(last.Has("TagTitle"));
}

TEST_F(Bird, ASilentCloudIsGivenUpAfterItsWholeMillisecondsThoughThePhoneMoves) {
  Recognize();
  RunTo("Recommending");
  frame->autoRecommendResult = true;
  EXPECT_EQ(Moving(4), "mmmm");
  // The wait runs from the result's stamp, 1.2 s, and is counted in whole milliseconds. At
  // 2.200999 s it is 1000, which does not exceed the configured wait_time of 1000; at 2.201 s it
  // is 1001.
  EXPECT_EQ(agent->Process(frame.At(2.200999)).State(), "Recommending");
  last = agent->Process(frame.At(2.201));
  EXPECT_EQ(last.State(), "Recommended");
  EXPECT_EQ(Tags(), "Finch: A small bird");
}

// The host's clock may be set back before the on-device result is stamped, after it was stamped
// but before it came, or after it came.
TEST_F(Bird, ASilentCloudIsGivenUpNoSoonerNorLaterForAClockSetBack) {
  enum Step { kBeforeTheResult, kBeforeItCame, kAfterItCame };
  const auto framesToCards = [&](double back, Step step) {
    Start();
    // Two hours in, so that setting the clock back by 3600 s leaves the stamps positive.
    frame.At(7200);
    frame->pDeviceObjectRecognitionInfo = nullptr;
    Still(2);
    if (step == kBeforeTheResult) frame.Advance(-back);
    device.timestamp = frame->timeStamp + 100'000;  // That of the frame that brings it.
    if (step == kBeforeItCame) frame.Advance(-back);
    frame->pDeviceObjectRecognitionInfo = &device;
    Next();
    if (step == kAfterItCame) frame.Advance(-back);
    int frames = 1;
    while (Next().State() != "Recommended" && frames < 100) ++frames;
    return frames;
  };
  const int without = framesToCards(0, kAfterItCame);
  // The count stops at 100, so reaching it would mean that the cards did not come and the
  // comparisons below prove nothing.
  ASSERT_LT(without, 100);
  for (const Step step : {kBeforeTheResult, kBeforeItCame, kAfterItCame}) {
    const int frames = framesToCards(3600, step);
    EXPECT_GE(frames, without) << step;
    EXPECT_LE(frames, without + 1) << step;
  }
}

TEST_F(Bird, TheCloudIsAskedOnlyWhenNeededAndAllowed) {
  // The two flags are set opposite to each other, so in both rounds one of the two conditions for
  // asking is missing. With no answer to wait for, the on-device text is shown.
  for (const bool needed : {false, true}) {
    SCOPED_TRACE(needed ? "needed, not allowed" : "allowed, not needed");
    onDevice[0].bNeedCloud = needed;
    device.bEnableCloud = !needed;
    EXPECT_THAT(Recognize().text, Not(HasSubstr("Cloud")));
    EXPECT_EQ(Still(5), "rrrmR");
    EXPECT_EQ(Tags(), "Finch: A small bird");
  }
}

TEST_F(Bird, ItsCardHasAConfiguredTextThatLastsTheCycle) {
  const std::string bird = "<Immediate><Prefix value='Try'/><Ability key_id='tool_13' name='Birds'";
  const struct {
    std::string thinking;
    const char* start;
  } cases[] = {{bird + "/></Immediate>", "TryBirds: song"},
               {bird + " card_title='Wings'/></Immediate>" +
                    "<CommonInfo><Immediate connector='-' prefix_first='0'/></CommonInfo>",
                "Wings Try-song"},
               {bird + " card_title='Wings' is_star='true'/></Immediate>", "TryBirds: song"},
               {bird + " t_use='0'/></Immediate>", "song"},
               {"<BirdRecogFallback/>", "It flies"}};
  stand_in_model::SetStandingReply("Why", {"It flies"});
  device.bEnableCloud = false;
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    // The five songs differ in their last character, so the text is compared by its start, and the
    // loop below checks that the choice stays. The last row's empty element comes ahead of this
    // list, and there the model's answer is expected instead.
    config.thinking =
        c.thinking + "<BirdRecogFallback value='song 1|song 2|song 3|song 4|song 5'/>";
    frame.Pick(0)->current_interaction_turn = 0;
    Recognize();
    RunTo();
    const int asked = Queries();
    frame->current_interaction_turn = 1;
    const std::string text = Next()["Thinking"]["CardCOD"].asString();
    EXPECT_THAT(text, testing::StartsWith(c.start));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Next()["Thinking"]["CardCOD"], text) << "frame " << i;
    EXPECT_EQ(Queries(), asked + 1) << "the turn's question, whose answer is not shown, once";
  }
}

TEST_F(Bird, IsIgnoredInOtherLanguages) {
  args.systemLanguage = "en";
  frame->pDeviceObjectRecognitionInfo = &device;
  Start();
  // Collects the text of eight frames, since a mention in an early one could be gone from the
  // last.
  std::string all;
  for (int i = 0; i < 8; ++i) all += Next().text;
  EXPECT_EQ(OfCards(last), Texts{"food"});
  EXPECT_THAT(all, HasNoneOf("Bird", "Cloud", "Tag"));
}

TEST_F(Bird, WhatTheHostLeftOutIsNotRead) {
  onDevice[0] = {};
  // The cloud is still wanted although prompt, names and rectangles are null, so the question goes
  // out with an empty prompt and an empty list.
  onDevice[0].bNeedCloud = true;
  EXPECT_EQ(TextOf(Recognize()["CloudInputInfo"]),
            R"({"CloudPrompt":"","CloudROIRect":[],"ObjectRecognitionTimeStamp":"1200000"})");
  cloud.objectRecognitionNum = 0;
  frame->pCloudObjectRecognitionInfo = &cloud;
  EXPECT_EQ(RunTo()["TagTitle"], "");

  // An empty list, a negative count or a null list counts as no bird: no question is sent and the
  // food card stands alone.
  for (const QObjectRecognitionInfo empty : {QObjectRecognitionInfo{true, onDevice, 0, 0},
                                             {true, onDevice, -1, 0},
                                             {true, nullptr, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << (empty.objectRecognitionResult ? "" : "no list, ")
                                    << "count " << empty.objectRecognitionNum);
    device = empty;
    EXPECT_FALSE(Recognize().Has("CloudInputInfo"));
    EXPECT_EQ(OfCards(RunTo()), Texts{"food"});
  }
}

TEST_F(Bird, BrokenBytesOfHostAndModelSpoilNeitherTheJsonNorTheirNeighbours) {
  // Each byte that is not part of valid UTF-8 turns into one U+FFFD. The first, E4, lacks its
  // followers and must not swallow the quote after it; the encoded surrogate ED A0 80 gives three,
  // and the cut-off sequence at the end gives two.
  const std::string broken = "a\xE4\"b\\\x01\xFF\xED\xA0\x80鸟\xF0\x9F";
  const std::string mended = "a\uFFFD\"b\\\x01\uFFFD\uFFFD\uFFFD\uFFFD鸟\uFFFD\uFFFD";
  onDevice[0].prompt = onDevice[0].cnName = onDevice[0].encyclopedia = broken.c_str();
  QSystemRawInput system{};
  system.cityName = broken.c_str();
  frame->pSystemRawInput = &system;
  stand_in_model::QueueReply({broken + "\n1\n2\n3\n4\n5\n6\n7"});
  // Replies are used in the order queued: the one before goes to the greeting, this one to the
  // card's text in turn 1.
  stand_in_model::QueueReply({broken});

  EXPECT_EQ(Recognize()["CloudInputInfo"]["CloudPrompt"], mended);
  EXPECT_EQ(RunTo()["VLMGreeting"], mended);
  EXPECT_EQ(Tags(), mended + ": " + mended);
  EXPECT_EQ(last["EventTracking"]["SystemRawInput"]["cityName"], mended);
  EXPECT_THAT(last["EventTracking"]["VLMOut"].asString(), testing::StartsWith(mended));
  frame.Pick(1)->current_interaction_turn = 1;
  EXPECT_EQ(Next()["Thinking"]["CardCOD"], mended);
}

}  // namespace
}  // namespace tamb::test
