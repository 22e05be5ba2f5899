/*
 * Drives the node's guidance frame by frame and checks what the user is told and when the guide
 * succeeds. HeadRig settles the single-person rule and deals one card with a target for the head;
 * a test then shows heads, tilts the phone and calls Guide, which moves the clock on by 0.25
 * seconds a frame. Guide returns a reference to the card's own result, so a test that holds it
 * sees the state after each later frame. The last tests guide to cards without such a target and
 * try calls that must be refused.
 */
#include <cmath>
#include <string>
#include <vector>

#include "composition/guidance_rig.h"

namespace tamb::test {
namespace {

// A card that wants a head of 100 pixels at (500, 350).
struct HeadRig : GuidanceRig {
  explicit HeadRig(const std::string& settings = "") : GuidanceRig(settings) {
    SeeOnePerson();
    plan.needGuiding = plan.hasBestROI = plan.hasGuideHeadPoint = true;
    plan.guidingState = kCompositionGuideWait;
    // These are the centre and the area of the head that SeeOnePerson shows, 100 by 100 pixels
    // around (500, 350), so that frame is already on target.
    plan.guideHeadPoint = {0.5f, 0.35f};
    plan.targetPoint = {0.5f, 0.5f};
    plan.targetHeadAreaRatio = 0.01f;
  }

  void Tilt(float degrees) {
    const float radians = degrees * static_cast<float>(M_PI) / 180;
    // Pitch is z against x or y, depending on the orientation; giving both the same cosine makes
    // it the same either way.
    frame.Gravity(std::cos(radians), std::cos(radians), std::sin(radians));
  }

