/*
 * Feeds small pieces of XML through the configuration loader and checks the record that comes out
 * for the <Thinking> section. LoadThinking wraps its argument in that section, and LoadPrompt and
 * LoadBlackList build on it for <DynamicPrompt> and for a phrase file on disk. Each test then
 * compares fields of the returned record with literal values. Within a test the values mostly
 * differ from one another, so that a setting stored in the wrong field shows up as a mismatch.
 */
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

// Returns the record by value, so a test can keep it after the loaded configuration itself is
// gone.
_QThinkingParam_ LoadThinking(const std::string& children) {
  return LoadConfig("<Thinking>" + children + "</Thinking>")->thinkingParam;
}

// The attributes go inside the opening tag, so a test can set, for example, use='2' on the element
// as well as give it children.
_QDynamicPromptParam_ LoadPrompt(const std::string& children, const std::string& attributes = "") {
  return LoadThinking("<DynamicPrompt " + attributes + ">" + children + "</DynamicPrompt>")
      .dynamicPromptParam;
}

// Takes plain text and stores it XORed byte by byte with the key, the form in which the loader
// expects the file. The text is a by-value copy, so changing it in place does not touch the
// caller's string. The expected phrases in the tests are plain because the loader undoes the XOR.
TextLists LoadBlackList(std::string text) {
  for (char& letter : text) letter = static_cast<char>(letter ^ TAMB_BLACK_LIST_KEY);
  // Has to live until the load is over, since the element holds only the path of the file in it.
  const TempDir dir;
  return LoadThinking("<BlackListFile value='" + dir.Write("list", text) + "'/>").blackList;
}

// A missing section leaves the texts empty and the timeout at 1, while an empty <Thinking> already
// brings its own defaults, such as a timeout of 3. Code that changes a default has to keep the two
// cases apart.
TEST(ThinkingConfig, EmptySectionDiffersFromAMissingOne) {
  const _QThinkingParam_ missing = LoadConfig()->thinkingParam;
  // Texts(3) stands for three empty strings, one for each field on the left.
  EXPECT_EQ((Texts{missing.sentenceEnd, missing.sceneStrPrefix, missing.lineBreak}), Texts(3));
  EXPECT_EQ(missing.runAsyncTimeoutTh, 1);

  const _QThinkingParam_ p = LoadThinking("");
  EXPECT_EQ((Texts{p.sentenceEnd, p.sceneStrPrefix, p.lineBreak}), (Texts{"。", "拍摄", "\n"}));
  EXPECT_EQ((Floats{p.runAsyncTimeoutTh, p.focalLength.baseFocalLenth}), (Floats{3, 23}));
  EXPECT_EQ((Ints{p.useVlm, p.splitCount, p.greetingLimit, p.maxRecommendNum, p.delayFrameCount}),
            (Ints{1, 2, 32, 8, 3}));
  EXPECT_TRUE(p.vlmCreateSync && p.vlmRunSync);
  // The same distinction one level down: without <DynamicPrompt> the connector is empty, with an
  // empty one it is "+".
  EXPECT_EQ(p.dynamicPromptParam.connectorStr, "");
  EXPECT_EQ(LoadPrompt("").connectorStr, "+");
}

