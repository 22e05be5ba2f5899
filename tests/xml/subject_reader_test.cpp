#include "matchers.h"
#include "support/config.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

_QCompositionMODParam_ LoadPersons(const std::string& children) {
  return LoadComposition("<MODParam>" + children + "</MODParam>").compositionMODParam;
}

_QCompositionSODParam_ LoadObjects(const std::string& children) {
  return LoadComposition("<SODParam>" + children + "</SODParam>").compositionSODParam;
}

auto Ends(float low, float high) { return ElementsAre(low, high); }

TEST(SubjectReader, ReadsEveryPersonParameter) {
  const auto param = LoadComposition(R"(
    <MODParam max_num='4' max_crop_num='5' max_crop_pad_area_ratio='6'>
      <MultiPersonParam expand_scale='1' anchor_x='2' anchor_y='3' halfbody_expand_scale='4'
          halfbody_anchor_x='5' halfbody_anchor_y='6' halfbody_area_sim_thresh='7' max_count='8'
          pitch_recommend='9' pitch_range='-10:11' fullbody_name='full' halfbody_name='half'/>
      <MaxBox order='body,face'/> <MinBox order='face,bodyAF,body'/>
      <AreaScale l_min='1' r_min='2' t_min='3' b_min='4@0' area_th='5' area_scale='6'/>
      <EdgeCond ln='1' rf='2' lf='3' rn='4' tn='5' bf='6' tf='7' bn='8'/>
      <AreaCal order='face' scale='1,2'/> <AreaCond type='min' ratio='3'/>
      <Protect order='body' body_w_th='1' body_h_th='2' bodyAF_w_th='3' bodyAF_h_th='4'
          face_w_th='5' face_h_th='6'/>
      <Center h_ratio='1' h_offset='2' w_ratio='3' w_offset='4'/>
      <BoxMatchParam frame_count='2' iou_th='3' match_th='4@0'/>
      <SelfAreaRange face='1:2' bodyAF='3:4' body='5:6'/>
      <FallbackParam fallback_expand_ratio='1' fallback_anchor_x='2' fallback_anchor_y='3'
          fallback_name='lying'/>
    </MODParam>)")
                         .compositionMODParam;
  EXPECT_THAT(std::tie(param.maxNum, param.maxCropNum, param.maxCropPadAreaRatio),
              FieldsAre(4, 5, 6));
  EXPECT_THAT(
      param.multiPersonParam,
      FieldsAre(FieldsAre(1, 2, 3, "full"), FieldsAre(4, 5, 6, "half"), 7, 8, 9, Ends(-10, 11)));
  EXPECT_THAT(param.maxBoxOrders, ElementsAre("body", "face"));
  EXPECT_THAT(param.minBoxOrders, ElementsAre("face", "bodyAF", "body"));
  EXPECT_THAT(param.areaScale, FieldsAre(IsRelation(1, 2), IsRelation(2, 2), IsRelation(3, 2),
                                         IsRelation(4, 0), 5, 6));
  EXPECT_THAT(param.edgeCond,
              FieldsAre(IsRelation(1, 2), IsRelation(2, 2), IsRelation(3, 0), IsRelation(4, 0),
                        IsRelation(5, 2), IsRelation(6, 2), IsRelation(7, 0), IsRelation(8, 0)));
  EXPECT_THAT(param.areaCal, FieldsAre(ElementsAre("face"), ElementsAre(1, 2)));
  EXPECT_THAT(param.areaCond, FieldsAre("min", IsRelation(3, 1)));
  EXPECT_THAT(param.modProtect,
              FieldsAre(ElementsAre("body"), IsRelation(1, 3), IsRelation(2, 3), IsRelation(3, 3),
                        IsRelation(4, 3), IsRelation(5, 3), IsRelation(6, 3)));
  EXPECT_THAT(param.modCenter, FieldsAre(IsRelation(1, 2), 2, IsRelation(3, 2), 4));
  EXPECT_THAT(param.boxMatchParm, FieldsAre(IsRelation(2, 1), IsRelation(3, 1), IsRelation(4, 0)));
  EXPECT_THAT(param.selfAreaRange, FieldsAre(Ends(1, 2), Ends(3, 4), Ends(5, 6)));
  EXPECT_THAT(param.fallbackParam, FieldsAre(1, 2, 3, "lying"));
}