  // The base class is complete by now, so the card list exists; plan refers into this card and
  // must come after it.
  _QRecommendNodeResult_& card = AddCard();
  _QCompositionNodeResult_& plan = card.compositionResult;
};

TEST(HeadGuidance, UserWhoObeysEachInstructionReachesThePlannedCrop) {
  HeadRig rig;
  rig.PostProcess();
  ASSERT_EQ(rig.node.GetCompositionResultList().size(), 1u);
  // Hands the node's own proposal to the card, in place of the targets that HeadRig set.
  rig.plan = rig.node.GetCompositionResultList()[0];

  // The user knows only what the host shows.
  int32_t x = 600, y = 450, size = 80;
  float pitch = 15;
  std::vector<std::string> heard;
  for (int i = 0; i < 100 && rig.card.guidingResult.guidingState != kCompositionGuideSuccess; ++i) {
    rig.ShowHead(x, y, size);
    rig.Tilt(pitch);
    const auto& guide = rig.Guide();
    // Repeats are folded, so the list holds the order of the instructions and not how long each
    // lasted.
    if (heard.empty() || heard.back() != guide.thinking) heard.push_back(guide.thinking);
    if (guide.thinking == "pitch up") pitch -= 2;
    if (guide.thinking == "closer") size += 2;
    if (guide.thinking == "aim") {
      // Points are fractions of a 1000-pixel picture, so the user covers 0.4 of the remaining way:
      // 40 pixels when 0.1 off. Such steps stay well within the 250 pixels at which a head is
      // still followed.
      x += static_cast<int32_t>(400 * (guide.targetPoint.x - guide.nowPoint.x));
      y += static_cast<int32_t>(400 * (guide.targetPoint.y - guide.nowPoint.y));
    }
  }
  EXPECT_THAT(heard, testing::ElementsAre("pitch up", "aim", "closer", "done"));
  EXPECT_EQ(rig.card.guidingResult.guidingState, kCompositionGuideSuccess);
}

TEST(HeadGuidance, SucceedsOnTheFifthFrameOnTargetAndThenStaysPut) {
  HeadRig rig;
  rig.ShowHead(600, 450, 80);
  const auto& guide = rig.Guide();
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  // The head's offset from guideHeadPoint is drawn from targetPoint: 0.6 - 0.5 + 0.5 across and
  // 0.45 - 0.35 + 0.5 down. The angle points back up and left, and 0.8 is the head's 80 pixels
  // over the wanted 100.
  EXPECT_THAT(guide.nowPoint, IsPoint({0.6f, 0.6f}));
  EXPECT_NEAR(guide.angle, 135, 1e-3);
  EXPECT_NEAR(guide.compensationLinear, 0.8, 1e-5);

  rig.ShowHead(500, 350);
  rig.Guide(4);
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  EXPECT_FALSE(guide.showReachAnimation);
  // Cleared as if the text had been shown, so that only the node can have raised it again.
  rig.card.needShowGuidingThinking = false;
  rig.Guide();
  EXPECT_EQ(guide.guidingState, kCompositionGuideSuccess);
  EXPECT_TRUE(guide.showReachAnimation);
  EXPECT_TRUE(rig.card.needShowGuidingThinking);

  // After success the subject may leave without ending it; only pickedTimes at 0 starts the guide
  // over.
  rig.frame.NoSubjects();
  rig.Guide(5);
  EXPECT_EQ(guide.guidingState, kCompositionGuideSuccess);
  EXPECT_EQ(guide.thinking, "done");

  rig.card.pickedTimes = 0;  // Picked anew.
  EXPECT_EQ(rig.Guide().guidingState, kCompositionGuiding);
}

TEST(HeadGuidance, AsksForPitchThenPositionThenSize) {
  const struct {
    float pitch;
    int32_t x, size;
    const char* text;
    int32_t type;
    // Pitch may be off by 2 degrees but not by 4. The point doesn't wait for the pitch, as the
    // second row shows, but the radius waits for the point: at 540 it isn't reached although the
    // size is exact.
    bool pitchReach, pointReach, radiusReach;
  } cases[] = {{14, 600, 80, "pitch up", 0, false, false, false},
               {6, 500, 100, "pitch down", 1, false, true, true},
               {12, 540, 100, "aim", 2, true, false, false},
               {8, 520, 96, "closer", 3, true, true, false},
               {10, 500, 104, "farther", 4, true, true, false},
               {10, 500, 102, "done", 5, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", x " << c.x << ", size " << c.size);
    HeadRig rig;
    rig.plan.hasTargetPitch = true;
    rig.plan.targetPitch = 10;
    // Starts off target; a user who is in place from the first frame would be told to hold.
    rig.ShowHead(600, 350);
    rig.Guide();
    rig.ShowHead(c.x, 350, c.size);
    rig.Tilt(c.pitch);
    const auto& guide = rig.Guide();
    EXPECT_EQ(guide.thinking, c.text);
    EXPECT_EQ(guide.thinkingType, c.type);
    EXPECT_EQ(guide.showPitchReach, c.pitchReach);
    EXPECT_EQ(guide.showPointReach, c.pointReach);
    EXPECT_EQ(guide.showRadiusReach, c.radiusReach);
    EXPECT_NEAR(guide.nowPitchOut, c.pitch - 10, 1e-4);
  }
}

TEST(HeadGuidance, ShownPitchIsDividedOnlyByAUsableZoom) {
  // A level phone is 10 degrees below the target. Zoom 2 halves that, while 0 and NaN leave it
  // whole.
  for (const auto& [zoom, shown] : {std::pair{2.f, -5.f}, {0.f, -10.f}, {NAN, -10.f}}) {
    HeadRig rig(R"(<HeadTrackParam pitch_div_by_zoom="true"/>)");
    rig.plan.hasTargetPitch = true;
    rig.plan.targetPitch = 10;
    rig.frame.Zoom(zoom);
    EXPECT_EQ(rig.Guide().nowPitchOut, shown) << zoom;
  }
}

TEST(HeadGuidance, ShownRadiusKeepsItsValueWhenTheSizeCannotBeMeasured) {
  HeadRig rig("<HeadTrackParam face_area_scale='3e38'/>");
  rig.plan.compensationLinear = 1.25f;
  // The ratio of 4 times 3e38 exceeds the largest float, so the old 1.25 stays.
  rig.frame.NoSubjects().Face({400, 250, 600, 450});  // Four times the target, times the scale.
  const auto& guide = rig.Guide();
  EXPECT_EQ(guide.compensationLinear, 1.25f);
  EXPECT_TRUE(guide.showPointReach);
  EXPECT_FALSE(guide.showRadiusReach);
}

TEST(HeadGuidance, PositionVerdictHasHysteresisInDistanceAndTime) {
  HeadRig rig(R"(<GuidingSuccessTimeTh value="99"/>
      <HeadTrackParam pos_error_th_true_to_false="0.08" pos_ok_false_to_true_count="3"
                      pos_ok_true_to_false_count="2"/>)");
  std::string verdicts;
  // The verdict survives 50 and one frame at 100, and falls on the second. To return it needs
  // three good frames in a row, and 50 isn't good enough then, so the 50 after two zeros starts
  // the count again.
  for (const int32_t offset : {0, 50, 100, 100, 50, 0, 0, 50, 0, 0, 0}) {
    rig.ShowHead(500 + offset, 350);
    verdicts += rig.Guide().showPointReach ? '1' : '0';
  }
  EXPECT_EQ(verdicts, "11100000001");
}

TEST(HeadGuidance, UserWhoLosesTheSubjectIsToldAndTheLargestHeadIsTakenUp) {
  HeadRig rig;
  rig.ShowHead(600, 350);
  const auto& guide = rig.Guide();

  // Neither a head too far away nor one four times the size is the same person.
  rig.ShowHead(200, 350);
  rig.frame.Person({}, {}, {500, 250, 700, 450});
  // Two frames without an acceptable head still show the old position; the third reports the loss.
  rig.Guide(2);
  EXPECT_EQ(guide.thinking, "aim");
  EXPECT_THAT(guide.nowPoint, IsPoint({0.6f, 0.5f}));

  rig.card.needShowGuidingThinking = false;
  rig.Guide();
  EXPECT_EQ(guide.thinking, "head lost");
  EXPECT_EQ(guide.thinkingTimeTh.value, 2);
  EXPECT_THAT(guide.nowPoint, IsPoint({-10, -10}));
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  EXPECT_TRUE(rig.card.needShowGuidingThinking);
  EXPECT_EQ(rig.card.guidingThinkingTimeStamp, rig.frame->timeStamp);

  // With nobody followed any more, distance and size don't matter, and the larger head of 200
  // pixels is taken: twice the wanted 100.
  rig.Guide();
  EXPECT_FALSE(guide.isFaceLost);
  EXPECT_NEAR(guide.compensationLinear, 2, 1e-5);
}

TEST(HeadGuidance, FollowsTheNearestHeadAndFallsBackOnFaces) {
  HeadRig rig;
  rig.ShowHead(600, 350);
  const auto& guide = rig.Guide();
  // This head is larger but 150 pixels from the last one; the other is only 50 away.
  rig.ShowHead(450, 350, 120);
  rig.frame.Person({}, {}, {600, 300, 700, 400});
  EXPECT_THAT(rig.Guide().nowPoint, IsPoint({0.65f, 0.5f}));

  rig.frame.NoSubjects().Person({}, {}, {600, 300, 700, 400}, 5).Face({500, 300, 600, 400});
  EXPECT_THAT(rig.Guide().nowPoint, IsPoint({0.55f, 0.5f}));
  // A face stands in for a head of 1.4 times its area.
  EXPECT_NEAR(guide.headAreaRatio, 0.014, 1e-6);
}

TEST(HeadGuidance, UserAlreadyInPlaceIsHeldForTwoSeconds) {
  HeadRig rig;
  rig.ShowHead(500, 350);
  // The eighth frame comes 1.75 seconds after the first, the ninth exactly 2.
  const auto& guide = rig.Guide(8);
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  EXPECT_EQ(guide.thinking, "hold");
  EXPECT_EQ(rig.card.guidingTimes, 0);
  rig.Guide();
  EXPECT_EQ(guide.guidingState, kCompositionGuideSuccess);
  EXPECT_EQ(guide.thinking, "done");
}

TEST(Guidance, CardWithNothingToGuideSucceedsAfterItsHoldTime) {
  GuidanceRig rig;
  rig.AddCard();
  // HoldParam asks for 1 second, which the fifth frame completes.
  const auto& guide = rig.Guide(4);
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  EXPECT_EQ(guide.thinking, "wait");
  EXPECT_EQ(guide.thinkingTimeTh.value, 8);
  rig.Guide();
  EXPECT_EQ(guide.guidingState, kCompositionGuideSuccess);
  EXPECT_EQ(guide.thinking, "scenery");
}

TEST(Guidance, RefusedCallsChangeNothing) {
  GuidanceRig rig;
  const auto& card = rig.AddCard();
  EXPECT_EQ(rig.node.GuidingProcess(&rig.frame.args(), 1), kQRetFailed);
  EXPECT_EQ(rig.node.GuidingProcess(&rig.frame.args(), -1), kQRetFailed);
  EXPECT_EQ(rig.node.GuidingProcess(nullptr, 0), kQRetInvalidParam);
  EXPECT_EQ(rig.node.PostProcess(nullptr), kQRetInvalidParam);
  // The node reads init through its pointer, so the change counts from the next call.
  rig.init.cacheNode = nullptr;
  EXPECT_EQ(rig.node.GuidingProcess(&rig.frame.args(), 0), kQRetInvalidParam);
  EXPECT_EQ(card.pickedTimes, 0);
}

}  // namespace
}  // namespace tamb::test
