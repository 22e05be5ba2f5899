/*
 * Checks how the composition part of the configuration is read from XML into its parameter
 * structures. Each test loads a small fragment and compares the resulting fields, above all the
 * defaults, which differ depending on whether an element is missing, present but bare, or has an
 * empty attribute. Relations are written "value@code", ranges "start:end", and the order of
 * conditions after loading need not be the order in the text.
 */
#include "matchers.h"
#include "support/config.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Matches wordings together with their duration, which is compared as "at least", and a type that
// is -1 unless given.
auto Text(const Texts& wordings, float seconds, int32_t type = -1) {
  return FieldsAre(wordings, IsRelation(seconds, kGreaterEqual), type);
}

TEST(CompositionReader, SomeDefaultsDependOnWhichElementsArePresent) {
  // With no composition part at all the structure keeps its own initial values. Once the part
  // exists, even empty, the reader's fallbacks take over: the relation turns from "at most" to "at
  // least" 15 and the zoom list is emptied.
  const _QCompositionParam_ missing = LoadConfig()->compositionParam;
  EXPECT_THAT(missing.personShowTimesTh, IsRelation(15, kLessEqual));
  EXPECT_THAT(missing.portraitZoomLevelsMm, ElementsAre(23, 35, 50, 85, 100));

  const _QCompositionParam_ empty = LoadComposition("");
  EXPECT_THAT(empty.personShowTimesTh, IsRelation(15, kGreaterEqual));
  EXPECT_THAT(empty.portraitZoomLevelsMm, IsEmpty());
  EXPECT_THAT(empty.targetZoomMmRange, ElementsAre(14, 230));
  // The mere presence of the element changes the upper end from 230 to 135, though it has no
  // attributes.
  EXPECT_THAT(LoadComposition("<PortraitZoomParam/>").targetZoomMmRange, ElementsAre(14, 135));
}

TEST(CompositionReader, ReadsThresholdsTrackingAndZoom) {
  // The tracking attributes carry the running numbers 1 to 15, so two that were swapped in the
  // reader would show up in the comparison.
  const _QCompositionParam_ param = LoadComposition(R"(
    <LostFaceTimeTh value="4@0"/><GuidingSuccessTimeTh value="6"/><showReachAnimationTh value="2"/>
    <PersonShowTimesTh value="20@2"/>
    <PortraitParam keep_nearest="1" flash_keep_nearest="2" night_keep_nearest="3"/>
    <HeadTrackParam head_match_dist_th="1" area_change_ratio_th="2" face_area_scale="3"
        pos_error_th_false_to_true="4" pos_error_th_true_to_false="5"
        pos_ok_false_to_true_count="6" pos_ok_true_to_false_count="7"
        area_error_th_false_to_true="8" area_error_th_true_to_false="9"
        area_ok_false_to_true_count="10" area_ok_true_to_false_count="11"
        pitch_error_th_false_to_true="12" pitch_error_th_true_to_false="13"
        pitch_ok_false_to_true_count="14" pitch_ok_true_to_false_count="15" pitch_div_by_zoom="1"/>
    <ZoomValidRange zoom_in_valid="" zoom_out_valid="1"/>
    <PortraitZoomParam base_focal_mm="24" zoom_levels_mm="24,48" movement_ratio_range=":2"
        target_zoom_mm_range="20:90"/>
    <AIGCParams><Greetings value="hi"/><ScoreParam person_weight="0.5"/></AIGCParams>)");
  // Code 0 after the @ stands for "greater". The next two values have no code and fall back to "at
  // least".
  EXPECT_THAT(param.lostFaceTimeTh, IsRelation(4, kGreater));
  EXPECT_THAT(param.guidingSuccessTimeTh, IsRelation(6, kGreaterEqual));
  EXPECT_THAT(param.showReachAnimationTh, IsRelation(2, kGreaterEqual));
  EXPECT_THAT(param.personShowTimesTh, IsRelation(20, kLess));
  EXPECT_THAT((Ints{param.keepNearest, param.flashKeepNearest, param.nightKeepNearest}),
              ElementsAre(1, 2, 3));
  // The three groups in the middle share one layout: the two error thresholds, then the two frame
  // counts, with "false to true" first.
  EXPECT_THAT(param.headTrackParam,
              FieldsAre(1, 2, 3, FieldsAre(4, 5, 6, 7), FieldsAre(8, 9, 10, 11),
                        FieldsAre(12, 13, 14, 15), true));
  // An empty attribute clears the range, while a lone "1" sets the start and keeps the default end
  // of 10.
  EXPECT_THAT(param.zoomInValidRange, IsEmpty());
  EXPECT_THAT(param.zoomOutValidRange, ElementsAre(1, 10));
  EXPECT_EQ(param.baseFocalMm, 24);
  EXPECT_THAT(param.portraitZoomLevelsMm, ElementsAre(24, 48));
  // Only the end is written in ":2", so the start stays at its default of 0.4.
  EXPECT_THAT(param.movementRatioRange, ElementsAre(0.4f, 2));
  EXPECT_THAT(param.targetZoomMmRange, ElementsAre(20, 90));
  EXPECT_EQ(param.aigcGreetings, "hi");
  EXPECT_EQ(param.aigcScoreParam.personWeight, 0.5f);
}

