// From a moving phone to cards, and back.

#include <cstdlib>
#include <ctime>

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

using Cycle = FlowTest;
using Reset = FlowTest;

// Fourteen digits of local time, largest unit first and padded with zeros, so comparing two such
// strings as text compares the times.
std::string LocalTimeDigits() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  char digits[32];
  std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", localtime_r(&now.tv_sec, &local));
  return digits;
}

// Walks through the frames of kPlainCycle one by one: one Unstable, five Recognizing, one
// Recommending, then the cards. Whole answers are compared, so a change to their members needs a
// change here too.
TEST_F(Cycle, AnswersEveryFrameWithItsExactText) {
  frame.Scene(kNightScene, 0.8f).ColorStyle(kVividStyle, 0.7f);
  Start();
  EXPECT_PRED_FORMAT2(
      SameJsonText, Next().text,
      R"({"AgentState":"Unstable","ErrorMsg":"","PickedIndex":-1,"RecommendResultNum":0,)"
      R"("ResponseCode":8,"SceneDescribe":"Hold still","vlmRunReady":false,)"
      R"("vlmcreateReady":false})"
      "\n");
  EXPECT_PRED_FORMAT2(
      SameJsonText, Next().text,
      R"({"AgentState":"Recognizing","Composition":{"RunCompositionROI":[[0,1,0,1]]},)"
      R"("ErrorMsg":"","GetEchoInfo":true,"PickedIndex":-1,"RecommendResultNum":0,)"
      R"("ResponseCode":8,"SceneDescribe":"Looking","vlmRunReady":false,)"
      R"("vlmcreateReady":false})"
      "\n");

  // The answers from the third frame on end alike, so this tail serves both `working` and `cards`.
  const std::string greeted = R"("VLMGreeting":"Good evening.","vlmRunReady":true,)"
                              R"("vlmcreateReady":true})"
                              "\n";
  // Begins with the quote that closes the AgentState value, so each use can put its own state name
  // in front.
  const std::string working = R"(","Composition":{"RunCompositionROI":[[0,1,0,1]]},"ErrorMsg":"",)"
                              R"("PickedIndex":-1,"RecommendResultNum":0,"ResponseCode":8,)"
                              R"("SceneDescribe":"Good evening.",)" +
                              greeted;
  for (int step = 0; step < 4; ++step)
    EXPECT_PRED_FORMAT2(SameJsonText, Next().text, R"({"AgentState":"Recognizing)" + working)
        << "frame " << step << " of Recognizing with the model's answer";
  EXPECT_PRED_FORMAT2(SameJsonText, Next().text, R"({"AgentState":"Recommending)" + working);

  // Read before the frame that brings the id, to bound it from below. The id has 17 characters
  // against 14 here; if the first 14 agree, the shorter string sorts first, so an id from the same
  // second passes. The upper bound gets 999, the highest value three more digits can have.
  const std::string before = LocalTimeDigits();
  const std::string sessionId = Next()["SessionId"].asString();
  EXPECT_EQ(sessionId.size(), 17u);
  EXPECT_LE(before, sessionId);
  EXPECT_LE(sessionId, LocalTimeDigits() + "999");

  const std::string head = R"({"AIScene":[],"AgentState":"Recommended","ErrorMsg":"",)";
  const std::string tracking =
      R"("EventTracking":{"CachedAiCSResult":[1],"CompositionRule":0,"Orientation":"horizon",)"
      R"("VLMFallback":false,"VLMOut":"Good evening.\ncake\ntable\nsoft\nwarm\ncurves\ncosy\nend",)"
      R"("VLMQueryData":"Scene?"},)";
  // Night has a target zoom of 2, so its box is the middle half of the picture, 0.5 - 0.25 to 0.5
  // + 0.25. Food sets none of the optional attributes, so its card lacks members such as
  // BokehDegree and Mode, and its box is the whole picture.
  const std::string cards =
      R"("PickedIndex":-1,"RecommendResultNum":2,"RecommendResults":[)"
      R"({"AgnetAbility":"night","AlgNeedGuiding":false,"BokehDegree":"f2",)"
      R"("CardDescribe":["Stars","Vivid","Night"],"Effective":true,"FlashState":"off","Index":0,)"
      R"("Mode":"long","NeedGuiding":false,"RecommendAbility":"night_out",)"
      R"("RecommendColorStyle":"vivid","RecommendComposition":)"
      R"({"Box":["0.250000","0.750000","0.250000","0.750000"],"TargetUiZoomRatio":"2.000000"},)"
      R"("ShowCompositionImg":false,"SpotLight":"starry","Title":"Stars+Night","csStyle":"dark"},)"
      R"({"AgnetAbility":"food","AlgNeedGuiding":false,"CardDescribe":["Food"],"Effective":false,)"
      R"("Index":1,"NeedGuiding":false,"RecommendAbility":"food","RecommendComposition":)"
      R"({"Box":["0.000000","1.000000","0.000000","1.000000"]},"ShowCompositionImg":false,)"
      R"("Title":"Food mode"}],"ResponseCode":8,"SceneDescribe":"Good evening.","SessionId":")" +
      sessionId + "\"," + greeted;
  // EventTracking comes with the first frame of cards and is gone from the second, which is
  // otherwise the same text.
  EXPECT_PRED_FORMAT2(SameJsonText, last.text, head + tracking + cards);
  EXPECT_PRED_FORMAT2(SameJsonText, Next().text, head + cards);
  EXPECT_EQ(last.result, kQRetOk);
  EXPECT_EQ(Queries(), 1);
}