TEST(SubjectReader, ReadsEveryScoreParameterIntoItsOwnCopy) {
  const auto param = LoadComposition(R"(
    <MODParam><ScoreParam center_weight='50'/></MODParam>
    <AIGCParams>
      <ScoreParam person_weight='1' center_weight='2' score_face_bonus='3'
          score_face_extra_bonus='4' score_edge_penalty='5' score_edge_margin='6'
          score_center_decay='7' score_center_core_width='8' score_diff_thresh='9'
          contact_protect_enabled='false' contact_height_diff_ratio='10'
          contact_edge_dist_ratio='11' cluster_min_people='12' cluster_dist_multiplier_k='13'
          multi_invalid_top_margin='14' multi_invalid_bottom_margin='15'
          fallback_person_hw_ratio='16' fallback_person_w_img_w_ratio='17'
          fallback_head_area_max='18' body_head_ratio_thresh='19' body_bottom_margin_thresh='20'
          lying_body_head_ratio_thresh='21' lying_body_wh_ratio_thresh='22'
          orphan_hb_virtual_person_coeff='23' face_as_head_enabled='0' face_as_head_area_coeff='24'
          head_area_portrait='25:26' head_area_landscape='27' body_head_ratio_min='28'/>
    </AIGCParams>)");
  const _QCompositionScoreParam_& s = param.aigcScoreParam;
  float expected = 0;
  for (const float value : {s.personWeight,
                            s.centerWeight,
                            s.scoreFaceBonus,
                            s.scoreFaceExtraBonus,
                            s.scoreEdgePenalty,
                            s.scoreEdgeMargin,
                            s.scoreCenterDecay,
                            s.scoreCenterCoreWidth,
                            s.scoreDiffThresh,
                            s.contactHeightDiffRatio,
                            s.contactEdgeDistRatio,
                            static_cast<float>(s.clusterMinPeople),
                            s.clusterDistMultiplierK,
                            s.multiInvalidTopMargin,
                            s.multiInvalidBottomMargin,
                            s.fallbackPersonHWRatio,
                            s.fallbackPersonWImgWRatio,
                            s.fallbackHeadAreaMax,
                            s.bodyHeadRatioThresh,
                            s.bodyBottomMarginThresh,
                            s.lyingBodyHeadRatioThresh,
                            s.lyingBodyWHRatioThresh,
                            s.orphanHbVirtualPersonCoeff,
                            s.faceAsHeadAreaCoeff,
                            s.headAreaPortrait[0],
                            s.headAreaPortrait[1],
                            s.headAreaLandscape[0],
                            s.bodyHeadRatioMin})
    EXPECT_EQ(value, ++expected);
  EXPECT_FALSE(s.contactProtectEnabled || s.faceAsHeadEnabled);
  EXPECT_EQ(s.headAreaLandscape[1], 0.2f);
  EXPECT_EQ(param.compositionMODParam.scoreParam.centerWeight, 50);
  EXPECT_EQ(param.compositionMODParam.scoreParam.personWeight, 0.9f);
}

