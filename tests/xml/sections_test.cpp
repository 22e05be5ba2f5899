// The small sections of the configuration.
#include "matchers.h"
#include "support/config.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

TEST(StableConfig, EachCheckHasItsOwnSet) {
  const _QStableParam_ stable = LoadConfig(R"(
      <StableConfig op_type="2">
        <MVCondition mv="4 @ 0" count="12"/>
        <Recognizing stable_type="1" time_interval="0.5"/> <Recognizing stable_type="9"/>
        <KeepStable stable_type="2"/> <UnStable2Stable stable_type="4"/>
        <Stable2UnStable stable_type="5"/> <GuidingReset stable_type="6"/>
        <GuidingFinishReset stable_type="7"/> <ReRecommendStable time_interval="-1"/>
      </StableConfig>)")
                                    ->stableParam;
  EXPECT_THAT(stable.mvCondHead, FieldsAre("default", 2, 0));
  EXPECT_THAT(stable.mvCondList.at(0).mvThreshold, IsRelation(4, 0));
  EXPECT_THAT(stable.mvCondList.at(0).countThreshold, IsRelation(12, 4));
  EXPECT_EQ((Ints{stable.recognizingParam.stableType, stable.keepStableParam.stableType,
                  stable.unStable2StableParam.stableType, stable.stable2UnStableParam.stableType,
                  stable.guidingResetParam.stableType, stable.guidingFinishResetParam.stableType,
                  stable.reRecommendStableParam.stableType}),
            (Ints{1, 2, 4, 5, 6, 7, 3}));
  EXPECT_EQ(stable.recognizingParam.timeInterval, 0.5f);
  EXPECT_EQ(stable.keepStableParam.timeInterval, 0);
  EXPECT_EQ(stable.reRecommendStableParam.timeInterval, -1);
}

TEST(StableConfig, KeepTimesHaveDefaultsOnlyWithTheirElement) {
  const struct {
    std::string element;
    Floats expected;
  } cases[] = {{"", {-1, -1, -1, -1}},
               {"<StateKeepTime/>", {0.5f, -1, -1, 1}},
               {"<StateKeepTime unstable='2' recognizing='3' recommending='4' recommended='5'/>",
                {2, 3, 4, 5}}};
  for (const auto& c : cases) {
    const _QStableParam_ stable =
        LoadConfig("<StableConfig>" + c.element + "</StableConfig>")->stableParam;
    EXPECT_EQ((Floats{stable.unstableKeepTime, stable.recognizingKeepTime,
                      stable.recommendingKeepTime, stable.recommendedKeepTime}),
              c.expected)
        << c.element;
  }
}

TEST(CacheConfig, EmptySectionDiffersFromAMissingOne) {
  EXPECT_THAT(LoadConfig()->cacheParam, FieldsAre(128, false, "5", 1, 10));
  EXPECT_THAT(LoadConfig("<CacheConfig/>")->cacheParam, FieldsAre(256, false, "3", 1, 10));
  const auto config = LoadConfig(R"(<CacheConfig max_size="30" first_card_use="true"
      first_card_cs="7" composition_num="2" userdata_max_num="4"/>)");
  EXPECT_THAT(config->cacheParam, FieldsAre(30, true, "7", 2, 4));
}

TEST(FocalLengthConfig, ListsMayDifferInLength) {
  const auto config = LoadConfig("<FocalLengthConfig focal_length='14,23,70' zoom_ratio='0.6,1'/>");
  EXPECT_THAT(config->focalLengthConfig, FieldsAre(Floats{14, 23, 70}, Floats{0.6f, 1}));
}