TEST(ThinkingConfig, ReadsEverySetting) {
  const _QThinkingParam_ p = LoadThinking(R"(
      <UseVlm value="0"/> <LanguageType value="1"/> <VLMPrompt value="a"/>
      <VLMSplitTag value="b" count="7"/> <PackageReplaceTag value="c" count="3"/>
      <CompositionReplaceTag value="d" count="4"/> <SceneStrPrefix value="e"/>
      <SentenceEnd value="f"/> <LineBreak value="g"/> <LineSep value="h"/>
      <SecondTurnPrompt value="i"/> <MaxRecommendNum value="5"/> <DelayFrameCount value="6"/>
      <VLMEndFlag value=".|!"/> <VLMSceneSplitTag value="j,k"/> <CompositionFirstTag value="l"/>
      <VLMCreateSync value="false"/> <VLMRunSync value="0" time_out="5"/>
      <DescribeShowTime value="2.5"/> <ShowThinkingOnlyOnce value="0"/>
      <FocalLength value="24" suffix="mm,x"/>
      <AnswerSizeInfo><First range="1:2"/><Second/><Fourth range="4"/></AnswerSizeInfo>)");
  // splitCount, packageCount and compositionCount come from the count attributes that stand beside
  // the tag texts, the other numbers from value.
  EXPECT_EQ((Ints{p.useVlm, p.languageType, p.splitCount, p.packageCount, p.compositionCount,
                  p.maxRecommendNum, p.delayFrameCount}),
            (Ints{0, 1, 7, 3, 4, 5, 6}));
  EXPECT_EQ((Texts{p.vlmPrompt, p.splitTag, p.packageTag, p.compositionTag, p.sceneStrPrefix,
                   p.sentenceEnd, p.lineBreak, p.lineSep, p.secondTurnPrompt}),
            (Texts{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
  // The separator depends on the setting: "." and "!" are split at '|', while "j,k" stays one text
  // because a comma does not split this list.
  EXPECT_EQ((TextLists{p.vlmEndFlag, p.vlmSceneSplitTag, p.compositionFirtTag}),
            (TextLists{{".", "!"}, {"j,k"}, {"l"}}));
  // Passes only if all three are false, and so covers both spellings, "false" and "0".
  EXPECT_FALSE(p.vlmCreateSync || p.vlmRunSync || p.showThinkingOnlyOnce);
  // The 5 is the time_out attribute of <VLMRunSync>, which is read even though its value switches
  // the flag off.
  EXPECT_EQ((Floats{p.runAsyncTimeoutTh, p.describeShowTime}), (Floats{5, 2.5f}));
  // Unlike the tags above, the suffixes are split at commas.
  EXPECT_THAT(p.focalLength, FieldsAre(24, Texts{"mm", "x"}));
  // "1:2" gives both bounds. An empty <Second/> gets the bounds 0 and 1e8, the missing <Third>
  // leaves an empty list, and "4" sets only the lower bound, so the upper one is 1e8 again.
  EXPECT_THAT(p.answerSizeInfo,
              FieldsAre(Floats{1, 2}, Floats{0, 1e8f}, Floats{}, Floats{4, 1e8f}));
}

TEST(ThinkingConfig, ReadsTheTextsOfStatesAndFallbacks) {
  const _QThinkingParam_ p = LoadThinking(R"(
      <Unstable value="a|b" describe="1"/> <Recognizing value="c" describe="2"/>
      <Recommending value="d" describe="3"/> <NoRecommend value="e" describe="4"/>
      <BirdRecogFallback value="f"/> <SceneDescribeFallback value="g|h" limit=" 20x"/>
      <SceneDescribe default="5"/>)");
  // <SceneDescribeFallback> fills two lists, sceneDescribe and greetingFallbacks, which is why "g"
  // and "h" are expected twice.
  EXPECT_EQ((TextLists{p.unstable, p.recognizing, p.recommending, p.noRecommend,
                       p.birdRecogFallbacks, p.sceneDescribe, p.greetingFallbacks}),
            (TextLists{{"a", "b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g", "h"}, {"g", "h"}}));
  EXPECT_EQ((Texts{p.unstableDescribe, p.recognizingDescribe, p.recommendingDescribe,
                   p.noRecommendDescribe, p.sceneDescribeTag.nameDefault}),
            (Texts{"1", "2", "3", "4", "5"}));
  // Number parsing skips leading space and stops at the first character that is no digit, so "
  // 20x" gives 20.
  EXPECT_EQ(p.greetingLimit, 20);
  // Text without digits gives 0 and not the default of 32.
  EXPECT_EQ(LoadThinking("<SceneDescribeFallback limit='abc'/>").greetingLimit, 0);
  // 4294967296 is 2 to the power of 32 and does not fit into 32 bits. The default of 32 is kept;
  // cutting the number down to its low bits would give 0 instead.
  EXPECT_EQ(LoadThinking("<SceneDescribeFallback limit='4294967296'/>").greetingLimit, 32);
}

TEST(BlackList, HoldsOnePhraseForEachFinishedLine) {
  // The '\r' before a '\n' is not part of the phrase, but the space after the last word is kept.
  EXPECT_EQ(LoadBlackList("x+y\r\n猫 \r\n"), (TextLists{{"x", "y"}, {"猫 "}}));
  // "z" has no line end after it, so it counts as unfinished and is left out.
  EXPECT_EQ(LoadBlackList("x+y\nz"), (TextLists{{"x", "y"}}));
  // The empty first line adds no phrase, and a '\r' alone ends a line too. Empty words inside a
  // phrase are kept: "a++b" gives three words, the middle one empty, and "a+" gives two.
  EXPECT_EQ(LoadBlackList("\na++b\ra+\n"), (TextLists{{"a", "", "b"}, {"a", ""}}));
}

TEST(BlackList, UnreadableFileIsOnlyAWarning) {
  LogCapture log;
  // The path names a folder, which cannot be read as a phrase file. Loading still goes on and
  // leaves the list empty.
  EXPECT_THAT(LoadThinking("<BlackListFile value='/'/>").blackList, IsEmpty());
  EXPECT_THAT(log.Take(), HasSubstr("BlackListFile open failed!"));
  // Without the element no file is opened. The check below relies on Take having dropped the
  // earlier message, which contains the same words.
  LoadThinking("");
  EXPECT_THAT(log.Take(), testing::Not(HasSubstr("open failed")));
}

TEST(CardTexts, PrefixTakesFewerAttributesThanAListEntry) {
  // Ends in "/>", so it also closes whichever element name is put in front of it.
  const std::string attributes = R"( name="n" key_name="kn" priority="2" key_id="k" value="a|b"
      use="3" t_use="4" is_star="1" for_card="0" card_title="t"/>)";
  const _QThinkingImmediateParam_ immediate =
      LoadThinking("<Immediate><Prefix" + attributes + "<Ability" + attributes +
                   "<Ability/></Immediate>")
          .immediate;
  // The prefix ignores t_use, for_card and card_title: although the attributes say 4, 0 and "t",
  // the fields hold 1, true and an empty text.
  EXPECT_THAT(immediate.prefix,
              FieldsAre("n", "kn", 2, "k", Texts{"a", "b"}, 3, 1, true, true, ""));
  // The bare <Ability/> is written last but comes first, because its missing priority counts as 0
  // and the list is ordered by rising priority. It also shows the defaults of an entry.
  EXPECT_THAT(immediate.abilityList,
              ElementsAre(FieldsAre("", "", 0, "", Texts{}, 1, 1, false, true, ""),
                          FieldsAre("n", "kn", 2, "k", Texts{"a", "b"}, 3, 4, true, false, "t")));
}

TEST(CardTexts, EachElementFillsItsOwnList) {
  const _QThinkingParam_ p = LoadThinking(R"(
      <Immediate>
        <Maxsize value="9"/> <ColorStyle name="a"/> <SpotLight name="b"/> <PreviewCOT name="c"/>
      </Immediate>
      <CardDescribe>
        <Ability name="d"/> <ColorStyle name="e"/> <Composition name="f"/> <Defualt name="g"/>
      </CardDescribe>
      <Recommend><Prefix name="h"/><Template value="i"/></Recommend>
      <ThinkingDelay abilityCS="j,k" delay_time="0.5" delay_count="3,5"/>)");
  EXPECT_EQ(p.immediate.maxSize, 9);
  // Element names such as Ability and ColorStyle occur under more than one parent, so the parent
  // decides which list an entry goes to.
  EXPECT_EQ(
      (TextLists{NamesOf(p.immediate.colorStyleList), NamesOf(p.immediate.spotLightList),
                 NamesOf(p.immediate.previewCOTList), NamesOf(p.cardDescribe.abilityList),
                 NamesOf(p.cardDescribe.colorStyleList), NamesOf(p.cardDescribe.compositionList),
                 NamesOf(p.cardDescribe.defualtList)}),
      (TextLists{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}}));
  EXPECT_EQ((Texts{p.recommend.prefix.name, p.recommend.templateData}), (Texts{"h", "i"}));
  // All three attributes are lists split at commas; a single number such as 0.5 becomes a list of
  // one.
  EXPECT_THAT(p.thinkingDelayParam, FieldsAre(Texts{"j", "k"}, Floats{0.5f}, Ints{3, 5}));
}

TEST(CardTexts, ReadsEveryMarker) {
  const _QCommonInfoParam_ c = LoadThinking(R"(
      <CommonInfo mode="a" card="b" composition="c">
        <Card start="d" end="e" s_start="f" s_end="g" sep="h" and="i"/>
        <COT start="j" end="k" s_start="l" s_end="m" sep="n" and="o" t_vlm_sep="p"/>
        <Immediate start="q" end="r" s_start="s" s_end="t" sep="u" and="v" connector="w"
                   prefix_first="0"/>
      </CommonInfo>)")
                                   .commonInfo;
  // Joining one-letter values checks several fields at once: a swapped, missing or doubled marker
  // changes the string.
  EXPECT_EQ(c.mode + c.card + c.composition, "abc");
  EXPECT_EQ(c.cardS + c.cardE + c.cardSS + c.cardSE + c.cardSep + c.cardAnd, "defghi");
  // <COT> has one marker more than <Card>, t_vlm_sep, and it has to come out last as "p".
  EXPECT_EQ(c.cotS + c.cotE + c.cotSS + c.cotSE + c.cotSep + c.cotAnd + c.cotTitleVLMSEP,
            "jklmnop");
  EXPECT_EQ(c.immediateS + c.immediateE + c.immediateSS + c.immediateSE + c.immediateSep +
                c.immediateAnd + c.immediateConnector,
            "qrstuvw");
  EXPECT_EQ(c.immediatePrefixFrist, 0);
}

// Types 1 and 2 each need their own template, and the other one does not count: use='2' with only
// <Template1> gives 0. Other numbers pass unchecked, so 7 stays 7, and without the attribute the
// type is -1 even if a plain <Template> is there.
TEST(DynamicPrompt, TypeWithoutItsTemplateBecomesZero) {
  const struct {
    const char* use;
    const char* templates;
    int32_t expected;
  } cases[] = {{"use='2'", "<Template2 value='t'/>", 2},
               {"use='2'", "<Template1 value='t'/>", 0},
               {"use='1'", "<Template1 value='t'/>", 1},
               {"use='1'", "<Template2 value='t'/>", 0},
               {"use='0'", "", 0},
               {"use='7'", "", 7},
               {"", "<Template value='t'/>", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(LoadPrompt(c.templates, c.use).useDynamicType, c.expected) << c.use << c.templates;
}

TEST(DynamicPrompt, ReadsEverySetting) {
  const _QDynamicPromptParam_ p = LoadPrompt(R"(
      <Template value="a"/> <Template1 value="b"/> <Template2 value="c"/>
      <Replace first="d" first_start="e" first_end="f" second="g" second_start="h" second_end="i"
               first_use_type="2" second_use_type="3"/>
      <DefaultCompositionName value="j"/> <DefaultColorStyle value="k"/>
      <SceneRemovePrefix value="l"/> <ConnectorStr value="m"/>
      <AddCSAbility value="n,o"/> <AddCompositionAbility value="p"/>
      <AiSceneTag default="q" replace="r" connector="s" max_num="4" use_type="5" sort_by_conf="6">
        <Label value="7,8"/> <Conf value="0.5"/> <Name value="t|u"/>
      </AiSceneTag>
      <InfoRatios>
        <InfoRatio value="2"/> <FestivalRatio value="3"/> <SeasonRatio value="4"/>
        <TimePeriodRatio value="5"/> <CityRatio value="6"/>
      </InfoRatios>)");
  EXPECT_EQ(p.promptTemplate + p.promptTemplate1 + p.promptTemplate2, "abc");
  EXPECT_EQ(
      p.firstReplace + p.firstStart + p.firstEnd + p.secondReplace + p.secondStart + p.secondEnd,
      "defghi");
  EXPECT_EQ(p.defaultCompositionName + p.defaultColorStyle + p.sceneRemovePrefix + p.connectorStr,
            "jklm");
  EXPECT_EQ((Ints{p.firstUseType, p.secondUseType}), (Ints{2, 3}));
  EXPECT_EQ((TextLists{p.addCSAbility, p.addCompositionAbility}), (TextLists{{"n", "o"}, {"p"}}));
  // Labels and confidences are read as number lists split at commas, names as texts split at '|'.
  EXPECT_THAT(p.aiSceneTag,
              FieldsAre(Ints{7, 8}, Floats{0.5f}, Texts{"t", "u"}, "q", "r", "s", 4, 5, 6));
  EXPECT_EQ((Floats{p.infoRatio, p.festivalRatio, p.seasonRatio, p.timePeriodRatio, p.cityRatio}),
            (Floats{2, 3, 4, 5, 6}));
}

// A tag without a count names no class, and one without a use type looks at the frame.
TEST(DynamicPrompt, SceneTagsWithoutNumbersTakeTheirDefaults) {
  const _QThinkingParam_ p =
      LoadThinking("<DynamicPrompt><AiSceneTag/></DynamicPrompt> <SceneDescribe/>");
  // Both elements fill the same kind of tag record, so one loop checks them. The pointers lead
  // into p, which has to outlive the loop.
  for (const auto& [element, tag] : {std::pair{"AiSceneTag", &p.dynamicPromptParam.aiSceneTag},
                                     std::pair{"SceneDescribe", &p.sceneDescribeTag}}) {
    EXPECT_EQ(tag->maxNum, 0) << element << " max_num";
    EXPECT_EQ(tag->useType, 1) << element << " use_type";
    EXPECT_EQ(tag->sortedByConf, 0) << element << " sort_by_conf";
  }
}

TEST(DynamicPrompt, NamesAndReplacementsAreOrderedByPriority) {
  const _QDynamicPromptParam_ p = LoadPrompt(R"(
      <Season default="d" replace="r" use_type="2">
        <Condition value="late" priority="3" range="9:12"/> <Condition value="early"/>
      </Season>
      <DayTime default="day"/>
      <ReplacePair><Condition src="a" dst="b" priority="2"/><Condition src="c"/></ReplacePair>
      <ReplacePair1><Condition src="e"/></ReplacePair1>
      <Ability2Prompt default="f"><Condition src="g" priority="1"/><Condition src="h"/></Ability2Prompt>
      <ColorStyle2Prompt default="i"/>)");
  // "early" has neither priority nor range, so it gets priority 0 and the range 0 to 1, and moves
  // ahead of "late" with priority 3.
  const auto seasons =
      ElementsAre(FieldsAre(Floats{0, 1}, "early", 0), FieldsAre(Floats{9, 12}, "late", 3));
  EXPECT_THAT(p.season, FieldsAre(seasons, "d", "r", 2));
  // An element without conditions still keeps its default name, and its use type is 1 when none is
  // given.
  EXPECT_THAT(p.dayTime, FieldsAre(IsEmpty(), "day", "", 1));
  // "c" has no priority and so goes before "a" with 2. Its missing dst becomes an empty
  // replacement; the pair is not dropped.
  EXPECT_THAT(p.replacePairs, ElementsAre(FieldsAre("c", "", 0), FieldsAre("a", "b", 2)));
  EXPECT_THAT(p.replacePairs1, ElementsAre(FieldsAre("e", "", 0)));
  EXPECT_THAT(p.ability2Prompt,
              FieldsAre(ElementsAre(FieldsAre("h", "", 0), FieldsAre("g", "", 1)), "f"));
  EXPECT_THAT(p.colorStyle2Prompt, FieldsAre(IsEmpty(), "i"));
}

TEST(DynamicPrompt, IncompleteParadigmsAndPrefixesAreSkipped) {
  const _QDynamicPromptParam_ p = LoadPrompt(R"(
      <Paradigms>
        <Paradigm name="b" weight="2"/> <Paradigm name="zero" weight="0"/> <Paradigm weight="1"/>
        <Paradigm name="nan" weight="nan"/> <Paradigm name="none"/> <Paradigm name="a" weight="0.5"/>
      </Paradigms>
      <CompositionPrefixMap>
        <Map mode="m" src="s" dst="old"/> <Map mode="m" src="s" dst="new"/> <Map mode="m" src="t"/>
        <Map mode="" src="s" dst=""/>
      </CompositionPrefixMap>)");
  // A paradigm needs a name and a weight above zero. The entries with weight 0, with "nan",
  // without a weight and without a name all drop out, which leaves "b" and "a".
  EXPECT_THAT(p.paradigms, ElementsAre(FieldsAre("b", 2), FieldsAre("a", 0.5f)));
  // The key is the pair of mode and src, so the second entry for "m" and "s" replaces "old" with
  // "new". An entry without dst is skipped, while an empty mode or dst that is written out counts
  // as given.
  EXPECT_THAT(p.compositionPrefixMap,
              ElementsAre(Pair(Pair("", "s"), ""), Pair(Pair("m", "s"), "new")));
}

}  // namespace
}  // namespace tamb::test