TEST(SubjectReader, ReadsCropStrategiesInDocumentOrder) {
  const auto param = LoadPersons(R"(
    <CropStrategiesV>
      <CropStrategy name='b' priority='9' head_area_min='1' head_area_max='2' h_ratio='3'
          w_ratio='4' anchor_y='5' anchor_x='6' anchor_y_shift_squat='7' pitch_recommend='8'
          pitch_range='-9' enable_yaw='false' enable_lean='true' protect_boxes='face,body'>
        <YawCompensation yaw_min='1' yaw_max='2' anchor_x='3'/> <YawCompensation/>
        <BodyLeanCompensation body_left_range='1:2' body_right_range='3:4' head_left_range='5:6'
            head_right_range='7:8' anchor_x_left='9' anchor_x_right='10'/>
        <BodyPosCompensation rel_x_left_range='1:2' rel_x_right_range='3:4' anchor_x_left='5'
            anchor_x_right='6'/>
      </CropStrategy>
      <CropStrategy name='a' enable_pos='true'><BodyPosCompensation/></CropStrategy>
    </CropStrategiesV>)");
  EXPECT_THAT(param.cropStrategiesH, IsEmpty());
  ASSERT_EQ(param.cropStrategiesV.size(), 2u);

  const _QCropStrategy_& b = param.cropStrategiesV[0];
  EXPECT_THAT(std::tie(b.name, b.priority, b.headAreaMin, b.headAreaMax, b.hRatio, b.wRatio,
                       b.anchorY, b.anchorX, b.anchorYShiftSquat, b.pitchRecommend, b.pitchRange),
              FieldsAre("b", 9, 1, 2, 3, 4, 5, 6, 7, 8, Ends(-9, 20)));
  EXPECT_TRUE(!b.enableYaw && b.enableLean && !b.enablePos);
  EXPECT_THAT(b.protectBoxes, ElementsAre("face", "body"));
  EXPECT_THAT(b.yawCompensation, ElementsAre(FieldsAre(1, 2, 3), FieldsAre(-180, 180, 0.5f)));
  EXPECT_THAT(b.lean, FieldsAre(Ends(1, 2), Ends(3, 4), Ends(5, 6), Ends(7, 8), 9, 10));
  EXPECT_THAT(b.pos, FieldsAre(Ends(1, 2), Ends(3, 4), 5, 6));

  const _QCropStrategy_& a = param.cropStrategiesV[1];
  EXPECT_TRUE(a.enableYaw && !a.enableLean && a.enablePos);
  EXPECT_THAT(a.lean, FieldsAre(IsEmpty(), IsEmpty(), IsEmpty(), IsEmpty(), 0.45f, 0.55f));
  EXPECT_THAT(a.pos, FieldsAre(Ends(0, 1), Ends(0, 1), 0.38f, 0.62f));
}

TEST(SubjectReader, LaterLabelsAndScenesReplaceEarlierOnes) {
  const auto conf = LoadPersons(R"(
    <CompositionFactorConf task_names=''>
      <TaskNames value='place,light'/> <AIGCEntryClsConf value='0.5,2'/>
      <Labels>
        <Label task='place' value='a,b'/> <Label value='c'/> <Label task='place' value='d'/>
      </Labels>
      <SceneLevelPriority>
        <Scene name='d'><V old='1'/></Scene> <Scene><H x='1'/></Scene>
        <Scene name='d'><H full='-1' half='high' close='2nd'/></Scene>
      </SceneLevelPriority>
    </CompositionFactorConf>)")
                        .compositionFactorConf;
  EXPECT_THAT(conf.taskNames, ElementsAre("place", "light"));
  EXPECT_THAT(conf.aigcEntryClsConf, ElementsAre(0.5f, 2));
  EXPECT_THAT(conf.taskLabels, ElementsAre(Pair("place", ElementsAre("d"))));
  const auto horizontal = ElementsAre(Pair("close", 2), Pair("full", -1), Pair("half", 0));
  EXPECT_THAT(conf.sceneLevelPriority, ElementsAre(Pair("d", FieldsAre(horizontal, IsEmpty()))));

  EXPECT_THAT(LoadPersons("<CompositionFactorConf task_names='own'><TaskNames value='child'/>"
                          "</CompositionFactorConf>")
                  .compositionFactorConf.taskNames,
              ElementsAre("own"));
}