TEST_F(Cycle, ResponseCodeEchoesTheHostsRequests) {
  // The code is a sum: 1 for a reset, 16 for skipping, and one of 4, 2 or 8 for automatic,
  // re-recommend or neither. Automatic wins over re-recommend, so the first row gives 1 + 2 + 16 =
  // 19 and the second 1 + 4 + 16 = 21.
  const struct {
    bool reset, reRecommend, automatic, skip;
    int code;
  } cases[] = {{true, true, false, true, 19},
               {true, true, true, true, 21},
               {false, false, true, false, 4},
               {true, false, false, false, 9}};
  Start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    frame->resetAgent = c.reset;
    frame->reRecommend = c.reRecommend;
    frame->autoRecommendResult = c.automatic;
    frame->skipAgentProcess = c.skip;
    EXPECT_EQ(Next()["ResponseCode"], c.code) << "row " << i;
  }
}

// The gyroscope flag says still but the motion vectors do not. On a still phone the second frame
// would already be Recognizing; the complete plain cycle at the end shows that none of these four
// frames counted towards it.
TEST_F(Cycle, MotionVectorsAloneKeepItUnstable) {
  Start();
  frame.Moving()->gyroStableFlag = true;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Next().State(), "Unstable") << "frame " << i;
  EXPECT_EQ(Still(8), kPlainCycle);
}

TEST_F(Cycle, DwellGateHoldsEachStateAndHidesItsFramesFromTheChecks) {
  // Times in seconds, with frames 0.1 s apart: 0.3 hides three frames from the stillness check, so
  // the fourth and fifth are the two it needs, and the fifth is the first 'r'.
  config.stable =
      "<StateKeepTime unstable='0.3' recognizing='0.2' recommending='0.2' recommended='0.5'/>";
  // Without this, movement would leave the cards alone and the last run below would stay at 'R'.
  frame->autoRecommendResult = true;
  Start();
  // Three frames behind the gate, then the two still ones; one more before the five steps.
  EXPECT_EQ(Still(12), "....rrrrrrmm");
  EXPECT_EQ(last["RecommendResultNum"], 2) << "combined, but the bare default card is still there";
  EXPECT_FALSE(last.Has("RecommendResults"));
  EXPECT_EQ(Still(1), "R");
  EXPECT_EQ(last["RecommendResultNum"], 1);
  // The frames 0.1 to 0.4 s after the cards came are hidden by the 0.5 s gate. Those at 0.5, 0.6
  // and 0.7 s are the three moving ones that Stable2UnStable asks for, so the seventh resets.
  EXPECT_EQ(Moving(7), "RRRRRR.");
}

