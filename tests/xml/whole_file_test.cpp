// One configuration that uses every section, in another order than they are read in.
#include "matchers.h"
#include "support/config.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

// Several element names mean different things in different sections: Thinking, Ability,
// Condition, FaceCondition, Recognizing, Immediate, Template.
constexpr char kEverySection[] = R"(
  <KPXConfig>
    <KPXPrompt value="Grade it."/> <presets><preset name="warm">1,0.5</preset></presets>
  </KPXConfig>
  <Echo run="1"><Prune hard_max="3"/></Echo>
  <embedding><SubjectTag><Value id="4" name="猫"/></SubjectTag></embedding>
  <AbilityCSPostProcessParam>
    <BlackWhiteParam key_id="night"><Black value="sun@sky"/></BlackWhiteParam>
    <CSAppendParam use="1" color_style="5"/>
  </AbilityCSPostProcessParam>
  <FocalLengthConfig focal_length="23,70" zoom_ratio="1,3"/>
  <StableConfig>
    <MVCondition mv="4@2" count="12@1"/> <StateKeepTime recognizing="2"/>
    <Recognizing stable_type="2"><SmoothCondition w_size="6"/></Recognizing>
  </StableConfig>
  <CloudAlgConfig wait_time="800"/>
  <CacheConfig max_size="60"/>
  <CompositionConfig>
    <LostFaceTimeTh value="7"/>
    <CompositionCondition>
      <BoxCondition score_th="0.5@1" area_range="0.25:1" area_tolerance="-0.5:0.5" type="1"
                    target_ui_zoom="2" score_type="3" cid="4">
        <IndexConfig base_index="1" start_index="2" end_index="3"/>
        <FaceCondition face_protect="1" max_face_num="2" match_algo="1" face_dis="0.25"
                       face_area="0.5" iou_th="0.75" area_dis="0.125"/>
      </BoxCondition>
    </CompositionCondition>
    <Thinking><NonPerson><DefaultClassicTitle value="Thirds|Centre"/></NonPerson></Thinking>
    <MODParam><CropStrategiesH><CropStrategy name="Half body"/></CropStrategiesH></MODParam>
    <SODParam><SaliencyParam min_area="0.125"/></SODParam>
  </CompositionConfig>
  <Thinking>
    <VLMPrompt value="Describe &lt;this&gt;."/> <Recognizing value="Looking…"/>
    <Immediate><Ability key_id="night" name="Night"/></Immediate>
    <Recommend><Template value="Try it."/></Recommend>
    <CommonInfo><Immediate connector="and"/></CommonInfo>
    <DynamicPrompt use="0">
      <Template value="It is {season}."/> <Season><Condition value="spring" range="3:6"/></Season>
      <DayTime/> <AiSceneTag/> <ReplacePair/> <ReplacePair1/> <Ability2Prompt/>
      <ColorStyle2Prompt/> <Paradigms/> <InfoRatios/> <CompositionPrefixMap/>
    </DynamicPrompt>
    <SceneDescribe default="A fine view"/>
    <CardDescribe><Ability name="After dark"/></CardDescribe>
    <AnswerSizeInfo><First/><Second/><Third range="3:9"/><Fourth/></AnswerSizeInfo>
  </Thinking>
  <SpotLightConfig><SpotLight key_id="9"/></SpotLightConfig>
  <ColorStyleConfig><ColorStyle key_id="5"/></ColorStyleConfig>
  <AbilityConfig>
    <GroupCount><Group id="1" count="2"/></GroupCount>
    <Ability key_id="night"><Condition><FaceCondition num="1@2"/></Condition></Ability>
  </AbilityConfig>)";

// Any captured output at all fails this test, so elements that stand empty, such as <DayTime/> and
// <InfoRatios/>, must be accepted silently as well.
TEST(WholeFile, LoadsWithoutAWarning) {
  // Has to exist before the load, or messages written during it would be missed.
  LogCapture warnings(2);
  LoadConfig(kEverySection);
  EXPECT_EQ(warnings.Take(), "");
}

