/*
 * Feeds hand-built frames of persons, faces and salient boxes to the code that merges them into a
 * history, then checks who is left and with what score. MergeFrameSubjects matches a frame against
 * the history, _NowPersonInfoProcess scores and thins out the persons in it, and
 * _FilterHistoryByMatchCount drops those seen too seldom. See() carries the history on from frame
 * to frame, while Select() starts it afresh and leaves the frame as it is, so a test can add boxes
 * and select again. Boxes go in as thousandths and come out as fractions, so 300 becomes 0.3.
 */
#include "composition/subjects.h"

#include <gmock/gmock.h>

#include <cmath>

#include "composition/persons.h"
#include "composition/planning_rig.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Subjects : public testing::Test {
 protected:
  // Takes in the frame and empties it for the next.
  void See() {
    MergeFrameSubjects(frame, param, history);
    frame.NoSubjects();
  }

  void Body(QTambRect box) { frame.Person(box, {}, {}); }

  // The left edges, in pixels, of those who are left when the frame alone has been scored.
  std::vector<int> Select(PersonMode mode = PersonMode::kNormal) {
    history = {};
    MergeFrameSubjects(frame, param, history);
    _NowPersonInfoProcess(frame, param, mode, history);
    std::vector<int> edges;
    for (const auto& person : persons)
      edges.push_back(std::lround(person.maxBox->rect.left * 1000));
    return edges;
  }

  _QCompositionParam_ param = PlanningConfig()->compositionParam;
  // This reference and persons below point into param and history, so they must be declared after
  // them. Both survive `history = {}`, which replaces the contents and not the object.
  _QCompositionScoreParam_& scoreParam = param.compositionMODParam.scoreParam;
  FrameBuilder frame;
  _QBoxInfo_ history;
  std::vector<_QPersonBoxInfo_>& persons = history.personBoxInfoList;
};

TEST_F(Subjects, FacesStandInForPersonsAndSalientObjectsForBoth) {
  const QTambRect box{100, 100, 300, 300};
  frame.Person(box, box, box, 5).Face(box, 850).Face({500, 500, 510, 510}).Salient(box);
  MergeFrameSubjects(frame, param, history);
  EXPECT_THAT(persons, IsEmpty());
  EXPECT_EQ(history.sodBoxInfoList.size(), 1u);

  history = {};
  param.useFaceWhenModEmpty = 1;
  // The first face covers 0.2 * 0.2 = 0.04 of the frame and passes. The second covers 0.01 * 0.01
  // = 0.0001, below the 0.001, so one person is left.
  param.compositionMODParam.selfAreaRange.faceRange = {0.001f, 1};
  See();
  ASSERT_EQ(persons.size(), 1u);
  EXPECT_FLOAT_EQ(persons[0].faceBox->conf, 0.85f);
  EXPECT_THAT(history.sodBoxInfoList, IsEmpty());
}

TEST_F(Subjects, AKnownPersonKeepsMatchingBoxesAndTakesMovedOnes) {
  frame.Person({100, 100, 300, 900}, {100, 100, 300, 500}, {150, 100, 250, 200});
  See();
  frame.Person({100, 100, 300, 860}, {}, {200, 100, 300, 200});  // The bodies overlap by 0.95.
  Body({100, 100, 300, 900});                                    // Too late: that one is taken.
  See();

  ASSERT_EQ(persons.size(), 2u);
  EXPECT_EQ(persons[0].matchedCount, 2);
  // The matching body keeps its old box, which ends at 0.9 and not at 0.86. The heads share only a
  // third of their joint area, so the new one replaces the old, and the half body that the second
  // frame lacks is cleared.
  EXPECT_THAT(persons[0].bodyBox->rect, IsRect({0.1f, 0.1f, 0.3f, 0.9f}));
  EXPECT_THAT(persons[0].faceBox->rect, IsRect({0.2f, 0.1f, 0.3f, 0.2f}));
  EXPECT_FALSE(persons[0].bodyAFBox);
  EXPECT_EQ(persons[1].matchedCount, 1);
}