TEST_F(Cycle, AsksForSalientObjectsUntilTheyComeAndNamesTheMethodOnce) {
  // Takes away the salient-object result that the fixture put in the frame; with it there, the
  // agent would have nothing to ask for.
  frame.NoSubjects();
  Start();
  Still(2);
  EXPECT_FALSE(last.Has("SODDetect"));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Next()["SODDetect"], true) << "frame " << i;

  frame.Salient({500, 500, 550, 550});  // Too small to compose around.
  EXPECT_EQ(TextOf(Next()["Composition"]),
            R"({"CompositionMethod":"1","RunCompositionROI":[[0,1,0,1]]})");
  EXPECT_FALSE(last.Has("SODDetect"));
  EXPECT_FALSE(Next().Has("Composition"));
  // The steps wait for the objects. The frame that brought them stands where the third frame of a
  // plain cycle does, so after it and the next one two 'r', an 'm' and the 'R' are left.
  EXPECT_EQ(Still(4), "rrmR");

  ShowPerson();
  Request(&QTambAgentInArgs::resetAgent);
  Still(2);
  // The request's own frame is the first of the new cycle, so this is its third, where the method
  // is named again: "2" with a person, "1" without.
  EXPECT_EQ(last["Composition"]["CompositionMethod"], "2");
}

TEST_F(Cycle, ConditionsSeeTheFramesLightAndZoom) {
  config.modes = R"(<Ability key_id='moon'><Condition>
    <LuxIndexCondition lux_index='400:500'/><UIZoomCondition ui_zoom='5:10'/>
  </Condition></Ability>)";
  // Both values lie inside the configured ranges: zoom 8 in 5:10 and lux index 450 in 400:500.
  // Food still comes from the fixture's scene.
  frame.Zoom(8)->previewCOTParam.luxIndex = 450;
  Start();
  EXPECT_EQ(OfCards(RunTo()), (Texts{"moon", "food"}));
}

TEST_F(Cycle, ZoomBoxFollowsTheHostsZoom) {
  frame.Scene(kNightScene, 0.9f);
  Start();
  RunTo();
  // The box is centred, with sides of current zoom over target zoom: 1.5 / 2 = 0.75 gives 0.125 to
  // 0.875. At 1.995 the target is as good as reached and no box is given, which reads as null; at
  // 3 the box stops at the edges of the picture.
  const auto boxAt = [&](float zoom) {
    frame.Zoom(zoom);
    return TextOf(Next()["RecommendResults"][0]["RecommendComposition"]["Box"]);
  };
  EXPECT_EQ(boxAt(1.5f), R"(["0.125000","0.875000","0.125000","0.875000"])");
  EXPECT_EQ(boxAt(1.995f), "null");
  EXPECT_EQ(boxAt(3), R"(["0.000000","1.000000","0.000000","1.000000"])");
}

TEST_F(Cycle, WithoutCardsItGreetsWithATextDrawnFromTheFrameTime) {
  // Each text is its own position in the list, so the expected text can be worked out as a number.
  config.thinking = "<NoRecommend value='0|1|2|3|4|5|6'/><LineBreak value=' '/>";
  frame.Scene(kFoodScene, 0, 0);
  Start();
  EXPECT_EQ(TextOf(RunTo()["RecommendResults"]), "[]");
  EXPECT_EQ(last["Thinking"], "Good evening Try.");
  EXPECT_FALSE(last.Has("AIScene"));

  for (int i = 0; i < 5; ++i) {
    Next();
    // Repeats the agent's draw: the first number after seeding with the frame's time, modulo the
    // seven texts. Another number of texts above needs another divisor here.
    std::srand(static_cast<unsigned>(frame->timeStamp));
    EXPECT_EQ(last["NoRecommendResultGreeting"], std::to_string(std::rand() % 7)) << "frame " << i;
  }
}

TEST_F(Cycle, TextsOfAnEffectiveFirstCardWait) {
  // Frames with cards come at 0, 0.1, 0.2 and 0.3 s. A delay of 0.3 shows the text on the fourth,
  // a count of 3 on the third. In the third row night has 9 s and vivid 0.1 s, and the text comes
  // after 0.1. Food is not the first card, so its delay holds nothing back.
  const struct {
    const char* delay;
    const char* shown;  // From the first frame with cards on.
  } cases[] = {{"abilityCS='night' delay_time='0.3' delay_count='1'", "0001"},
               {"abilityCS='vivid' delay_time='0' delay_count='3'", "0011"},
               {"abilityCS='night,vivid' delay_time='9,0.1'", "0111"},
               {"abilityCS='food' delay_time='9'", "1111"}};
  args.systemLanguage = "en";  // Or the greeting would stand in for the description.
  frame.Scene(kNightScene, 0.9f).ColorStyle(kVividStyle, 0.9f);
  for (const auto& c : cases) {
    config.thinking = std::string("<ThinkingDelay ") + c.delay + "/>";
    Start();
    // Stops one frame short of the cards, so that the first digit below belongs to the first frame
    // that has them.
    RunTo("Recommending");
    std::string shown;
    while (shown.size() < 4) shown += Next().Has("SceneDescribe") ? '1' : '0';
    EXPECT_EQ(shown, c.shown) << c.delay;
  }

  // The configuration is still that of the last row, so food would wait 9 s if its card were
  // effective.
  frame.Scene(kNightScene, 0, 0);
  Start();
  EXPECT_TRUE(RunTo().Has("SceneDescribe")) << "food is first now, but is not effective";
}

