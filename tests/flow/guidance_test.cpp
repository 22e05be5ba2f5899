// Guiding the user to the picked card's composition.

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

// The crop for the head at 0.3: half the picture high, with the head at 0.3 of that, so its top is
// 0.3 - 0.3 * 0.5 = 0.15 and its bottom 0.65. It ends in a comma because other members follow Box
// in each answer.
constexpr char kCrop[] = R"("Box":["0.250000","0.750000","0.150000","0.650000"],)";

// Each test starts on the first frame with cards, the portrait at index 0 and food at 1, with
// nothing picked yet.
struct Guidance : FlowTest {
  void SetUp() override {
    ShowPerson();
    Start();
    ASSERT_EQ(OfCards(RunTo()), (Texts{"tool_03", "food"}));
  }

  // Refers into `last`, so it has to be read before the next frame is sent.
  const Json::Value& Portrait() const { return last["RecommendResults"][0]; }
  std::string Advice() const { return TextOf(Portrait()["RecommendComposition"]); }
  // Sends a frame on every call, so each check also moves time and guidance forward.
  bool Guides() { return Next().Has("GuidingThinking"); }

  // The pick is made with the head still off target. The two frames after it are the number
  // GuidingSuccessTimeTh asks for, so the guide has finished when this returns.
  void ReachTheTarget() {
    frame.Pick(0);
    Next();
    ShowPerson(kHeadOnTarget);
    Still(2);
  }
};

TEST_F(Guidance, LeadsFromThePickToSuccess) {
  const std::string planned = std::string("{") + kCrop + R"("TargetUiZoomRatio":"2.000000"})";
  EXPECT_EQ(Advice(), planned);
  EXPECT_EQ(Portrait()["Title"], "Portrait mode+Half body");
  for (const char* key : {"AlgNeedGuiding", "ShowCompositionImg", "NeedGuiding"})
    EXPECT_EQ(OfCards(last, key), (Texts{"true", "false"})) << key;
  EXPECT_EQ(last["EventTracking"]["CompositionRule"], 1);
  EXPECT_EQ(TextOf(last["EventTracking"]["StrategyName"]), R"(["half"])");

  // NowPoint is the centre of the crop: (0.15 + 0.65) / 2 = 0.4 in height, to be brought to 0.5.
  // The radius is not yet reported as reached, though it already equals its target.
  frame.Pick(0);
  EXPECT_EQ(Next()["GuidingThinking"], "Move");
  EXPECT_EQ(last["GuidingThinkingType"], 2);
  EXPECT_EQ(
      Advice(),
      std::string("{") + kCrop +
          R"("NowPitch":"0.000000","NowPoint":["0.500000","0.400000"],"NowRadius":"1.000000",)"
          R"("ShowPitchReach":true,"ShowPointReach":false,"ShowRadiusReach":false,)"
          R"("ShowReachAnimation":false,"TargetPitch":"0.000000",)"
          R"("TargetPoint":["0.500000","0.500000"],"TargetRadius":"1.000000",)"
          R"("TargetUiZoomRatio":"2.000000"})");

  // Too near, and tilted by 45 degrees: each measure has its own key.
  frame.NoSubjects().Person({}, {}, {425, 325, 575, 475}).Gravity(1, 0, 1);
  // The head moves by 0.1 and grows from 100 to 150 pixels, 2.25 times the area, so it is still
  // followed. The radius is 150 / 100 = 1.5, and equal parts of gravity on two axes give the 45
  // degrees.
  Next();
  EXPECT_THAT(Advice(), HasSubstr(R"("NowPitch":"45.000000","NowPoint":["0.500000","0.500000"],)"
                                  R"("NowRadius":"1.500000","ShowPitchReach":false,)"
                                  R"("ShowPointReach":true,"ShowRadiusReach":false,)"
                                  R"("ShowReachAnimation":false,"TargetPitch":"0.000000",)"));

  ShowPerson(kHeadOnTarget);
  frame.Gravity(1, 0, 0);
  EXPECT_EQ(Next()["GuidingThinking"], "Perfect");
  EXPECT_THAT(Advice(), HasSubstr(R"("ShowRadiusReach":true,"ShowReachAnimation":false)"));
  // The second frame on target still carries the closing text, but the advice is already back to
  // the plan.
  EXPECT_EQ(Next()["GuidingThinkingType"], 9);
  EXPECT_EQ(Advice(), planned) << "the guide is gone after two frames on target";
}

