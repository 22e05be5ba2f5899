/*
 * Feeds hand-built frames to a composition node and checks which rule it settles on, what makes it
 * wait, what it remembers and how it treats the cards beside it. The Process tests go mostly
 * through PlanningRig's Rule, which runs Process on the rig's frame and reads the rule back. The
 * PostProcess tests first let a GuidanceRig settle the single-person rule, since PostProcess works
 * from what Process took in.
 */
#include "composition/composition_node.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "composition/guidance_rig.h"
#include "composition/planning_rig.h"

namespace tamb::test {
namespace {

TEST(RuleChoice, ASinglePersonNeedsAHeadOfFairSizeAndSomeBody) {
  const QTambRect body{300, 200, 600, 900}, head{400, 200, 500, 300};
  const struct {
    // The head of 100 by 100 pixels covers 0.01 of the picture; one of 30 by 40 covers 0.0012 and
    // is refused. The same box given as a detector face passes, because a face counts as a head of
    // 1.5 times its area. Heights then grow by the root of 1.5, so 3.5 faces are 3.5 / 1.22 = 2.86
    // heads.
    const char* what;
    QTambRect body, halfBody, head, detectorFace;
    CompositionRule rule;
  } cases[] = {
      {"whole", body, {}, head, {}, kSinglePersonRule},
      {"no head", body, {}, {}, {}, kNoRule},
      {"no body", {}, {}, head, {}, kNoRule},
      {"half body of 2.9 heads", body, {300, 200, 600, 490}, head, {}, kNoRule},
      {"head of 0.0012", body, {}, {400, 200, 430, 240}, {}, kNoRule},
      {"face of 0.0012, so head of 0.0018", body, {}, {}, {400, 200, 430, 240}, kSinglePersonRule},
      {"3.5 faces, so 2.86 heads", body, {300, 200, 600, 550}, {}, head, kNoRule},
  };
  for (const auto& c : cases) {
    PlanningRig rig;
    rig.frame.Person(c.body, c.halfBody, c.head).Face(c.detectorFace);
    EXPECT_EQ(rig.Rule(), c.rule) << c.what;
  }
}

TEST(CompositionProcess, WaitsForTheSalientObjectsAndForEveryCard) {
  PlanningRig rig("<BoxMatchParam frame_count='2'/>");
  // NoSubjects also takes back the empty detector answer that PlanningRig's constructor put on the
  // frame.
  AddStandingPerson(rig.frame.NoSubjects());
  EXPECT_EQ(rig.Rule(), kNoRule);
  EXPECT_TRUE(rig.node.IsFrameNotProcessed());

  // Both send counts already equal the configured frame_count of 2, with the ready flags still
  // down. The next Process raises sodReady but chooses no rule; that takes one call more.
  const auto card = std::make_shared<_QRecommendNodeResult_>();
  card->modReady = card->sodReady = false;
  card->modSendCount = card->sodSendCount = 2;
  rig.cards = {card};
  rig.frame.Salient({});
  EXPECT_EQ(rig.Rule(), kNoRule);
  EXPECT_FALSE(rig.node.IsFrameNotProcessed());
  EXPECT_TRUE(card->sodReady);
  EXPECT_EQ(rig.Rule(), kSinglePersonRule);
}

TEST(CompositionProcess, KeepsItsRuleAndTheAIGCVerdictUntilReset) {
  // Two equals make a pair, but the AIGC parameters keep only the better of them.
  PlanningRig rig("",
                  "<AIGCParams><ScoreParam score_diff_thresh='0' "
                  "contact_protect_enabled='false'/></AIGCParams>");
  AddPair(rig.frame);
  EXPECT_EQ(rig.Rule(), kMultiPersonRule);
  EXPECT_FALSE(rig.node.IsAIGCEligible());

  // The verdict may still turn while the rule stands: allowing the upload makes the pair eligible
  // without a Reset.
  rig.frame->bSupportCloudUpload = true;
  EXPECT_EQ(rig.Rule(), kMultiPersonRule);
  EXPECT_TRUE(rig.node.IsAIGCEligible());

  rig.frame.Zoom(6);  // Just out of range.
  EXPECT_EQ(rig.Rule(), kMultiPersonRule);
  EXPECT_TRUE(rig.node.IsAIGCEligible());

  // Reset drops both, and at this zoom the node can't choose them again.
  rig.node.Reset();
  EXPECT_EQ(rig.Rule(), kNoRule);
  EXPECT_FALSE(rig.node.IsAIGCEligible());
}

TEST(CompositionProcess, SwitchedOffItMarksTheBoxConditionCards) {
  PlanningRig rig;
  AddStandingPerson(rig.frame);
  const _QCompositionBoxConidtion_ condition;
  rig.cards = {std::make_shared<_QRecommendNodeResult_>(),
               std::make_shared<_QRecommendNodeResult_>()};
  // Only a card that points to a box condition is marked; the plain one is left alone.
  rig.cards[1]->compositionBoxConidtion = &condition;
  rig.init.compositionEnabled = false;
  EXPECT_EQ(rig.Rule(), kNoRule);
  EXPECT_FALSE(rig.cards[0]->toRemove);
  EXPECT_TRUE(rig.cards[1]->toRemove);
}

TEST(CompositionProcess, IgnoresAFrameThatLacksWhatItAnnounces) {
  PlanningRig rig;
  AddStandingPerson(rig.frame);
  EXPECT_EQ(rig.node.Process(nullptr), kQRetOk);
  EXPECT_EQ(CompositionNode(nullptr).Process(&rig.frame.args()), kQRetOk);
  // The frame still announces a crop but has no scores for it. Once it announces none, the missing
  // scores no longer matter.
  rig.frame.CandidateCrop(kWholeImage, 1)->compositionResult.boxScores = nullptr;
  EXPECT_EQ(rig.Rule(), kNoRule);
  rig.frame->compositionResult.compositionTimes = 0;
  EXPECT_EQ(rig.Rule(), kSinglePersonRule);
}

TEST(PostProcess, PlannedCropsLeaveOnlyTheBoxCardsThatHaveABox) {
  GuidanceRig rig("<CompositionCondition><BoxCondition/></CompositionCondition>");
  rig.SeeOnePerson();
  rig.AddBoxCard().compositionResult.hasCompositionBox = false;
  rig.AddBoxCard().compositionResult.guidingState = kCompositionGuideWait;
  rig.AddCard();
  // Shared pointers compare by address, so the check below proves that the very same cards
  // survive, in their order.
  const CardList kept(rig.cards.begin() + 1, rig.cards.end());
  rig.PostProcess();
  EXPECT_EQ(rig.cards, kept);
  EXPECT_EQ(kept[0]->compositionResult.guidingState, kNoCompositionGuide);
}

TEST(PostProcess, GeneratedImageNeedsAnEligiblePersonAndAClassAboveItsThreshold) {
  const struct {
    // Both thresholds are 0.5. In the first row the second class has 0.6; in the second, 0.5 isn't
    // above 0.5, and the 0.9 belongs to a third class without a threshold.
    bool upload;
    std::vector<float> confs;
    bool expected;
  } cases[] = {
      {true, {0.2f, 0.6f, 0}, true}, {true, {0.5f, 0.2f, 0.9f}, false}, {false, {1, 1, 1}, false}};
  for (const auto& c : cases) {
    GuidanceRig rig;
    // Must be set before SeeOnePerson, whose Process call decides the eligibility.
    rig.frame->bSupportCloudUpload = c.upload;
    rig.frame.ClassGroup(0, {0, 0, 0}, c.confs);
    rig.SeeOnePerson();
    rig.PostProcess();
    EXPECT_EQ(rig.node.IsAIGCOnCloud(), c.expected) << c.confs[0];
    EXPECT_EQ(rig.recommend.bRecommendAIGC_, c.expected) << c.confs[0];
  }
}

}  // namespace
}  // namespace tamb::test