TEST(PostProcessConfig, ReadsWordListsAndFallbackCards) {
  LogCapture log;
  const auto config = LoadConfig(R"(
      <AbilityCSPostProcessParam>
        <UseBlackWhite value="1"/>
        <BlackWhiteParam><Black value="lost"/></BlackWhiteParam>
        <BlackWhiteParam key_id="k">
          <Black value="a@b|c"/> <White value="@a@@b@|@"/> <Black value="x|"/>
        </BlackWhiteParam>
        <CSAppendParam use="2" nums="1,2" num_weights="0.75,0.25" color_style="3,4" ability="m,n"
                       weights="5,6"/>
      </AbilityCSPostProcessParam>)");
  const _QAbilityCSPostProcessParam_& param = config->abilityCSPostProcessParam;
  EXPECT_EQ(param.useBlackWhite, 1);
  EXPECT_THAT(param.blackWhiteParamList,
              ElementsAre(FieldsAre(TextLists{{"a", "b"}, {"c"}, {"x"}},
                                    TextLists{{"", "a", "", "b"}, {""}}, "k")));
  EXPECT_THAT(log.Take(), HasSubstr("BlackWhiteParam key id empty!"));
  EXPECT_THAT(param.csAppendParam, FieldsAre(Ints{1, 2}, Floats{0.75f, 0.25f}, Texts{"3", "4"},
                                             Texts{"m", "n"}, Floats{5, 6}, 2));
}

TEST(EchoConfig, ReadsEveryParameter) {
  const auto config = LoadConfig(R"(
      <Echo run="true">
        <Weight w_g="1" w_ai="2" w_pref="3" w_cross="4"/>
        <Threshold t_promote="5" t_demote="6" t_base="7"/>
        <Prune soft_score_ratio="8" hard_min="9" hard_max="10" ai_explore_extra="11"/>
        <PositiveCount threshold="12"/> <Exclude name="Vivid"/>
      </Echo>)");
  EXPECT_THAT(config->echoParam, FieldsAre(true, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "Vivid"));
}

TEST(EmbeddingTags, LabelsStandInTheTagOrInGroups) {
  const auto config = LoadConfig(R"(
      <embedding>
        <SubjectTag conf_th="0.5" max_num="2">
          <Pets><Value id="1" name="ignored"/></Pets>
          <Value id="3" name="cat"/> <Value id="4" name="cat"/> <Value/>
        </SubjectTag>
        <ColorTag><Warm><Value id="7" name="red"/></Warm> <Cold/></ColorTag>
        <BackgroundTag max_num="3"/> <LightShadowTag max_num="4"/> <AtmosphereTag max_num="5"/>
      </embedding>)");
  const auto labels = ElementsAre(FieldsAre(3, "cat"), FieldsAre(4, "cat"), FieldsAre(-1, ""));
  EXPECT_THAT(config->subjectTag,
              FieldsAre("SubjectTag", 0.5f, 2, ElementsAre(FieldsAre("SubjectTag", labels)),
                        ElementsAre(Pair("", -1), Pair("cat", 4))));
  EXPECT_EQ(NamesOf(config->colorTag.groups), (Texts{"Warm", "Cold"}));
  EXPECT_THAT(config->colorTag.labelIdMap, ElementsAre(Pair("red", 7)));
  EXPECT_THAT(config->lineTag, FieldsAre("LineTag", 0.4f, 1, IsEmpty(), IsEmpty()));
  EXPECT_EQ((Ints{config->backgroundTag.maxNum, config->lightShadowTag.maxNum,
                  config->atmosphereTag.maxNum}),
            (Ints{3, 4, 5}));
}

TEST(PromptPresets, BadNumbersAreSkippedAndLaterPresetsWin) {
  LogCapture log;
  const auto config = LoadConfig(R"(
      <KPXConfig>
        <KPXPrompt value="ask"/> <KPXFallBackOut value="answer"/>
        <presets>
          <preset name="p">9</preset> <preset name="p">1.5, 2,abc,,3x,1e99,</preset>
          <preset>1</preset> <preset name="p"/>
        </presets>
      </KPXConfig>)");
  EXPECT_EQ(config->thinkingParam.kpxPrompt, "ask");
  EXPECT_EQ(config->thinkingParam.kpxFallBackOut, "answer");
  EXPECT_THAT(config->thinkingParam.kpxPresets, ElementsAre(Pair("p", Floats{1.5f, 2, 3})));
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("name=p parse float failed: abc"),
                                HasSubstr("name=p parse float failed: 1e99")));
}

}  // namespace
}  // namespace tamb::test