// A head-tracking text for a lost head, configured without a kind.
struct LostHead : Guidance {
  void SetUp() override {
    // This Thinking element hides the whole one in kComposition, so PosNotOK has to be given
    // again. It must be set before Guidance::SetUp, which starts the agent.
    config.composition = R"(<Thinking><GuidingThinking>
        <LostGreetings value='Where did you go?'/><PosNotOK value='Move'/>
      </GuidingThinking></Thinking>)";
    Guidance::SetUp();
  }
};

TEST_F(LostHead, IsToldWithTheKindThatMarksALostHead) {
  frame.Pick(0);
  EXPECT_EQ(Next()["GuidingThinking"], "Move");
  frame.NoSubjects();
  // The first two frames without a head are not checked; the third has to tell of the loss.
  Next();
  Next();
  EXPECT_EQ(Next()["GuidingThinking"], "Where did you go?");
  EXPECT_EQ(last["GuidingThinkingType"], -1);
}

TEST_F(Guidance, StartsOverWhenTheCardIsPickedAgain) {
  ReachTheTarget();
  // Food has nothing to guide to, so picking it ends the portrait's guidance. Only then does
  // picking the portrait again count as a new pick, with "Move" in place of the finished guide.
  frame.Pick(1);
  EXPECT_FALSE(Guides());
  ShowPerson();
  frame.Pick(0);
  EXPECT_EQ(Next()["GuidingThinking"], "Move");
}

TEST_F(Guidance, IsDrawnOnlyOnThePickedCard) {
  // Guidance is requested explicitly here, so that the missing point on the next frame is due to
  // the pick and not to the request.
  frame.Pick(0)->guidingComposition = true;
  EXPECT_THAT(Next().text, HasSubstr("NowPoint"));
  frame.Pick(1);
  EXPECT_THAT(Next().text, Not(HasSubstr("NowPoint")));
  EXPECT_THAT(Advice(), HasSubstr(kCrop));
}

TEST_F(Guidance, OfAnotherCardLeavesThePlanOfThisOne) {
  // The picked card has no guidance of its own; the portrait must keep both its flags and its
  // planned crop.
  frame.Pick(1)->guidingComposition = true;
  Next();
  for (const char* key : {"AlgNeedGuiding", "NeedGuiding"})
    EXPECT_EQ(OfCards(last, key), (Texts{"true", "false"})) << key;
  EXPECT_EQ(Advice(), std::string("{") + kCrop + R"("TargetUiZoomRatio":"2.000000"})");
}

TEST_F(Guidance, ToleratesMoreMovementOnTheWayThanAtTheTarget) {
  frame.Pick(0);
  // While guiding, the fourth moving frame resets, as GuidingReset says; once the target was
  // reached, the second one does, by GuidingFinishReset. Automatic renewal is off, so without
  // guidance this movement would leave the cards.
  EXPECT_EQ(Moving(4), "RRR.");

  RunTo();
  ReachTheTarget();
  EXPECT_EQ(Moving(2), "R.");
}

TEST_F(Guidance, OnlyFramesGuideAndDoNothingElse) {
  // The reset request stays set throughout the first half to show that guiding-only frames ignore
  // it.
  frame->onlyProcessGuiding = frame->resetAgent = true;
  EXPECT_FALSE(Guides());
  frame.Pick(0);
  EXPECT_TRUE(Guides());
  // Five moving frames are one more than GuidingReset needs, yet the state stays.
  EXPECT_EQ(Moving(5), "RRRRR");

  frame->onlyProcessGuiding = false;
  // The first ordinary frame obeys the waiting reset request.
  EXPECT_EQ(Still(1), ".");
  frame->resetAgent = false;
  frame->onlyProcessGuiding = true;
  // Ordinary still frames would be Recognizing by now; guiding-only ones do not advance the cycle.
  EXPECT_EQ(Still(3), "...");
}

TEST_F(Guidance, WithoutAPickIsAnErrorOfThatFrameAlone) {
  const std::string sessionId = last["SessionId"].asString();
  // The cards are left out of this answer but not lost: their number and the session id are still
  // there, and the call itself returns success.
  EXPECT_PRED_FORMAT2(
      SameJsonText, Request(&QTambAgentInArgs::guidingComposition).text,
      R"({"AgentState":"Recommended","ErrorMsg":"Composition Guiding has no )"
      R"(pickedRecommendResult","PickedIndex":-1,"RecommendResultNum":2,"SessionId":")" +
          sessionId +
          R"(","Thinking":"Composition Guiding has no pickedRecommendResult",)"
          R"("vlmRunReady":true,"vlmcreateReady":true})"
          "\n");
  EXPECT_EQ(last.result, kQRetOk);
  EXPECT_EQ(Next()["ErrorMsg"], "");
  EXPECT_EQ(last.result, kQRetOk);
}