TEST_F(Cycle, TracksItsOwnCopiesOfWhatTheHostSentOnce) {
  config.thinking = R"(<DynamicPrompt use='2'>
    <Template2 value='Scene in &lt;city&gt;?'/>
    <InfoRatios><InfoRatio value='2'/><CityRatio value='2'/></InfoRatios>
  </DynamicPrompt>)";
  Start();
  {
    std::string city = "Lisbon";
    QSystemRawInput system{0, 38.5, -9.25, "GMT+00:00", city.c_str(), "", nullptr, {}, {}, {}};
    // A builder of its own, so that the class lists, the system input and the city name all end
    // with this block. What is tracked later can then only come from copies made during Process.
    FrameBuilder first;
    first.ClassGroup(7, {0, 1, 1}, {}).ClassGroup(8, {0}, {}).ClassGroup(9, {2, 1}, {});
    first->pSystemRawInput = &system;
    agent->Process(first);
    city = "gone";
  }
  QSystemRawInput later{};
  // An empty system input on the following frames must not replace the one already taken.
  frame.ClassGroup(0, {1}, {})->pSystemRawInput = &later;
  frame->orientation = 270;
  const std::string system =
      R"({"cityName":"Lisbon","latitude":38.5,"longitude":-9.25,"timezone":"GMT+00:00"})";

  Json::Value tracking = RunTo()["EventTracking"];
  // The keys are the places of the groups in the frame, not the 7, 8 and 9 given to them. Each
  // list holds the positions of the ones: {0,1,1} gives [1,2], {2,1} gives [1], and {0} gives no
  // key.
  EXPECT_EQ(TextOf(tracking["ClsQuintorResult"]), R"({"0":[1,2],"2":[1]})");
  EXPECT_EQ(TextOf(tracking["SystemRawInput"]), system);
  EXPECT_EQ(tracking["Orientation"], "vertical");
  EXPECT_EQ(tracking["VLMQueryData"], "Scene in Lisbon?");

  // The classes are taken anew in each cycle, the system's context never.
  frame->orientation = 45;
  Request(&QTambAgentInArgs::resetAgent);
  tracking = RunTo()["EventTracking"];
  EXPECT_EQ(TextOf(tracking["ClsQuintorResult"]), R"({"0":[0]})");
  EXPECT_EQ(TextOf(tracking["SystemRawInput"]), system);
  EXPECT_FALSE(tracking.isMember("Orientation"));
}

TEST_F(Reset, OnRequestForgetsTheWholeCycle) {
  frame.Scene(kNightScene, 0.9f).ColorStyle(kVividStyle, 0.9f);
  ShowPerson();
  Start();
  EXPECT_EQ(OfCards(RunTo()), (Texts{"tool_03", "night", "food"}));

  // Removes everything the first cycle was built on, so whatever of it still appears was
  // remembered by the agent. The empty salient result has to be put back, or the new cycle would
  // wait for one.
  frame.NoSubjects().Salient({}).ColorStyle(kVividStyle, 0, 0);
  frame.Scene(kPortraitScene, 0, 0).Scene(kNightScene, 0, 0);
  EXPECT_PRED_FORMAT2(
      SameJsonText, Request(&QTambAgentInArgs::resetAgent).text,
      R"({"AgentState":"Unstable","ErrorMsg":"","PickedIndex":-1,"RecommendResultNum":0,)"
      R"("ResponseCode":9,"SceneDescribe":"Hold still","vlmRunReady":false,)"
      R"("vlmcreateReady":false})"
      "\n");

  stand_in_model::QueueReply({"Hello again\n1\n2\n3\n4\n5\n6\n7"});
  EXPECT_EQ(Still(7), "rrrrrmR");
  EXPECT_EQ(OfCards(last), Texts{"food"});
  EXPECT_EQ(last["VLMGreeting"], "Hello again");
  EXPECT_EQ(last["EventTracking"]["CompositionRule"], 0);
  // StrategyName and CachedAiCSResult, which appear with a person or a colour style, must not
  // survive from the first cycle.
  EXPECT_EQ(last["EventTracking"].getMemberNames(),
            (Texts{"CompositionRule", "Orientation", "VLMFallback", "VLMOut", "VLMQueryData"}));

  frame.Scene(kNightScene, 0.9f)->recommendStyleCls = false;
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo(), "SpotLight"), (Texts{"", ""}));
}