TEST(WholeFile, FillsTheItemsAndTheSmallSections) {
  // Kept in a local variable because the references below point into it.
  const auto config = LoadConfig(kEverySection);
  // The list holds pointers, hence the dereference. Using at() makes an empty list throw, which
  // ends the test as a failure and avoids a read past the end.
  const _QBaseInfo_& mode = *config->abilityRecommednParam.infoList.at(0);
  EXPECT_EQ(mode.keyID, "night");
  // A number may carry its comparison after an '@': "1@2" is read as the value 1 with kLess.
  EXPECT_THAT(mode.conditions.at(0).faceCondList.at(0).num, IsRelation(1, kLess));
  EXPECT_THAT(config->groupCountList, ElementsAre(FieldsAre(1, 2)));
  // Key ids remain text even when they look like numbers, so "5" is compared as a string here and
  // "9" in the next line.
  EXPECT_EQ(config->colorStyleRecommendParam.infoList.at(0)->keyID, "5");
  EXPECT_EQ(config->spotLightRecommendParam.infoList.at(0)->keyID, "9");

  const _QStableParam_& stable = config->stableParam;
  // mv="4@2" uses the same notation as the face count above and gives 4 with kLess.
  EXPECT_THAT(stable.mvCondList.at(0).mvThreshold, IsRelation(4, kLess));
  // This <Recognizing> belongs to <StableConfig> and holds smoothing settings; the one under
  // <Thinking> holds a text to show.
  EXPECT_EQ(stable.recognizingParam.smoothInfoList.at(0).windowSize.value, 6);
  EXPECT_EQ(stable.recognizingKeepTime, 2);

  const _QAbilityCSPostProcessParam_& postProcess = config->abilityCSPostProcessParam;
  // In a <Black> value the '@' separates words and does not pick a comparison, so "sun@sky"
  // becomes one phrase of two words.
  EXPECT_EQ(postProcess.blackWhiteParamList.at(0).blackWordLists, (TextLists{{"sun", "sky"}}));
  EXPECT_EQ(postProcess.csAppendParam.noResultCSList, Texts{"5"});

  // 60 and, in the next line, 800 differ from the values 128 and 2000 that a configuration without
  // these sections reports, so a section that was not read cannot pass unnoticed.
  EXPECT_EQ(config->cacheParam.maxSize, 60);
  EXPECT_EQ(config->cloudAlgWaitTime, 800);
  EXPECT_THAT(config->focalLengthConfig, FieldsAre(Floats{23, 70}, Floats{1, 3}));
  // The map leads from the name to the id, the reverse of the order in which the attributes are
  // written.
  EXPECT_THAT(config->subjectTag.labelIdMap, ElementsAre(Pair("猫", 4)));
  EXPECT_TRUE(config->echoParam.bRunEcho);
  // hard_max stands on the nested <Prune>, while the run flag stands on <Echo> itself.
  EXPECT_EQ(config->echoParam.hard_max, 3);
}

