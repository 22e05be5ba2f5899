/*
 * Checks how a card picks the best of the host's crop boxes and then guides the user towards it.
 * Each test writes its conditions as XML, adds cards and boxes to a rig, and runs PostProcess,
 * which chooses the box and records the faces to follow; Guide then runs the later cycles on
 * whatever heads the frame shows. Cards are held by reference, so one result can be watched as it
 * changes from cycle to cycle. Frame input is in thousandths of the image, results in fractions of
 * it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "composition/faces.h"
#include "composition/guidance_rig.h"

namespace tamb::test {
namespace {

// The end index may lie past the last box, so 99 takes the whole list.
constexpr char kAllBoxes[] = R"(<IndexConfig end_index="99"/>)";
constexpr char kProtectFaces[] =
    R"(<IndexConfig end_index="99"/><FaceCondition face_protect="true" max_face_num="2" face_dis="0.1"/>)";

std::string Box(const std::string& attributes, const std::string& children = kAllBoxes) {
  return "<BoxCondition " + attributes + ">" + children + "</BoxCondition>";
}

std::string Conditions(const std::string& boxes) {
  return "<CompositionCondition>" + boxes + "</CompositionCondition>";
}

// A square of the given side in the top left corner.
RectF Square(float side) { return {0, 0, side, side}; }

TEST(BoxChoice, TakesTheFirstBestOfTheBoxesThatPass) {
  GuidanceRig rig(Conditions(Box(R"(name="wide" score_th="0.1@1" area_range="0.2:0.7")",
                                 R"(<IndexConfig start_index="2" end_index="6"/>)")));
  rig.frame
      .CandidateCrop(kWholeImage, 0.5f)    // The base.
      .CandidateCrop(Square(0.6f), 0.99f)  // Before the start.
      .CandidateCrop(Square(0.6f), 0.55f)  // Too little above the base.
      .CandidateCrop(Square(0.9f), 0.95f)  // Too large.
      .CandidateCrop(Square(0.7f), 0.7f)
      .CandidateCrop(Square(0.5f), 0.8f)
      .CandidateCrop(Square(0.8f), 0.8f)
      .CandidateCrop(Square(0.6f), 0.99f);  // Past the end.
  const auto& card = rig.AddBoxCard();
  rig.frame.Zoom(1.5f);
  rig.PostProcess();

  // Scores must clear the base's 0.5 by 0.1, and areas must lie between 0.2 and 0.7. The squares
  // of 0.7, 0.5 and 0.8 pass with areas of 0.49, 0.25 and 0.64; the last has index 6, so the end
  // index is included. The latter two tie at 0.8, and the earlier one wins.
  const auto& result = card.guidingResult;
  EXPECT_EQ(result.validROI.size(), 3u);
  EXPECT_EQ(result.bestROI.right, 0.5f);
  // The zoom grows by the inverse of the box side: 1.5 / 0.5 = 3.
  EXPECT_EQ(result.targetUiZoom, 3);
  EXPECT_EQ(result.guidingState, kCompositionGuideWait);
  EXPECT_FALSE(result.needGuiding);  // There is no face to follow.
  EXPECT_EQ(result.title, "wide");
  EXPECT_EQ(result.thinking, "scenery");
  EXPECT_THAT(result.targetPoint, IsPoint({-20, -20}));
}

TEST(BoxChoice, TargetZoomSetsTheAreaRangeEachCycle) {
  GuidanceRig rig(
      Conditions(Box(R"(score_th="-1@1" target_ui_zoom="2" area_tolerance="-0.05:0.05")")));
  rig.frame.CandidateCrop(kWholeImage, 0.9f).CandidateCrop(Square(0.5f), 0.5f);
  // To reach zoom 2 from zoom 1 the box side must be 1 / 2, an area of 0.25, and the tolerance
  // widens that to 0.2 to 0.3. From zoom 2 the side is 1, so only the whole image fits. A range
  // left over from the first cycle would reject it.
  for (const auto& [zoom, side] : {std::pair{1.f, 0.5f}, {2.f, 1.f}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    rig.cards.clear();
    const auto& result = rig.AddBoxCard().compositionResult;
    rig.frame.Zoom(zoom);
    rig.PostProcess();
    EXPECT_EQ(result.validROI.size(), 1u);
    EXPECT_EQ(result.bestROI.right, side);
    EXPECT_EQ(result.targetUiZoom, 2);
  }
}

TEST(BoxChoice, ScoreTypeNamesTheCardThatGivesTheBase) {
  // Every card has its own list. The third's holds all the base scores, and must equal its base.
  const struct {
    const char* attributes;
    float base;
  } cases[] = {{"score_type='0'", 0.3f},         {"score_type='1'", 0.1f},
               {"score_type='2'", 0.2f},         {"score_type='3'", 0.4f},
               {"score_type='4'", 0.5f},         {"score_type='5'", 0.1f},
               {"score_type='5' cid='7'", 0.4f}, {"score_type='6' cid='7'", 0.5f},
               {"score_type='6' cid='8'", 0.3f}, {"score_type='1' cid='7'", 0.1f}};
  // The counts cut the flat score list into one run per card: 0.1, then 0.2, then five scores for
  // the third card, then 0.4 and 0.5. The third card's own base is 0.3. Type 5 looks for a type 0
  // card with its own cid and type 6 for a type 1 card; cid 8 has none, so the card falls back to
  // its own 0.3.
  int32_t counts[] = {1, 1, 5, 1, 1};
  float scores[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.4f, 0.5f, 0.4f, 0.5f};
  std::vector<RectF> boxes(std::size(scores), kWholeImage);
  for (const auto& c : cases) {
    GuidanceRig rig(Conditions(Box("type='0'") + Box("type='1'") + Box(c.attributes) +
                               Box("type='0' cid='7'") + Box("type='1' cid='7'")));
    for (int32_t i = 0; i < 5; ++i) rig.AddBoxCard(i, i);
    rig.frame->compositionResult = {5, counts, scores, boxes.data()};
    rig.PostProcess();
    EXPECT_EQ(rig.cards[2]->compositionResult.bestROIScore, c.base) << c.attributes;
  }
}

TEST(BoxChoice, CardThatPointsOutsideTheHostsBoxesLosesItsComposition) {
  const struct {
    std::string condition;
    int32_t compositionIndex;
  } cases[] = {{Box(""), 1},
               {Box(""), -1},
               {Box("", ""), 0},
               {Box("", "<IndexConfig base_index='-1' end_index='1'/>"), 0},
               {Box("", "<IndexConfig base_index='1' end_index='2'/>"), 0},
               {Box("score_type='4'"), 0}};
  for (const auto& c : cases) {
    GuidanceRig rig(
        Conditions(c.condition + Box("") + Box("type='1'", "<IndexConfig base_index='5'/>")));
    // The host gives one list with one box, so 0 is the only composition index and the only base
    // index that exists.
    rig.frame.CandidateCrop(kWholeImage, 0.5f);
    const auto& card = rig.AddBoxCard(0, c.compositionIndex);
    const auto& sound = rig.AddBoxCard(1);
    // This card's base index of 5 is out of range too, so the second card has to get its box with
    // a failing card on either side.
    rig.AddBoxCard(2);
    rig.PostProcess();
    EXPECT_FALSE(card.compositionResult.hasCompositionBox) << c.condition;
    EXPECT_TRUE(sound.guidingResult.hasBestROI) << c.condition;
  }
}

TEST(BoxChoice, NoUsableBoxLeavesTheZoomAndNoUsableZoomDropsTheProposal) {
  GuidanceRig rig(Conditions(Box("score_th='-1@1'")));
  // The threshold is 0 - 1, so no box fails on its score difference. The whole image still loses
  // because its score is 0, and the others have no width, a right edge left of the left one, or an
  // edge that is not a number.
  rig.frame.CandidateCrop(kWholeImage, 0)
      .CandidateCrop({0.5f, 0, 0.5f, 1}, 1)
      .CandidateCrop({0.9f, 0, 0.1f, 1}, 1)
      .CandidateCrop({0, 0, NAN, 1}, 1);
  const auto& result = rig.AddBoxCard().compositionResult;
  rig.frame.Zoom(1.5f);
  rig.PostProcess();
  EXPECT_TRUE(result.hasCompositionBox);
  EXPECT_FALSE(result.hasBestROI);
  EXPECT_EQ(result.targetUiZoom, 1.5f);

  // Now there is a box worth taking, but a target zoom computed from NaN would be NaN as well.
  rig.frame.CandidateCrop(kWholeImage, 1).Zoom(NAN);
  rig.PostProcess();
  EXPECT_FALSE(result.hasCompositionBox);
  EXPECT_FALSE(result.hasBestROI);
}

TEST(BoxChoice, KeepsTheFacesThatBelongToTheComposition) {
  GuidanceRig rig(Conditions(Box("score_th='-1@1' type='1'", kProtectFaces)));
  auto& result = rig.AddBoxCard().compositionResult;
  result.compositionBox = {0, 0, 0.8f, 1};
  rig.frame
      .Person({}, {}, {750, 400, 850, 500})  // Sticks out of the composition.
      .Person({}, {}, {0, 400, 100, 500})    // Too near the left edge.
      .Person({}, {}, {300, 0, 400, 100})    // The top edge does not count.
      .Person({}, {}, {500, 200, 600, 300})
      .Person({}, {}, {600, 600, 700, 700});  // One too many.
  // The smaller square scores higher but ends at 0.5 and would cut off the face that reaches 0.6,
  // so the larger one is taken.
  rig.frame.CandidateCrop(Square(0.5f), 0.9f).CandidateCrop(Square(0.8f), 0.5f);
  rig.PostProcess();
  // The two faces kept span 0.3 to 0.6 across and 0 to 0.3 down, hence the centre.
  EXPECT_THAT(Center(result.faceBound), IsPoint({0.45f, 0.15f}));
  EXPECT_EQ(result.bestROI.right, 0.8f);
  EXPECT_TRUE(result.needGuiding);
  EXPECT_EQ(result.thinking, "hello");
  EXPECT_EQ(result.title, "Creative");

  rig.frame.NoSubjects().Person({}, {}, {750, 400, 850, 500});
  rig.PostProcess();
  EXPECT_TRUE(result.hasFaceBound) << "no face belongs now, so those of before are kept";
  EXPECT_THAT(Center(result.faceBound), IsPoint({0.45f, 0.15f}));
}

TEST(GuidanceFaces, TakesTheFirstAllowedBoxOfEachPersonOrElseTheDetectedFaces) {
  const struct {
    const char* settings;
    std::vector<float> lefts;
  } cases[] = {{"", {0.3f}},
               {"<UseBodyAFWhenFaceInvalid value='1'/>", {0.3f, 0.5f}},
               {"<UseFaceForGuiding value='0'/><UseBodyWhenAllInvalid value='1'/>", {0.1f, 0.4f}},
               {"<UseFaceForGuiding value='0'/>", {}},
               {"<UseFaceForGuiding value='0'/><UseFaceWhenModEmpty value='1'/>", {0.7f}}};
  for (const auto& c : cases) {
    GuidanceRig rig(c.settings);
    // The first person has all three boxes, the second lacks a face, and the third is of a class
    // that is not used. By default a missing face drops the person; the settings allow the second
    // box or the first as a substitute. The detected faces, of which the tiny second one is not
    // taken, serve only once no person has given a box, even though persons are present.
    rig.frame.Person({100, 0, 900, 900}, {200, 0, 900, 500}, {300, 0, 400, 100})
        .Person({400, 0, 900, 900}, {500, 0, 900, 500}, {})
        .Person({}, {}, {600, 0, 700, 100}, 5)
        .Face({700, 0, 800, 100})
        .Face({800, 0, 810, 10});
    std::vector<float> lefts;
    for (const auto& face : GuidanceFaces(rig.frame, rig.config->compositionParam))
      lefts.push_back(face.rect.left);
    EXPECT_EQ(lefts, c.lefts) << c.settings;
  }
}

// A face at (200, 300), a tenth of the image left of and above the centre of the crop.
struct BoxRig : GuidanceRig {
  // The default crop has a side of 0.5 and its centre at (0.3, 0.4). The box is chosen here, so
  // tests start in the waiting state.
  explicit BoxRig(const std::string& settings = "", RectF crop = {0.05f, 0.15f, 0.55f, 0.65f})
      : GuidanceRig(Conditions(Box("", kProtectFaces)) + settings) {
    AddBoxCard();
    ShowHead(200, 300);
    frame.CandidateCrop(crop, 0.5f);
    PostProcess();
  }
};

TEST(BoxGuidance, UserWhoFollowsThePointGoesFromWaitingToSuccess) {
  BoxRig rig;
  const auto& guide = rig.cards[0]->guidingResult;
  EXPECT_EQ(guide.guidingState, kCompositionGuideWait);
  EXPECT_EQ(guide.thinking, "left in crop");
  EXPECT_EQ(guide.title, "Left");
  // The guide point starts at the centre of the crop and has to reach the centre of the image. It
  // keeps its offset of 0.1 on both axes from the face, so a face at (0.4, 0.5) puts it at (0.5,
  // 0.6).
  EXPECT_THAT(guide.nowPoint, IsPoint({0.3f, 0.4f}));
  EXPECT_THAT(guide.targetPoint, IsPoint({0.5f, 0.5f}));

  EXPECT_EQ(rig.Guide().thinking, "right");
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  rig.ShowHead(400, 500);
  EXPECT_EQ(rig.Guide().thinking, "up");
  EXPECT_THAT(guide.nowPoint, IsPoint({0.5f, 0.6f}));
  EXPECT_FALSE(guide.showReachAnimation);

  rig.ShowHead(420, 380);
  // Four cycles on target show the animation but do not finish; the fifth does.
  rig.Guide(4);
  EXPECT_TRUE(guide.showReachAnimation);
  EXPECT_EQ(guide.guidingState, kCompositionGuiding);
  EXPECT_EQ(rig.Guide().thinking, "done");
  EXPECT_EQ(guide.guidingState, kCompositionGuideSuccess);
}

TEST(BoxGuidance, FaceIsOnTargetWithinThreeHundredthsOfTheImageOnEachAxis) {
  // The guide point lies on its target when the face is at (400, 400).
  const struct {
    int32_t x, y;
    bool onTarget;
  } cases[] = {{420, 380, true}, {440, 400, false}, {400, 440, false}};
  // A face at x 440 puts the point at 0.54, which is 0.04 off and too far; 420 and 380 are each
  // 0.02 off. A fresh rig per case keeps the success count from carrying over.
  for (const auto& c : cases) {
    BoxRig rig;
    rig.ShowHead(c.x, c.y);
    const auto& guide = rig.Guide();
    EXPECT_EQ(guide.showReachAnimation, c.onTarget) << c.x << ", " << c.y;
    EXPECT_EQ(guide.guidingSuccessTime, c.onTarget ? 1 : 0) << c.x << ", " << c.y;
  }
}

TEST(BoxGuidance, ZoomingFirstMagnifiesTheWayToGo) {
  BoxRig rig("<GuidingFirst value='0'/>");
  // The way from (0.3, 0.4) to (0.5, 0.5) is 0.2 by 0.1, and dividing by the crop side of 0.5
  // doubles it.
  EXPECT_THAT(rig.Guide().srcTargetDis, IsPoint({0.4f, 0.2f}));
}

TEST(BoxGuidance, LostFaceIsReportedAndNeverCountsAsOnTarget) {
  // This crop is centred on the image, so the guide point begins on its target. Reusing the last
  // point after the face is gone would therefore count as success.
  BoxRig rig(
      "<Thinking><Person><LostGreetings value='gone'/><HoldParam time='0'/></Person></Thinking>",
      {0.1f, 0.1f, 0.9f, 0.9f});
  rig.frame.NoSubjects();
  // Two cycles without a face are tolerated; the third reports the loss.
  const auto& guide = rig.Guide(2);
  EXPECT_FALSE(guide.isFaceLost);
  rig.Guide();
  EXPECT_EQ(guide.thinking, "gone");
  EXPECT_THAT(guide.nowPoint, IsPoint({-10, -10}));
  EXPECT_FALSE(guide.showReachAnimation);

  // The offset outlives the loss: the face returns 0.1 further right than it started, and so does
  // the point.
  rig.ShowHead(300, 300);
  EXPECT_THAT(rig.Guide().nowPoint, IsPoint({0.6f, 0.5f}));
}

TEST(BoxGuidance, FollowsFacesByTheLeastTotalCostUnlessTheLeastSpreadIsAsked) {
  // Heads of equal size at a (0.3, 0.4) and b (0.5, 0.4) are seen next at p (0.7, 0.4) and
  // q (0.5, 0.8). A move costs its squared distance: a to p and b to q 0.16 each, a to q 0.2 and
  // b to p 0.04. Following a by q and b by p costs least in total, though a's nearest is p; the
  // other pairing costs both faces the same. A single head seen again, at r (0.55, 0.4), leaves no
  // spread to compare: it follows b, which it costs least, and a keeps its box.
  const PointF a{0.3f, 0.4f}, p{0.7f, 0.4f}, q{0.5f, 0.8f}, r{0.55f, 0.4f};
  const struct {
    const char* algorithm;
    std::vector<PointF> seenNext;
    PointF followingA, followingB;
  } cases[] = {{"", {p, q}, q, p}, {"match_algo='1'", {p, q}, p, q}, {"match_algo='1'", {r}, a, r}};
  for (const auto& c : cases) {
    const std::string faces =
        std::string("<FaceCondition face_protect='true' max_face_num='2' ") + c.algorithm + "/>";
    GuidanceRig rig(Conditions(Box("", kAllBoxes + faces)));
    rig.AddBoxCard();
    // The crop has to contain both heads, or they would not be recorded as faces to follow.
    rig.frame.CandidateCrop({0.1f, 0.1f, 0.9f, 0.9f}, 0.5f);
    rig.ShowHead(300, 400);
    rig.AddHead(500, 400);
    rig.PostProcess();
    // The old heads must go before the new ones are added, or each face would simply match itself.
    rig.frame.NoSubjects();
    for (const PointF& head : c.seenNext)
      rig.AddHead(static_cast<int32_t>(std::lround(head.x * 1000)),
                  static_cast<int32_t>(std::lround(head.y * 1000)));
    const FaceList& followed = rig.Guide().validFace;
    // Followed faces keep the order in which they were recorded, so index 0 is a and index 1 is b,
    // whichever heads they matched.
    ASSERT_EQ(followed.size(), 2u) << c.algorithm;
    EXPECT_THAT(Center(followed[0].rect), IsPoint(c.followingA)) << c.algorithm;
    EXPECT_THAT(Center(followed[1].rect), IsPoint(c.followingB)) << c.algorithm;
  }
}

}  // namespace
}  // namespace tamb::test