TEST_F(Reset, ForNewCardsUsesItsOwnStillnessRuleOnce) {
  Start();
  RunTo();
  EXPECT_EQ(Request(&QTambAgentInArgs::reRecommend).State(), "Unstable");
  // The request's frame is the first of the five still ones, so the model is asked on the fifth
  // frame instead of the third, which makes two more 'r'. The reset after it is back at three.
  EXPECT_EQ(Still(9), "rrrrrrrmR") << "five still frames in place of three";
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(Still(7), "rrrrrmR");
}

TEST_F(Reset, ByZoomingSparesOnlyTheCards) {
  for (const std::string state : {"Unstable", "Recognizing", "Recommending", "Recommended"}) {
    Start();
    // Has to be set before the run: the 1 left by the previous round would keep the new agent
    // Unstable.
    frame->zoomActionType = 2;
    RunTo(state);
    frame->zoomActionType = 1;
    EXPECT_EQ(Still(3), state == "Recommended" ? "RRR" : "...") << state;
  }
}

TEST_F(Reset, ByMovementTakesTheCardsOnlyWhenTheHostWantsThemRenewed) {
  const struct {
    bool automatic, skip;
    const char* run;
  } cases[] = {{false, false, "RRRR"}, {true, false, "RR.."}, {true, true, "RRRR"}};
  // In the middle row the third moving frame meets Stable2UnStable, and the fourth stays Unstable
  // because the phone still moves.
  for (const auto& c : cases) {
    frame->autoRecommendResult = c.automatic;
    frame->skipAgentProcess = c.skip;
    Start();
    RunTo();
    EXPECT_EQ(Moving(4), c.run) << c.automatic << c.skip;
  }
}

TEST_F(Reset, IsNotCausedByAShortWobble) {
  Start();
  Still(4);
  EXPECT_EQ(Moving(2), "r.");
  // Two moving frames only drop the state. The third still frame takes the third step, so the
  // steps and the model's answer from before are kept and no second query is made.
  EXPECT_EQ(Still(6), ".rrrmR") << "goes on with the third step";
  EXPECT_EQ(Queries(), 1);

  Request(&QTambAgentInArgs::resetAgent);
  Still(3);
  // The third moving frame in a row is a real reset: the next cycle starts afresh and asks again.
  // That makes one query before the request, one after it and one after this movement.
  EXPECT_EQ(Moving(3), "r..");
  EXPECT_EQ(Still(8), kPlainCycle);
  EXPECT_EQ(Queries(), 3);
}

TEST_F(Reset, ByPropertyComesEveryTwoSecondsAtMostAndLetsACycleFinish) {
  frame.At(1.7);
  Start();
  {
    const ScopedProperty interval("VENDOR_MBT_TAMBAGENT_RESETINTERVAL", "1.5");
    EXPECT_EQ(Still(8), kPlainCycle) << "due since 2.1 s";
    // The cycle above ends with cards at 2.5 s. The overdue reset then comes at 2.6 s, eight
    // frames of cycle and 13 with cards last until 4.6 s, and the next reset falls on 4.7 s.
    EXPECT_EQ(Still(22), kPlainCycle + std::string(13, 'R') + ".") << "at 2.6 s and at 4.7 s";
  }
  const ScopedProperty interval("VENDOR_MBT_TAMBAGENT_RESETINTERVAL", "1");
  RunTo();
  // With the value 1 no reset comes, even after a jump of 100 s.
  frame.Advance(100);
  EXPECT_EQ(Still(1), "R");
}

}  // namespace
}  // namespace tamb::test