TEST(WholeFile, FillsTheComposition) {
  // A copy, so the references box and face below stay valid although the loaded configuration is
  // already gone.
  const _QCompositionParam_ param = LoadConfig(kEverySection)->compositionParam;
  // A threshold written without an '@' takes the default comparison of its setting. For this one,
  // "7" means kGreaterEqual.
  EXPECT_THAT(param.lostFaceTimeTh, IsRelation(7, kGreaterEqual));
  // Read from the <Thinking> inside <CompositionConfig>, which must not be mixed up with the
  // section of that name at the top level.
  EXPECT_EQ(param.compositionThinkingParam.nonPersonTkParam.defaultClassicTitle,
            (Texts{"Thirds", "Centre"}));
  EXPECT_EQ(NamesOf(param.compositionMODParam.cropStrategiesH), Texts{"Half body"});
  // 0.125, like the other fractions used here, has an exact binary form, so comparing for equality
  // is reliable.
  EXPECT_EQ(param.compositionSODParam.saliencyParam.minArea, 0.125f);

  const _QCompositionBoxConidtion_& box = param.compositionConidtions.at(0).boxConditions.at(0);
  // "0.5@1" names its comparison explicitly, and the 1 stands for kGreaterEqual.
  EXPECT_THAT(box.scoreTh, IsRelation(0.5f, kGreaterEqual));
  EXPECT_EQ(box.areaRange, (Floats{0.25f, 1}));
  // The lower bound of a range may be negative: "-0.5:0.5" is split at the colon and the minus
  // sign is kept.
  EXPECT_EQ(box.areaToleranceRange, (Floats{-0.5f, 0.5f}));
  EXPECT_EQ(box.targetUiZoom, 2);
  EXPECT_EQ((Ints{box.compositionType, box.scoreType, box.conditionID}), (Ints{1, 3, 4}));
  EXPECT_THAT(box.indexConfig, FieldsAre(1, 2, 3));

  const _QCompositionFaceCondition_& face = box.faceConidtion;
  EXPECT_TRUE(face.faceProtect);
  EXPECT_EQ((Ints{face.maxFaceNum, face.matchAlgo}), (Ints{2, 1}));
  EXPECT_THAT(face.faceDis, IsRelation(0.25f, kGreaterEqual));
  // A single number sets the lower bound only. The upper bound of the face area is then 2, not the
  // 1e8 that an answer size range gets.
  EXPECT_EQ(face.faceAreaTh, (Floats{0.5f, 2}));
  EXPECT_THAT(face.faceIOUTh, IsRelation(0.75f, kGreaterEqual));
  // The default comparison differs between attributes: the area distance has to stay at or below
  // its limit, while the distance and overlap above have to reach theirs.
  EXPECT_THAT(face.faceAreaDisTh, IsRelation(0.125f, kLessEqual));
}

// <Thinking> and <KPXConfig> both write into this one record, so reading either section must not
// reset what the other has stored.
TEST(WholeFile, FillsTheThinkingRecordFromTwoSections) {
  const _QThinkingParam_ param = LoadConfig(kEverySection)->thinkingParam;
  // The text holds &lt; and &gt; in the XML, and the loader hands them over as plain characters.
  EXPECT_EQ(param.vlmPrompt, "Describe <this>.");
  EXPECT_EQ(param.recognizing, Texts{"Looking…"});
  // "Night" comes from <Immediate> and "After dark" from <CardDescribe>, although both entries are
  // <Ability> elements.
  EXPECT_EQ(NamesOf(param.immediate.abilityList), Texts{"Night"});
  EXPECT_EQ(NamesOf(param.cardDescribe.abilityList), Texts{"After dark"});
  EXPECT_EQ(param.recommend.templateData, "Try it.");
  // From the <Immediate> inside <CommonInfo>, which holds markers and not card texts.
  EXPECT_EQ(param.commonInfo.immediateConnector, "and");
  // Loading leaves the {season} placeholder as it is and fills nothing in.
  EXPECT_EQ(param.dynamicPromptParam.promptTemplate, "It is {season}.");
  // The condition has no priority, so the last field is 0.
  EXPECT_THAT(param.dynamicPromptParam.season.rangeNames,
              ElementsAre(FieldsAre(Floats{3, 6}, "spring", 0)));
  EXPECT_EQ(param.sceneDescribeTag.nameDefault, "A fine view");
  EXPECT_EQ(param.answerSizeInfo.third, (Floats{3, 9}));
  EXPECT_EQ(param.kpxPrompt, "Grade it.");
  // The name attribute becomes the key, and the numbers are taken from the text inside the
  // element, split at the comma.
  EXPECT_THAT(param.kpxPresets, ElementsAre(Pair("warm", Floats{1, 0.5f})));
}

}  // namespace
}  // namespace tamb::test