TEST_F(Guidance, StillAnswersFollowUpTurns) {
  stand_in_model::SetStandingReply("Why portrait?", {"It flatters"});
  // The question is built from SecondTurnPrompt and the picked card, and has to match the reply
  // set above. The answer comes in the same frame as the guidance and makes Thinking an object
  // instead of a text.
  frame.Pick(0)->current_interaction_turn = 1;
  EXPECT_TRUE(Guides());
  EXPECT_EQ(last["Thinking"]["CardCOD"], "It flatters");
}

TEST_F(Guidance, ObeysTheRunTimeKeysAndTheProperties) {
  frame.Pick(0);
  // The rows build on one another. Switching composition off also stops guidance, and switching
  // composition on again does not bring it back: that takes the guiding key itself. Unused and
  // unknown keys are accepted and change nothing.
  const struct {
    int key, value;
    bool guides;
  } steps[] = {{kQParamCompositionGuiding, -1, false},  {kQParamCompositionGuiding, 2, true},
               {kQParamRecommendStyleCls, 0, true},     {kQParamUnused, 0, true},
               {kQParamRecommendComposition, 0, false}, {kQParamRecommendComposition, 1, false},
               {kQParamCompositionGuiding, 1, true},    {999, 0, true}};
  for (const auto& step : steps) {
    EXPECT_EQ(agent->SetSwitch(step.key, step.value), kQRetOk) << step.key << " = " << step.value;
    EXPECT_EQ(Guides(), step.guides) << step.key << " = " << step.value;
  }
  for (const char* property :
       {"VENDOR_MBT_TAMBAGENT_CLOSEGUIDINGCOMP", "VENDOR_MBT_TAMBAGENT_CLOSECOMPOSITION"}) {
    // Holds for one round only; the check after the loop shows that guidance returns once neither
    // property is set.
    const ScopedProperty closed(property, "1");
    EXPECT_FALSE(Guides()) << property;
  }
  EXPECT_TRUE(Guides());
}

// Without a person the salient object is framed: 0.3 to 0.6 of the picture, widened 1.3 times about
// its centre, 0.45. Nothing follows it, so the user is only held for a while.
constexpr char kSalientCrop[] = R"(["0.255000","0.645000","0.255000","0.645000"])";

struct GuidanceWithoutPerson : FlowTest {
  void SetUp() override {
    // Hides the whole Thinking element of kComposition. Finish is kept in it so that the test can
    // tell that its text is not the one used here.
    config.composition = R"(<Thinking><NonPerson>
        <DefaultGreetings value='Framed'/><HoldParam time='1' notreach='Hold it'/>
      </NonPerson><Finish value='Perfect' type='9'/></Thinking>)";
    frame.NoSubjects().ColorStyle(kVividStyle, 0.9f).Salient({300, 300, 600, 600});
    Start();
    ASSERT_EQ(OfCards(RunTo()), (Texts{"food", "default"}));
    ASSERT_EQ(TextOf(Framed()["RecommendComposition"]["Box"]), kSalientCrop);
  }

  const Json::Value& Framed() const { return last["RecommendResults"][1]; }
};

TEST_F(GuidanceWithoutPerson, HoldsTheUserAtTheCropsCentreAndThenSaysItIsFramed) {
  // The default card asks for guidance, but not by the algorithm, since there is no head to
  // follow.
  EXPECT_EQ(OfCards(last, "NeedGuiding"), (Texts{"false", "true"}));
  EXPECT_EQ(OfCards(last, "AlgNeedGuiding"), (Texts{"false", "false"}));
  frame.Pick(1)->guidingComposition = true;
  EXPECT_EQ(Next()["GuidingThinking"], "Hold it");
  // Refers into `last`, so it is read before the loop sends more frames. The point is the crop's
  // centre, (0.255 + 0.645) / 2 = 0.45.
  const Json::Value& advice = Framed()["RecommendComposition"];
  EXPECT_EQ(TextOf(advice["NowPoint"]), R"(["0.450000","0.450000"])");
  EXPECT_EQ(TextOf(advice["TargetPoint"]), R"(["0.500000","0.500000"])");
  // With the frame of the pick these make ten, from 0 to 0.9 s.
  for (int i = 1; i < 10; ++i) EXPECT_EQ(Next()["GuidingThinking"], "Hold it") << "frame " << i;
  // The hold time is over on the frame 1 s after the pick.
  EXPECT_EQ(Next()["GuidingThinking"], "Framed") << "not the Finish text, which needs a target";
  EXPECT_EQ(last["GuidingThinkingType"], -1);
  EXPECT_FALSE(Framed()["RecommendComposition"].isMember("NowPoint"));
}

}  // namespace
}  // namespace tamb::test