TEST_F(Subjects, TheMostMatchingBoxesDecideWhoIsWho) {
  const QTambRect body{100, 100, 300, 900}, head{150, 100, 250, 200};
  frame.Person(body, {}, {}).Person(body, {}, head).Person(body, {}, head);
  See();
  // This person shares one box with the first in the history and two with each of the others. Two
  // beat one, and of the equal pair the earlier wins.
  frame.Person(body, {}, head);
  See();
  std::vector<int> counts;
  for (const auto& person : persons) counts.push_back(person.matchedCount);
  EXPECT_THAT(counts, ElementsAre(1, 2, 1));
}

TEST_F(Subjects, OnlyThoseSeenOftenEnoughStayAndOfObjectsTheSurest) {
  param.compositionMODParam.boxMatchParm.matchTh = {1, kGreater};
  param.compositionSODParam.boxMatchParm.matchTh = {1, kGreater};
  param.compositionSODParam.aiSceneParam.miss.outterConf = {0.8f, kLess};
  for (const int32_t fleeting : {500, 700}) {
    frame.Salient({100, 100, 200, 200}, 0.4f).Salient({200, 100, 300, 200}, 0.6f);
    frame.Salient({300, 100, 400, 200}, 0.9f).Salient({fleeting, 100, 900, 200}, 0.7f);
    See();
    Body({fleeting, 100, 900, 900});
    Body({100, 100, 300, 900});
    See();
  }
  // The body at 0.1 was seen twice, the fleeting ones once each. Among the objects, 0.9 fails the
  // limit of 0.8, 0.7 was seen once only, and 0.6 beats 0.4.
  _FilterHistoryByMatchCount(param, history);
  ASSERT_EQ(persons.size(), 1u);
  EXPECT_FLOAT_EQ(persons[0].bodyBox->rect.left, 0.1f);
  ASSERT_EQ(history.sodBoxInfoList.size(), 1u);
  EXPECT_FLOAT_EQ(history.sodBoxInfoList[0].outterBox.conf, 0.6f);
}

TEST_F(Subjects, AHalfBodyAloneGetsAVirtualBodySizedByTheAIGCParameters) {
  scoreParam.orphanHbVirtualPersonCoeff = 9;
  frame.Person({}, {400, 400, 600, 500}, {});
  Select();
  // Both sides grow 1.5 times about the centre (0.5, 0.45), from 0.2 by 0.1 to 0.3 by 0.15.
  EXPECT_THAT(persons.at(0).bodyBox->rect, IsRect({0.35f, 0.375f, 0.65f, 0.525f}));

  frame.NoSubjects().Person({}, {0, 800, 200, 1000}, {});
  Select();
  // The same growth would give -0.05 to 0.25 across and 0.75 to 1.05 down, so the box is cut at
  // the frame.
  EXPECT_THAT(persons.at(0).bodyBox->rect, IsRect({0, 0.75f, 0.25f, 1}));
}

TEST_F(Subjects, HeadsTakeDetectorFacesBeforeBodiesDo) {
  const QTambRect head{450, 200, 550, 300};
  Body({200, 100, 800, 900});
  frame.Person({200, 150, 800, 850}, {}, head);
  frame.Face(head, 100).Face({130, 400, 330, 600}, 200);  // The second is 0.65 on either body.
  Select();
  // The person with the head ranks first here. The other gets no face: the one inside its body is
  // taken, and 0.65 of the second is too little.
  EXPECT_FLOAT_EQ(persons.at(0).fdFace->conf, 0.1f);
  EXPECT_TRUE(persons.at(0).faceBox);
  EXPECT_FALSE(persons.at(1).fdFace);

  frame.Face(head, 300);  // Of two equal faces the head takes the later.
  Select();
  // The order has turned round: the face left over goes to the larger body, which now outranks the
  // person with the head.
  EXPECT_FLOAT_EQ(persons.at(0).fdFace->conf, 0.1f);
  EXPECT_FALSE(persons.at(0).faceBox);
  EXPECT_FLOAT_EQ(persons.at(1).fdFace->conf, 0.3f);
}