TEST(CompositionReader, ReadsAndSortsTheConditions) {
  const _QCompositionParam_ param = LoadComposition(R"(
    <CompositionCondition name="late" priority="2"/>
    <CompositionCondition priority="1" ability_id="a,b" ui_zoom="1" face_num="1:2" mod_num="">
      <BoxCondition name="bare" op_type="1"/>
      <BoxCondition roi_w="0.5" roi_h="0.6" zoom_delta="0.25" target_mm="50">
        <FaceCondition/><FilterCondition mod_laser="5"/>
      </BoxCondition>
    </CompositionCondition>)");
  // Stops the test here if the count is wrong, because the indexing below would reach outside the
  // vector.
  ASSERT_EQ(param.compositionConidtions.size(), 2u);
  const _QCompositionConidtion_& first = param.compositionConidtions[0];
  EXPECT_THAT(first.abilityIDs, ElementsAre("a", "b"));
  // A single number is the start of a range whose end stays at the default, here 200.
  EXPECT_THAT(first.uiZoom, ElementsAre(1, 200));
  EXPECT_THAT(first.faceNum, ElementsAre(1, 2));
  EXPECT_THAT(first.modNum, IsEmpty());

  // The box written second comes out first: the one with op_type 1 is placed after the box that
  // has none. The checked access throws if a box is missing.
  const _QCompositionBoxConidtion_& full = first.boxConditions.at(0);
  EXPECT_EQ(full.roiWidth, 0.5f);
  EXPECT_EQ(full.roiHeight, 0.6f);
  EXPECT_THAT(full.zoomDelta, IsRelation(0.25f, kLessEqual));
  EXPECT_EQ(full.targetMM, "50");
  // An empty FaceCondition element is not the same as none. With it the face limit is 0 and the
  // area range is 0 to 2; without it, as in the bare box below, the limit is 3 and the range is
  // empty.
  EXPECT_EQ(full.faceConidtion.maxFaceNum, 0);
  EXPECT_THAT(full.faceConidtion.faceDis, IsRelation(0, kGreaterEqual));
  EXPECT_THAT(full.faceConidtion.faceAreaTh, ElementsAre(0, 2));
  // The element is present, so the range that was not written is filled with 0 to 99999999 instead
  // of staying empty.
  EXPECT_THAT(full.filterConditions, FieldsAre(ElementsAre(5, 99999999), ElementsAre(0, 99999999)));

  const _QCompositionBoxConidtion_& bare = first.boxConditions.at(1);
  EXPECT_EQ(bare.faceConidtion.maxFaceNum, 3);
  EXPECT_THAT(bare.faceConidtion.faceAreaTh, IsEmpty());
  EXPECT_THAT(bare.filterConditions, FieldsAre(IsEmpty(), IsEmpty()));
}

TEST(CompositionReader, ReadsTheGuidanceTexts) {
  // Wordings and titles are split at '|', unlike the ability ids, which are split at commas.
  const _QCompositionParam_ param = LoadComposition(R"(<Thinking>
    <Person>
      <Condition threshold="0.5" value="a|b" title="c|d"/>
      <GuidingSuccess x_dis_th="0.05@2"/><HoldParam time="3" reach="e" notreach_time="4"/>
    </Person>
    <Finish value="f|g" time="5"/><Timeout value="6" use="1"/>
    <GuidingThinking><LostGreetings value="h" type="9"/><PitchUp value="i" type="7"/></GuidingThinking>
  </Thinking>)");
  const _QCompositionThinkingParam_& thinking = param.compositionThinkingParam;
  const _QCompTkParam_& person = thinking.personTkParam;
  // The threshold "0.5" is a range as well, and its missing end becomes 2.
  EXPECT_THAT(person.tkConditions, ElementsAre(FieldsAre(ElementsAre(0.5f, 2), Text({"a", "b"}, -1),
                                                         ElementsAre("c", "d"))));
  EXPECT_THAT(person.xDisTh, IsRelation(0.05f, kLess));
  // Only the x distance is written; y keeps its default of at most 0.03.
  EXPECT_THAT(person.yDisTh, IsRelation(0.03f, kLessEqual));
  EXPECT_THAT(person.holdTimeTh, IsRelation(3, kGreaterEqual));
  // Wording and time are read independently: this one has a text without a time, and the next a
  // time without a text.
  EXPECT_THAT(person.reach, Text({"e"}, -1));
  EXPECT_THAT(person.notreach, Text({}, 4));
  EXPECT_THAT(thinking.finish, Text({"f", "g"}, 5));
  EXPECT_THAT(thinking.timeoutTh, IsRelation(6, kGreaterEqual));
  EXPECT_EQ(thinking.useGlobalTimeout, 1);
  // No time is written, so the duration falls back to 2 seconds, while the type 9 is taken from
  // the element.
  EXPECT_THAT(thinking.guidingThinking.lostGreetings, Text({"h"}, 2, 9));
  EXPECT_EQ(thinking.guidingThinking.pitchUp.type, 7);
  // This element is absent and still carries its own kind.
  EXPECT_EQ(thinking.guidingThinking.posNotOK.type, 2);
}

TEST(CompositionReader, InstructionWithoutATypeKeepsItsOwnKind) {
  const _QCompositionParam_ param = LoadComposition(R"(<Thinking><GuidingThinking>
    <LostGreetings value="a"/><PitchUp value="b" type="7"/><PitchDown value="c"/>
    <MoveCloser value="d"/>
  </GuidingThinking></Thinking>)");
  const _QGuidingThinkingParam_& texts = param.compositionThinkingParam.guidingThinking;
  // Each kind is preset per member, so it holds for an element without a type, such as PitchDown,
  // and for an absent one, such as the 4 of moveFarther. A written type replaces it, as the 7
  // does.
  EXPECT_THAT((Ints{texts.lostGreetings.type, texts.pitchUp.type, texts.pitchDown.type,
                    texts.posNotOK.type, texts.moveCloser.type, texts.moveFarther.type}),
              ElementsAre(-1, 7, 1, 2, 3, 4));
}

}  // namespace
}  // namespace tamb::test
