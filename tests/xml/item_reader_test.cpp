#include "matchers.h"
#include "support/config.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

std::vector<ItemPtr> LoadAbilities(const std::string& items) {
  return LoadConfig("<AbilityConfig>" + items + "</AbilityConfig>")->abilityRecommednParam.infoList;
}

std::vector<_QCondition_> LoadGroups(const std::string& groups) {
  return LoadAbilities("<Ability>" + groups + "</Ability>").at(0)->conditions;
}

_QCondition_ LoadGroup(const std::string& conditions) {
  return LoadGroups("<Condition>" + conditions + "</Condition>").at(0);
}

TEST(Items, ReadsEveryAttribute) {
  const ItemPtr item = LoadAbilities(R"(
      <Ability key_id="k" out_id="o" name="n" priority="4" t_interval="1.5@1" unsupportCS="a, b"
               supportAbility="c@6" effective="true" use="3" target_ui_zoom="1,2.5" add_beilv="5"
               target_mm="23, 50" bokeh_degree="f2" flash_state="on" spotlight="s" cs_style="cs"
               mode="m" support_teleconverter="1" group="6">
        <SelfSmooth><SmoothCondition w_type="1" w_size="2.5@2" s_type="3" s_th="0.5@1"/></SelfSmooth>
      </Ability>)")
                           .at(0);
  EXPECT_EQ((Texts{item->keyID, item->outID, item->name}), (Texts{"k", "o", "n"}));
  EXPECT_EQ((Ints{item->priority, item->use, item->addBeilv, item->group}), (Ints{4, 3, 5, 6}));
  EXPECT_THAT(item->timeInterval, IsRelation(1.5f, 1));
  EXPECT_THAT(item->unSupportCS, IsRelation(Texts{"a", "b"}, 5));
  EXPECT_THAT(item->supportAbility, IsRelation(Texts{"c"}, 6));
  EXPECT_EQ(item->targetUiZoom, (Floats{1, 2.5f}));
  EXPECT_EQ((TextLists{item->targetMM, item->bokehDegree, item->flashState, item->spotLight,
                       item->csStyle, item->mode}),
            (TextLists{{"23", " 50"}, {"f2"}, {"on"}, {"s"}, {"cs"}, {"m"}}));
  EXPECT_TRUE(item->effective && item->supportTeleconverter);
  EXPECT_FALSE(item->supportLivePhoto || item->birdDetected);
  const _QSmoothCondition_& rule = item->selfSmoothParam.smoothInfoList.at(0);
  EXPECT_THAT(rule.windowType, IsRelation(1, 4));
  EXPECT_THAT(rule.windowSize, IsRelation(2.5f, 2));
  EXPECT_THAT(rule.smoothType, IsRelation(3, 4));
  EXPECT_THAT(rule.threshold, IsRelation(0.5f, 1));
}

TEST(Items, KeyIsDefaultAndOutIdFollowsIt) {
  const auto items = LoadAbilities(
      "<Ability bird_detected='1'/><Ability key_id='tool_03' support_livephoto='1'/>");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ((Texts{items[0]->keyID, items[0]->outID, items[0]->name}), Texts(3, "default"));
  EXPECT_EQ(items[0]->use, 1);
  EXPECT_THAT(items[0]->timeInterval, IsRelation(0.f, 4));
  EXPECT_TRUE(items[0]->birdDetected);
  EXPECT_EQ(items[1]->outID, "tool_03");
  EXPECT_TRUE(items[1]->supportLivePhoto);
}

