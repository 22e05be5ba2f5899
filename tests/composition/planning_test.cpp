/*
 * Takes frames through a whole planning cycle and checks the proposals: the crop, the zoom and the
 * guidance that goes with them. PlanningRig's Plan resets the node, runs Process to choose a rule
 * and then PostProcess to list the proposals, so a rig can plan again after a change to its frame
 * or configuration. The tests go by subject, from a single person through pairs, crowds and
 * salient objects to unusual poses, and end with degenerate input and empty configuration lists.
 * Coordinates in the expectations are fractions of the upright picture.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "composition/planning_rig.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string Strategies(const std::string& strategies) {
  return "<CropStrategiesH>" + strategies + "</CropStrategiesH>";
}

// Attributes are pasted in as XML text, with single quotes around the values.
std::string Strategy(const std::string& attributes, const std::string& children = "") {
  return "<CropStrategy " + attributes + ">" + children + "</CropStrategy>";
}

// 0.7 wide and 0.3 high around (0.5, 0.6), with the head at (0.19, 0.54).
void AddLyingPerson(FrameBuilder& frame) {
  frame.Person({150, 450, 850, 750}, {}, {150, 500, 230, 580});
}

// 0.2 wide and 0.3 high around (0.5, 0.55).
void AddSalientObject(FrameBuilder& frame) { frame.Salient({400, 400, 600, 700}); }

TEST(SinglePerson, IsFramedUprightByTheStrategiesOfEachOrientation) {
  // A crop is as high as h_ratio heads: four of 0.1 make 0.4. The head sits at the anchor, so the
  // wide crop's top is 0.3 - 0.25 * 0.4 = 0.2.
  struct Expected {
    const char* name;
    RectF crop;
    float movement;
    // Where the head must stand once the crop's centre is at the picture's. The wide crop is
    // centred at (0.4, 0.4), so everything shifts by (0.1, 0.1) and the head goes from (0.4, 0.3)
    // to (0.5, 0.4).
    PointF guide;
  };
  // Four heads high asks for zoom 2.5: level 2, and a quarter more by walking. Five asks for 2.
  const Expected wide{"wide", {0.2f, 0.2f, 0.6f, 0.6f}, 1.25f, {0.5f, 0.4f}};
  const Expected tall{"tall", {0.2f, 0.15f, 0.7f, 0.65f}, 1, {0.45f, 0.4f}};
  // Upright, each is a head of 0.1 by 0.1 at (0.4, 0.3) on a body 0.2 wide.
  const struct {
    // At 90 degrees the upright x is 1 - y and the upright y is x: a head at y 0.55 to 0.65 and x
    // 0.25 to 0.35 becomes the usual one. Orientations 0 and 180 use the H strategies, 90 and 270
    // the V ones.
    int32_t orientation;
    QTambRect body, halfBody, head;
    Expected expected;
  } cases[] = {
      {0, {240, 150, 400, 540}, {240, 150, 400, 360}, {280, 150, 360, 210}, wide},
      {90, {200, 300, 720, 420}, {200, 300, 480, 420}, {200, 330, 280, 390}, tall},
      {180, {400, 60, 560, 450}, {400, 240, 560, 450}, {440, 390, 520, 450}, wide},
      {270, {80, 180, 600, 300}, {320, 180, 600, 300}, {520, 210, 600, 270}, tall},
  };
  for (const auto& [orientation, body, halfBody, head, expected] : cases) {
    SCOPED_TRACE(orientation);
    PlanningRig rig(
        Strategies(Strategy("name='wide' h_ratio='4' anchor_y='0.25'")) + "<CropStrategiesV>" +
        Strategy("name='tall' h_ratio='5' anchor_x='0.4' anchor_y='0.3'") + "</CropStrategiesV>");
    rig.frame.Picture(800, 600).Person(body, halfBody, head)->orientation = orientation;

    const auto proposals = rig.Plan();
    ASSERT_EQ(proposals.size(), 1u);
    const auto& proposal = proposals[0];
    EXPECT_EQ(proposal.compositionRule, kSinglePersonRule);
    EXPECT_EQ(proposal.strategyName, expected.name);
    EXPECT_THAT(proposal.bestROI, IsRect(expected.crop));
    EXPECT_THAT(proposal.faceBound, IsRect({0.35f, 0.25f, 0.45f, 0.35f}));
    EXPECT_TRUE(proposal.portraitMode && proposal.needGuiding && proposal.hasBestROI);
    EXPECT_EQ(proposal.targetUiZoom, 2);
    EXPECT_EQ(proposal.targetZoomMm, 46);
    EXPECT_THAT(proposal.compensationLinear, Near(expected.movement));
    // Zooming leaves this ratio alone; only walking enlarges the head in the unzoomed frame, by
    // the square of the movement.
    EXPECT_THAT(proposal.targetHeadAreaRatio, Near(0.01f * expected.movement * expected.movement));
    EXPECT_THAT(proposal.guideHeadPoint, IsPoint(expected.guide));
    EXPECT_THAT(proposal.targetPoint, IsPoint({0.5f, 0.5f}));
  }
}

TEST(SinglePerson, CompensationsMoveTheAnchorAndProtectionMovesTheCrop) {
  const std::string yaw =
      "<YawCompensation yaw_max='-20' anchor_x='0.6'/><YawCompensation yaw_min='30' "
      "anchor_x='0.4'/>";
  const std::string leanLeft =
      "<BodyLeanCompensation body_left_range='0.54:1' body_right_range='0:0.46'/>";
  const std::string posLeft =
      "<BodyPosCompensation rel_x_left_range='0:0.45' rel_x_right_range='0.55:1'/>";
  const std::string all = "enable_lean='true' enable_pos='true' ";
  // Without compensation the head sits at (0.5, 0.38) in a crop of 0.5. Yaw puts the anchor at
  // 0.4, so the left edge is 0.4 - 0.4 * 0.5 = 0.2. Lean shifts the anchor by 0.05 and position by
  // 0.12, and they don't add up: yaw goes before lean, and lean before position. Children without
  // their enabling attribute have no effect.
  const struct {
    std::string attributes, children;
    // Protection shifts a crop that is large enough: the torso moves {0.35, 0.05, 0.85, 0.55} to
    // {0.3, 0.1, 0.8, 0.6}. The whole body is 0.65 high, more than the crop's 0.5, so there the
    // bottom edge is stretched to 0.9 instead. With w_ratio 3 the torso's 0.2 asks for 0.6, and
    // the larger demand wins.
    RectF crop;
  } cases[] = {
      {"", leanLeft + posLeft, {0.15f, 0.11f, 0.65f, 0.61f}},
      {all, "", {0.15f, 0.11f, 0.65f, 0.61f}},
      {"w_ratio='3'", "", {0.1f, 0.072f, 0.7f, 0.672f}},
      {all, yaw + leanLeft + posLeft, {0.2f, 0.11f, 0.7f, 0.61f}},
      {all + "enable_yaw='false'", yaw + leanLeft + posLeft, {0.175f, 0.11f, 0.675f, 0.61f}},
      {all, posLeft, {0.21f, 0.11f, 0.71f, 0.61f}},
      // Where both sides match, the right one wins.
      {all, "<BodyLeanCompensation/>", {0.125f, 0.11f, 0.625f, 0.61f}},
      {all, "<BodyPosCompensation/>", {0.09f, 0.11f, 0.59f, 0.61f}},
      {"protect_boxes='face,hat'", "", {0.15f, 0.11f, 0.65f, 0.61f}},
      {"protect_boxes='bodyAF' anchor_x='0.1' anchor_y='0.5'", "", {0.3f, 0.1f, 0.8f, 0.6f}},
      {"protect_boxes='face,body'", "", {0.15f, 0.11f, 0.65f, 0.9f}},
  };
  for (const auto& [attributes, children, crop] : cases) {
    SCOPED_TRACE(attributes + children);
    PlanningRig rig(Strategies(Strategy("h_ratio='5' " + attributes, children)));
    AddStandingPerson(rig.frame);
    // Exactly the yaw_min of the second compensation, so the bound itself belongs to the range.
    rig.frame->modResults.objectInfo[0].yawAngle = 30;
    const auto proposals = rig.Plan();
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_THAT(proposals[0].compositionBox, IsRect(crop));
  }
}

TEST(SinglePerson, HeadSitsLowerWhenSquattingOrLying) {
  const struct {
    const char* pose;
    QTambRect body;
    // The usual anchor is 0.38, and a squatting or lying pose lowers the head by 0.1 of the crop.
    // The second body is still higher than wide and touches the bottom edge, so it keeps 0.38; the
    // third touches it too, but is wider than high.
    float anchorY;
  } cases[] = {{"squatting", {400, 550, 600, 950}, 0.48f},
               {"cut off by the bottom edge", {400, 550, 600, 1000}, 0.38f},
               {"lying along the bottom edge", {210, 650, 790, 1000}, 0.48f}};
  for (const auto& [pose, body, anchorY] : cases) {
    PlanningRig rig(Strategies(Strategy("")));
    rig.frame.Person(body, {}, {450, body.top, 550, body.top + 100});
    const auto proposals = rig.Plan();
    ASSERT_EQ(proposals.size(), 1u) << pose;
    EXPECT_THAT(proposals[0].headCenterInCrop, IsPoint({0.5f, anchorY})) << pose;
  }
}

TEST(SinglePerson, TakesTheFirstStrategiesThatSuitTheHeadAndStayInThePicture) {
  // The head covers 0.01, too little for 'close' and too much for 'far'. The crop with anchor_y 1
  // runs from -0.2 to 0.3, so 0.2 of its 0.5 lies outside, and its leading priority doesn't help
  // it. The rest go by rising priority.
  PlanningRig rig(Strategies(
      Strategy("name='third' priority='7'") + Strategy("name='close' head_area_min='0.02'") +
      Strategy("name='far' head_area_max='0.005'") + Strategy("name='second' priority='2'") +
      Strategy("name='40% outside' priority='-2' h_ratio='5' anchor_y='1'") +
      Strategy("name='first' priority='-1'")));
  AddStandingPerson(rig.frame);
  EXPECT_THAT(rig.PlannedNames(), ElementsAre("first", "second", "third"));
  // The limit cuts the sorted list, so the last in priority goes first; 0 meant no limit.
  rig.modParam().maxCropNum = 2;
  EXPECT_THAT(rig.PlannedNames(), ElementsAre("first", "second"));
}

TEST(SinglePerson, TheScenesBestLabelReordersAndExcludesStrategies) {
  PlanningRig rig(Strategies(Strategy("name='A'") + Strategy("name='B' priority='5'") +
                             Strategy("name='C' priority='1'")) +
                  R"(<CompositionFactorConf task_names='place,light'>
                       <Labels><Label task='place' value='street,beach'/></Labels>
                       <SceneLevelPriority>
                         <Scene name='beach'><H A='-1' B='2'/><V C='-1'/></Scene>
                         <Scene name='2'><H B='-3'/></Scene>
                       </SceneLevelPriority>
                     </CompositionFactorConf>)");
  AddStandingPerson(rig.frame);
  EXPECT_THAT(rig.PlannedNames(), ElementsAre("A", "C", "B"));

  // The NaN and the 0.9 whose flag is 0 are passed over, which leaves label 1, 'beach'. Its H list
  // excludes A with -1 and moves B to 2, behind C at 1. The V list doesn't count in this
  // orientation.
  rig.frame.ClassGroup(0, {1, 1, 0}, {NAN, 0.3f, 0.9f}).ClassGroup(1, {1}, {1});
  EXPECT_THAT(rig.PlannedNames(), ElementsAre("C", "B"));

  // The cycle's cached classification wins while it is usable. Its best label has no name.
  FrameBuilder earlier;
  // The best label is number 2, beyond the two configured names, so the scene is looked up as '2'.
  // There -3 is an ordinary priority that puts B first; only -1 excludes.
  earlier.ClassGroup(0, {0, 1, 1}, {0.1f, 0.3f, 0.8f});
  rig.init.cachedClsQuintorResult = &earlier->clsQuintorResult;
  EXPECT_THAT(rig.PlannedNames(), ElementsAre("B", "A", "C"));
  // A cached result without values is unusable, and the frame's own classification counts again.
  earlier->clsQuintorResult.clsValues = nullptr;
  EXPECT_THAT(rig.PlannedNames(), ElementsAre("C", "B"));
}

TEST(SinglePerson, AsksForAPitchOnlyWhileThePhoneIsNearLevel) {
  const struct {
    // In this orientation pitch is z against x. The second row is at -24 degrees and is refused;
    // measured against its y of 20 it would be 11 degrees and pass. Gravity that is zero or NaN
    // doesn't stop the request.
    QGravityData gravity;
    bool asks;
  } cases[] = {{{9, 0, 3}, true},  // 18.4 degrees
               {{9, 20, -4}, false},
               {{0, 0, 0}, true},
               {{NAN, 0, 1}, true}};
  for (const auto& [gravity, asks] : cases) {
    PlanningRig rig(Strategies(Strategy("pitch_recommend='5'")));
    AddStandingPerson(rig.frame.Gravity(gravity.x, gravity.y, gravity.z));
    const auto proposal = rig.Plan().at(0);
    EXPECT_EQ(proposal.hasTargetPitch, asks) << gravity.x << ", " << gravity.z;
    EXPECT_EQ(proposal.targetPitch, asks ? 5 : 0) << gravity.x << ", " << gravity.z;
  }
  FrameBuilder upright;
  // At 270 degrees y takes the place of x: -7 against 7 is -45 degrees.
  upright.Gravity(1, 7, -7)->orientation = 270;
  EXPECT_FLOAT_EQ(_CalcCurrentPitch(upright), -45);
}

TEST(ZoomFields, SnapToALevelWithinWalkingDistanceElseTakeTheExactZoom) {
  // The crop asks for 2.2 times the frame's zoom.
  const struct {
    const char* zoomParam;
    float frameZoom;
    bool portrait;
    // With a base of 23 mm the crop needs 2.2 * 23 = 50.6 mm. Level 46 leaves a factor of 1.1 to
    // walk. From level 23 it would be 2.2, too far, so the exact zoom is taken, without portrait
    // mode, and its length rounded to 51. A frame at zoom 3 needs 151.8 mm, and level 135 leaves
    // 151.8 / 135.
    float zoom, mm, movement;
  } cases[] = {
      {"zoom_levels_mm='13,23,46,70'", 1, true, 2, 46, 1.1f},
      {"zoom_levels_mm='23'", 1, false, 2.2f, 51, 1},
      {"", 1, true, 51.0f / 23, 51, 50.6f / 51},
      {"", 3, true, 135.0f / 23, 135, 151.8f / 135},
      {"base_focal_mm='25' zoom_levels_mm='50'", 1, true, 2, 50, 1.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoomParam);
    PlanningRig rig(Strategies(Strategy("h_ratio='4.5454545'")),
                    std::string("<PortraitZoomParam ") + c.zoomParam + "/>");
    AddStandingPerson(rig.frame.Zoom(c.frameZoom));
    const auto proposal = rig.Plan().at(0);
    EXPECT_EQ(proposal.portraitMode, c.portrait);
    EXPECT_THAT(proposal.targetUiZoom, Near(c.zoom));
    EXPECT_EQ(proposal.targetZoomMm, c.mm);
    EXPECT_THAT(proposal.compensationLinear, Near(c.movement));
  }
}

TEST(ZoomFields, DropWhatTheCameraCannotReach) {
  const std::string strategies =
      Strategies(Strategy("name='zoom 4' h_ratio='2.5'") + Strategy("name='zoom 2' h_ratio='5'"));
  PlanningRig limited(strategies, "<ZoomValidRange zoom_out_valid='1:4'/>");
  // A crop of 2.5 heads is 0.25 high and needs zoom 4. That is the very end of the range '1:4',
  // and it is dropped.
  AddStandingPerson(limited.frame);
  EXPECT_THAT(limited.PlannedNames(), ElementsAre("zoom 2"));

  // From zoom 2 the tighter crop is 184 mm: too far from the longest level, and not allowed.
  PlanningRig zoomed(strategies);
  // The wider crop needs 2 * 2 * 23 = 92 mm, exactly the longest level, so it stays.
  AddStandingPerson(zoomed.frame.Zoom(2));
  EXPECT_THAT(zoomed.PlannedNames(), ElementsAre("zoom 2"));
}

constexpr char kGroupNames[] =
    "<MultiPersonParam fullbody_name='full' halfbody_name='half' pitch_recommend='6'/>";

TEST(Pair, GetsAFullAndAHalfBodyCropGuidedByTheLargerHead) {
  PlanningRig rig(kGroupNames);
  AddPair(rig.frame);
  const auto proposals = rig.Plan();
  ASSERT_EQ(proposals.size(), 2u);

  const auto& full = proposals[0];
  EXPECT_EQ(full.compositionRule, kMultiPersonRule);
  EXPECT_EQ(full.compositionName, "full");
  // The longer side of both bodies together, 0.5, grows by 1.4 to 0.7. Their centre at (0.5, 0.55)
  // is placed at 0.65 of the crop's height, so the top is 0.55 - 0.65 * 0.7 = 0.095.
  EXPECT_THAT(full.compositionBox, IsRect({0.15f, 0.095f, 0.85f, 0.795f}));
  EXPECT_THAT(full.headCenterInCrop, IsPoint({0.4f / 0.7f, 0.235f / 0.7f}));
  EXPECT_THAT(full.headAreaRatio, Near(0.0036f));
  EXPECT_THAT(full.faceBound, IsRect({0.52f, 0.3f, 0.58f, 0.36f}));
  EXPECT_EQ(full.targetUiZoom, 1);
  EXPECT_THAT(full.compensationLinear, Near(1 / 0.7f));
  EXPECT_EQ(full.targetPitch, 6);

  const auto& half = proposals[1];
  EXPECT_EQ(half.compositionName, "half");
  // The half bodies are 0.2 high and grow by 1.5 to 0.3. That asks for zoom 3.33, which snaps to
  // level 4.
  EXPECT_THAT(half.compositionBox, IsRect({0.35f, 0.265f, 0.65f, 0.565f}));
  EXPECT_EQ(half.targetUiZoom, 4);
  EXPECT_THAT(half.guideHeadPoint, IsPoint({0.55f, 0.415f}));

  // The recommended 6 degrees are divided by the frame's zoom of 2.
  rig.config->compositionParam.headTrackParam.bPitchDivByZoom = true;
  rig.frame.Zoom(2);
  EXPECT_EQ(rig.Plan().at(0).targetPitch, 3);
}

TEST(Pair, LosesTheCropsThatAreSurplusAlikeOrOutsideThePicture) {
  using Change = void (*)(_QCompositionMODParam_&, QObjectInfo&);
  const struct {
    // Gets the parameters and the first person, after the pair is in the frame and before the node
    // sees it.
    Change change;
    std::vector<std::string> names;
  } cases[] = {
      {[](auto& param, auto&) { param.maxCropNum = 1; }, {"full"}},
      // The half-body crop has 0.09 / 0.49 of the other's area.
      {[](auto& param, auto&) { param.multiPersonParam.halfbodyAreaSimThresh = 0.18f; }, {"full"}},
      {[](auto& param, auto&) { param.multiPersonParam.fullBody.expandScale = 2.6f; }, {"half"}},
      {[](auto&, auto& person) { person.objectBodyRect_AF = {}; }, {"full"}},
      {[](auto& param, auto& person) {
         // The wide score threshold keeps the first person in the pair even without body boxes;
         // otherwise the rule checked below could change.
         param.scoreParam.scoreDiffThresh = 100;
         person.objectBodyRect = person.objectBodyRect_AF = {};
       },
       {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [change, names] = cases[i];
    PlanningRig rig(kGroupNames);
    AddPair(rig.frame);
    change(rig.modParam(), rig.frame->modResults.objectInfo[0]);
    EXPECT_EQ(rig.PlannedNames(), names) << "row " << i;
    // The rule stands even where no crop survives, as in the last row.
    EXPECT_EQ(rig.node.GetCompositionRule(), kMultiPersonRule) << "row " << i;
  }
}

TEST(Crowd, IsComposedOnlyUpToTheConfiguredCount) {
  PlanningRig rig(kGroupNames);
  AddPair(rig.frame);
  rig.frame.Person({300, 300, 400, 800}, {300, 300, 400, 500}, {330, 300, 370, 340});
  EXPECT_THAT(rig.Plan(), IsEmpty());
  EXPECT_EQ(rig.node.GetCompositionRule(), kNoRule);

  // The three bodies span 0.3 to 0.6, so the crop of 0.7 is centred at 0.45 across.
  rig.modParam().multiPersonParam.maxCount = 3;
  EXPECT_THAT(rig.Plan().at(0).compositionBox, IsRect({0.1f, 0.095f, 0.8f, 0.795f}));
}

TEST(SalientObject, IsCentredAtItsExactZoomWithoutGuidance) {
  PlanningRig rig("", "<SODParam><SaliencyParam name='thing'/></SODParam>");
  // The object given with 0.4 is not the one framed. The other is 0.3 high, and 1.3 times that is
  // the crop's 0.39; its zoom of 2.56 is kept as it is and not snapped to a level.
  AddSalientObject(rig.frame.Salient({100, 100, 300, 300}, 0.4f));
  const auto proposal = rig.Plan().at(0);
  EXPECT_EQ(proposal.compositionRule, kSaliencyRule);
  EXPECT_EQ(proposal.compositionName, "thing");
  EXPECT_THAT(proposal.compositionBox, IsRect({0.305f, 0.355f, 0.695f, 0.745f}));
  EXPECT_THAT(proposal.targetUiZoom, Near(1 / 0.39f));
  EXPECT_EQ(proposal.targetZoomMm, 59);
  EXPECT_FALSE(proposal.portraitMode || proposal.needGuiding || proposal.hasFaceBound);
}

TEST(SalientObject, MustBeOfModerateSizeAndNearTheMiddle) {
  const struct {
    QTambRect box;
    // Size decides the rule and place decides the proposals. A square of 0.75 covers exactly
    // 0.5625, one of 0.76 covers 0.5776 and gets no rule. The last two, centred at 0.2 across and
    // at 0.8 down, keep the rule but get no crop.
    CompositionRule rule;
    size_t proposals;
  } cases[] = {{{125, 125, 875, 875}, kSaliencyRule, 1},  // exactly the largest area
               {{120, 120, 880, 880}, kNoRule, 0},
               {{460, 460, 540, 540}, kBoxConditionRule, 0},
               {{100, 400, 300, 600}, kSaliencyRule, 0},
               {{400, 700, 600, 900}, kSaliencyRule, 0}};
  for (const auto& [box, rule, proposals] : cases) {
    PlanningRig rig("", "<SODParam><SaliencyParam max_area='0.5625'/></SODParam>");
    rig.frame.Salient(box);
    EXPECT_EQ(rig.Plan().size(), proposals) << box.left;
    EXPECT_EQ(rig.node.GetCompositionRule(), rule) << box.left;
  }
}

TEST(FallbackPose, IsFramedByTheWholeBody) {
  PlanningRig rig("<FallbackParam fallback_name='lying'/>");
  AddLyingPerson(rig.frame);
  const auto proposal = rig.Plan().at(0);
  EXPECT_EQ(proposal.compositionRule, kFallbackPoseRule);
  EXPECT_EQ(proposal.compositionName, "lying");
  // The body's 0.7 grows by 1.2 to 0.84, and its centre at 0.6 sits at 0.65 of the height: 0.6 -
  // 0.65 * 0.84 = 0.054.
  EXPECT_THAT(proposal.compositionBox, IsRect({0.08f, 0.054f, 0.92f, 0.894f}));
  EXPECT_EQ(proposal.targetUiZoom, 1);
  EXPECT_THAT(proposal.guideHeadPoint, IsPoint({0.19f, 0.566f}));
  EXPECT_THAT(proposal.targetHeadAreaRatio, Near(0.0064f / (0.84f * 0.84f)));
  EXPECT_TRUE(proposal.needGuiding);
  EXPECT_FALSE(proposal.hasTargetPitch);
}

TEST(Planning, DegenerateInputGivesNoProposal) {
  using Spoil = void (*)(PlanningRig&);
  const struct {
    const char* what;
    Spoil spoil;
    // If set, Process sees a healthy frame and PostProcess alone meets the damage; otherwise
    // Process meets it first.
    bool afterTheRuleIsChosen;
  } cases[] = {
      {"no picture", [](auto& rig) { rig.frame->image = {}; }, false},
      {"negative size", [](auto& rig) { rig.frame->image.width = INT32_MIN; }, false},
      {"unknown orientation", [](auto& rig) { rig.frame->orientation = 45; }, false},
      {"zoom NaN", [](auto& rig) { rig.frame.Zoom(NAN); }, false},
      {"zoom 0", [](auto& rig) { rig.frame.Zoom(0); }, true},
      {"zoom NaN", [](auto& rig) { rig.frame.Zoom(NAN); }, true},
      {"zoom infinite", [](auto& rig) { rig.frame.Zoom(INFINITY); }, true},
      {"inverted boxes",
       [](auto& rig) {
         // Right minus left would overflow an int32_t here, so no size may be taken from these
         // edges by plain subtraction.
         constexpr QTambRect kInverted{INT32_MAX, 600, INT32_MIN, 400};
         rig.frame.NoSubjects().Person(kInverted, kInverted, {}).Face(kInverted).Salient(kInverted);
         rig.frame->modResults.objectInfo[1] = {};
         // The counts now claim far more objects than were filled in.
         rig.frame->modResults.objectNum = rig.frame->sodResult->objNum = INT32_MAX;
         rig.frame->sodResult->outerObjs[1] = {};
       },
       false},
      {"no zoom range", [](auto& rig) { rig.config->compositionParam.zoomOutValidRange = {}; },
       true},
      {"no focal length", [](auto& rig) { rig.config->compositionParam.baseFocalMm = 0; }, true},
      {"anchors NaN",
       [](auto& rig) {
         auto& param = rig.modParam();
         // Ordered comparisons with NaN are false, so a check that only looks for values beyond a
         // limit would let these through.
         param.maxCropPadAreaRatio = param.cropStrategiesH[0].anchorX = NAN;
         param.fallbackParam.anchorX = param.multiPersonParam.fullBody.anchorX = NAN;
         param.multiPersonParam.halfBody.anchorY = INFINITY;
         rig.config->compositionParam.compositionSODParam.saliencyParam.framing.anchorY = NAN;
       },
       true},
  };
  // One subject for each rule that plans crops: single person, pair, fallback pose and salient
  // object.
  for (const auto addSubject : {AddStandingPerson, AddPair, AddLyingPerson, AddSalientObject}) {
    for (const auto& [what, spoil, afterTheRuleIsChosen] : cases) {
      PlanningRig rig(Strategies(Strategy("")) +
                      "<CropStrategiesV><CropStrategy/></CropStrategiesV>");
      addSubject(rig.frame);
      // Shows that the undamaged input does give proposals, so an empty list further down comes
      // from the damage.
      ASSERT_FALSE(rig.Plan().empty()) << "rule " << rig.node.GetCompositionRule();
      // Needed because the node keeps its rule until a Reset and would otherwise go on with the
      // one from Plan.
      rig.node.Reset();
      if (afterTheRuleIsChosen) rig.Rule();
      spoil(rig);
      if (!afterTheRuleIsChosen) rig.Rule();
      EXPECT_EQ(rig.Proposals().size(), 0u) << what << ", rule " << rig.node.GetCompositionRule();
    }
  }
}

TEST(Planning, CopesWithEmptyListsInTheConfiguration) {
  PlanningRig rig(Strategies(Strategy("h_ratio='5' pitch_range='' protect_boxes=''")),
                  "<PortraitZoomParam movement_ratio_range=''/>"
                  "<SODParam><SaliencyParam center_x_range=''/></SODParam>");
  // Centred at 0.2, outside the usual range; with center_x_range empty it is framed all the same.
  rig.frame.Salient({100, 400, 300, 600});
  EXPECT_THAT(rig.Plan().at(0).compositionBox, IsRect({0.07f, 0.37f, 0.33f, 0.63f}));

  // The object stays in the frame, but the person is now the one planned for. Without a movement
  // range no level can be reached by walking, so the exact zoom of 2 is taken, and without a pitch
  // range no pitch is asked for.
  AddStandingPerson(rig.frame);
  const auto proposal = rig.Plan().at(0);
  EXPECT_FALSE(proposal.portraitMode || proposal.hasTargetPitch);
  EXPECT_THAT(proposal.targetUiZoom, Near(2));

  // This list is no optional limit: when it is empty, no zoom is allowed and nothing is proposed.
  rig.config->compositionParam.targetZoomMmRange.clear();
  EXPECT_THAT(rig.Plan(), IsEmpty());
  rig.modParam().cropStrategiesH.clear();
  EXPECT_THAT(rig.Plan(), IsEmpty());
  // Without box orders the node finds no subject to measure, so not even a rule is chosen.
  rig.modParam().maxBoxOrders.clear();
  rig.Plan();
  EXPECT_EQ(rig.node.GetCompositionRule(), kNoRule);
}

}  // namespace
}  // namespace tamb::test