TEST_F(Subjects, ScoreFavoursLargeCentralPersonsWithFaces) {
  const QTambRect middle{400, 250, 600, 750}, part{450, 250, 550, 350};
  const float offCentre = 0.09f + 0.1f * (1 - 0.35f * std::sqrt(2.0f));
  const float atEdge = 0.09f + 0.1f * (1 - 0.4f * std::sqrt(2.0f));
  const struct {
    // Every body covers 0.2 * 0.5 = 0.1 of the frame, so the rows differ only in place and parts.
    // The fourth has its centre 0.35 from the middle and loses a factor of 0.6, and the fifth,
    // which also touches the right edge, loses it twice.
    QTambRect body, halfBody, head;
    float score;
  } cases[] = {{middle, {}, {}, 0.19f},
               {middle, part, {}, 0.19f * 1.5f},
               {middle, {}, part, 0.19f * 1.2f},
               {{50, 250, 250, 750}, {}, {}, offCentre * 0.6f},
               {{800, 250, 1000, 750}, {}, {}, atEdge * 0.6f * 0.6f}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& [body, halfBody, head, score] = cases[i];
    frame.NoSubjects().Person(body, halfBody, head);
    Select();
    EXPECT_THAT(persons.at(0).score, Near(score)) << "row " << i;
  }
}

TEST_F(Subjects, BystandersGoUnlessTallAndTouchingTheMainPerson) {
  Body({720, 300, 770, 800});  // 0.02 from the main person
  Body({200, 300, 260, 800});  // 0.04 from them
  Body({280, 500, 330, 800});  // touching, but under half as tall
  Body({300, 100, 700, 900});
  // The main person comes first although added last. The one at 720 stays, being 500 to 800 or
  // 0.625 as tall.
  EXPECT_THAT(Select(), ElementsAre(300, 720));
  scoreParam.contactProtectEnabled = false;
  EXPECT_THAT(Select(), ElementsAre(300));
}

TEST_F(Subjects, TheClusterGrowsFromNeighbourToNeighbour) {
  // Scored by size alone, with centres at 0.1, 0.9, 0.53, 0.38 and 0.2. The reach is 0.2.
  scoreParam.centerWeight = 0;
  scoreParam.scoreCenterDecay = 1;
  int32_t bottom = 750;
  // Each body is 20 shorter than the one before, so the first leads. From 0.1 the cluster reaches
  // 0.2, then 0.38, then 0.53, though 0.53 ranks before the links that lead to it. The gap of 0.37
  // to 0.9 is too wide.
  for (const int32_t left : {60, 860, 490, 340, 160}) {
    Body({left, 1000 - bottom, left + 80, bottom});
    bottom -= 10;
  }
  EXPECT_THAT(Select(), ElementsAre(60, 490, 340, 160));
  scoreParam.clusterMinPeople = 6;
  EXPECT_EQ(Select().size(), 5u);
}

TEST_F(Subjects, AnAudienceAlongTheBottomIsNoSubject) {
  Body({350, 700, 500, 1000});
  EXPECT_EQ(Select().size(), 1u);
  // The second body ends at 0.94, so a row along the bottom need not touch the edge. One person
  // there is kept, two are not, except in AIGC mode.
  Body({500, 700, 650, 940});
  EXPECT_THAT(Select(), IsEmpty());
  EXPECT_EQ(Select(PersonMode::kAIGC).size(), 2u);
}

TEST_F(Subjects, SenselessScoreParametersLeaveOnePersonOrNone) {
  scoreParam.personWeight = NAN;
  scoreParam.clusterMinPeople = 0;
  EXPECT_THAT(Select(), IsEmpty());
  for (const int32_t left : {100, 400, 700}) Body({left, 200, left + 100, 800});
  // No comparison with NaN holds, so the score cannot pick a leader among three equal bodies, and
  // the first added is the one left.
  EXPECT_THAT(Select(), ElementsAre(100));
}

}  // namespace
}  // namespace tamb::test