TEST(Items, AreOrderedByPriorityKeyAndFirstFocalLength) {
  Texts order;
  for (const ItemPtr& item : LoadAbilities(R"(
      <Ability name="8" key_id="é"/> <Ability name="7" key_id="kk"/>
      <Ability name="6" key_id="k" target_mm="100"/> <Ability name="5" key_id="k" target_mm="50"/>
      <Ability name="3" key_id="k" target_mm="23,9"/> <Ability name="4" key_id="k" target_mm="23,1"/>
      <Ability name="2" key_id="k"/> <Ability name="1" key_id="z" priority="-1"/>)"))
    order.push_back(item->name);
  EXPECT_THAT(order, ElementsAre("1", "2", "3", "4", "5", "6", "7", "8"));
}

TEST(Items, EachSectionFillsItsOwnLists) {
  const auto config = LoadConfig(R"(
      <AbilityConfig>
        <AbilitySwitchSmooth><SmoothCondition name="a"/></AbilitySwitchSmooth>
        <GroupCount><Group id="2"/><Group count="3"/></GroupCount>
        <ColorStyle key_id="stray"/>
      </AbilityConfig>
      <ColorStyleConfig>
        <ColorStyleSmooth><SmoothCondition name="c"/></ColorStyleSmooth><ColorStyle key_id="5"/>
      </ColorStyleConfig>
      <SpotLightConfig>
        <SpotLightSmooth><SmoothCondition name="s"/></SpotLightSmooth><SpotLight key_id="9"/>
      </SpotLightConfig>)");
  EXPECT_TRUE(config->abilityRecommednParam.infoList.empty());
  EXPECT_THAT(config->groupCountList, ElementsAre(FieldsAre(2, 1), FieldsAre(0, 3)));
  EXPECT_EQ(config->colorStyleRecommendParam.infoList.at(0)->keyID, "5");
  EXPECT_EQ(config->spotLightRecommendParam.infoList.at(0)->keyID, "9");
  EXPECT_EQ(NamesOf(config->abilityRecommednSmoothParam.smoothInfoList), Texts{"a"});
  EXPECT_EQ(NamesOf(config->colorStyleRecommendSmoothParam.smoothInfoList), Texts{"c"});
  EXPECT_EQ(NamesOf(config->spotLightRecommendSmoothParam.smoothInfoList), Texts{"s"});
}

TEST(Conditions, ReadsEveryKind) {
  const _QCondition_ group = LoadGroup(R"(
      <AiSceneCondition ai_cls="3,5,7@1" ai_conf="0.5" ai_logical="0"/>
      <AiCSCondition ai_cls="3" ai_conf="0.5,0.6@2"/>
      <FaceCondition num="2@1" t_area_ratio="0.5@0" b_area_ratio="0.25@2" s_area_ratio="0.125@3"/>
      <PersonCondition num="1"/> <ValueCondition name="IsFireWork" value="1e30@1"/>
      <AbilityCondition mode_id="tool_03,tool_18@6"/> <LuxIndexCondition lux_index="100"/>
      <UIZoomCondition ui_zoom="0.5"/> <LaserCondition laser=":300"/>
      <FlashCondition flash_state="1@2"/> <EmbeddingCondition vlm_cls="8,9" ai_logical="2"/>)");
  EXPECT_THAT(group.aiSceneCondList.at(0).aiClass, IsRelation(Ints{3, 5, 7}, 1));
  EXPECT_THAT(group.aiSceneCondList.at(0).aiConf, IsRelation(Floats{0.5f, 0, 0}, 5));
  EXPECT_EQ(group.aiSceneCondList.at(0).aiLogical, 0);
  EXPECT_THAT(group.aiCSCondList.at(0).aiConf, IsRelation(Floats{0.5f}, 2));
  EXPECT_EQ(group.aiCSCondList.at(0).aiLogical, 1);
  EXPECT_THAT(group.faceCondList.at(0).num, IsRelation(2, 1));
  EXPECT_THAT(group.faceCondList.at(0).totalAreaRatio, IsRelation(0.5f, 0));
  EXPECT_THAT(group.faceCondList.at(0).biggestAreaRatio, IsRelation(0.25f, 2));
  EXPECT_THAT(group.faceCondList.at(0).smallestAreaRatio, IsRelation(0.125f, 3));
  EXPECT_THAT(group.personCondList.at(0).num, IsRelation(1, 4));
  EXPECT_THAT(group.personCondList.at(0).totalAreaRatio, IsRelation(0.f, 4));
  EXPECT_EQ(group.valueCondList.at(0).name, "IsFireWork");
  EXPECT_THAT(group.valueCondList.at(0).value, IsRelation(1e30f, 1));
  EXPECT_THAT(group.abilityCondList.at(0).mode_id, IsRelation(Texts{"tool_03", "tool_18"}, 6));
  EXPECT_EQ(group.luxIndexCondList.at(0).luxIndexRange, (Ints{100, 99999999}));
  EXPECT_EQ(group.uiZoomCondList.at(0).uiZoomRange, (Floats{0.5f, 200}));
  EXPECT_EQ(group.laserCondList.at(0).laserRange, (Ints{0, 300}));
  EXPECT_THAT(group.flashCondList.at(0).flashState, IsRelation(1, 2));
  EXPECT_THAT(group.embeddingCondList.at(0).vlmClass, IsRelation(Ints{8, 9}, 5));
  EXPECT_EQ(group.embeddingCondList.at(0).aiLogical, 2);
}

TEST(Conditions, AreOrderedByPriorityThenOperator) {
  const auto shuffled = [](const std::string& element) {
    std::string xml;
    for (const char* head : {"name='c' priority='2'", "name='b' priority='1' op_type='2'",
                             "name='a' priority='1' op_type='1'", ""})
      xml += "<" + element + " " + head + "/>";
    return xml;
  };
  const Texts expected{"default", "a", "b", "c"};
  EXPECT_EQ(NamesOf(LoadGroups(shuffled("Condition"))), expected);
  EXPECT_EQ(NamesOf(LoadGroup(shuffled("LaserCondition")).laserCondList), expected);
  const auto config = LoadConfig("<StableConfig>" + shuffled("MVCondition") + "<KeepStable>" +
                                 shuffled("SmoothCondition") + "</KeepStable></StableConfig>");
  EXPECT_EQ(NamesOf(config->stableParam.mvCondList), expected);
  EXPECT_EQ(NamesOf(config->stableParam.keepStableParam.smoothInfoList), expected);
}

TEST(Conditions, FlashConditionIgnoresItsHead) {
  const _QConditionBase_ head =
      LoadGroup("<FlashCondition name='x' op_type='1' priority='5'/>").flashCondList.at(0);
  EXPECT_THAT(head, FieldsAre("", 0, 0));
}

TEST(Conditions, EmptyAttributeDiffersFromAnAbsentOne) {
  const ItemPtr item =
      LoadAbilities(
          "<Ability><SelfSmooth><SmoothCondition w_type='' w_size=''/></SelfSmooth></Ability>")
          .at(0);
  const _QSmoothCondition_& rule = item->selfSmoothParam.smoothInfoList.at(0);
  EXPECT_EQ(rule.windowType.relationOpType, kEqual);
  EXPECT_EQ(rule.windowSize.relationOpType, kGreater);
  EXPECT_EQ(rule.threshold.relationOpType, kEqual);
}

}  // namespace
}  // namespace tamb::test