TEST(SubjectReader, ReadsEverySaliencyAndAIParameter) {
  const auto param = LoadComposition(R"(
    <SODParam protect_type='2'>
      <BoxMatchParam match_th='3'/>
      <AiScene ai_cls='3,7,12' ai_conf='0.5'>
        <Miss inner_conf='1' outter_conf='2@0' h_ratio='3:4' w_ratio='5:6'/>
      </AiScene>
      <SelfAreaRange inner='1:2' outter='3:4'/>
      <SaliencyParam min_area='1' max_area='2' expand_scale='3' anchor_x='4' anchor_y='5'
          dynamic_ratio='false' invert_dev_k_thresh='6' pad_thresh='7' center_x_range='8:9'
          center_y_range='' name='thing'/>
    </SODParam>
    <AIParam scene_time='2' cs_time='3' comp_time='4@0' lsame='5' rsame='6' tsame='7' bsame='8'/>
    <ExtraCompostionRecommend ability='1' abilitys='a,b' color_style='2'/>
    <UnGuidingParam target_x='1' target_y='2' x_th='3' y_th='4' op_type='5'/>)");
  const _QCompositionSODParam_& sod = param.compositionSODParam;
  EXPECT_EQ(sod.protectType, 2);
  EXPECT_THAT(sod.boxMatchParm, FieldsAre(IsRelation(1, 1), IsRelation(0.9f, 1), IsRelation(3, 1)));
  EXPECT_THAT(sod.aiSceneParam,
              FieldsAre(ElementsAre(3, 7, 12), ElementsAre(0.5f),
                        FieldsAre(IsRelation(0, 0), IsRelation(0, 0), IsEmpty(), IsEmpty()),
                        FieldsAre(IsRelation(1, 1), IsRelation(2, 0), Ends(3, 4), Ends(5, 6))));
  EXPECT_THAT(sod.selfAreaRange, FieldsAre(Ends(1, 2), Ends(3, 4)));
  EXPECT_THAT(sod.saliencyParam,
              FieldsAre(1, 2, FieldsAre(3, 4, 5, "thing"), false, 6, 7, Ends(8, 9), IsEmpty()));
  EXPECT_THAT(param.compositionAIParam,
              FieldsAre(IsRelation(2, 1), IsRelation(3, 1), IsRelation(4, 0), IsRelation(5, 3),
                        IsRelation(6, 3), IsRelation(7, 3), IsRelation(8, 3)));
  EXPECT_THAT(param.extraCompRecommendParam, FieldsAre(1, ElementsAre("a", "b"), 2));
  EXPECT_THAT(param.unGuidingParam, FieldsAre(1, 2, IsRelation(3, 2), IsRelation(4, 2), 5));
}

TEST(SubjectReader, AMissingElementAndAnEmptyOneHaveDifferentDefaults) {
  EXPECT_THAT(LoadComposition("").compositionMODParam.selfAreaRange.faceRange, IsEmpty());
  EXPECT_THAT(LoadPersons("").selfAreaRange.faceRange, Ends(0, 2));
  EXPECT_THAT(LoadPersons("<SelfAreaRange/>").selfAreaRange.faceRange, Ends(0, 1.1f));
  EXPECT_EQ(LoadPersons("").modCenter.wOffset, 0);
  EXPECT_EQ(LoadPersons("<Center/>").modCenter.wOffset, 0.1f);

  EXPECT_THAT(LoadComposition("").compositionSODParam.selfAreaRange.outterRange, IsEmpty());
  EXPECT_THAT(LoadObjects("").selfAreaRange.outterRange, Ends(0, 2));
  EXPECT_THAT(LoadObjects("<SelfAreaRange/>").selfAreaRange.outterRange, Ends(0, 1.1f));
  EXPECT_THAT(LoadObjects("<AiScene><Hit/></AiScene>").aiSceneParam.hit,
              FieldsAre(IsRelation(0, 1), IsRelation(0, 1), Ends(0, 2), Ends(0, 2)));
}

TEST(SubjectReader, LogsWhichReaderMissedWhichElement) {
  LogCapture log;
  LoadPersons("");
  const std::string text = log.Take();
  for (const char* line : {"_ParseCompositionMODAreaScale has no key of AreaScale!",
                           "_ParserMODSelfAreaRange has no key of SelfAreaRange!",
                           "_ParseCropStrategies has no key of CropStrategiesH!",
                           "_ParseCompositionSODParam has no key of SODParam!", "No key of MaxBox",
                           "No suck node of BoxMatchParam!"})
    EXPECT_THAT(text, HasSubstr(line));
}

}  // namespace
}  // namespace tamb::test
