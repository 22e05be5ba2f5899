/*
 * Feeds small configurations through the real nodes and compares the cards as short texts. Combine
 * steps the nodes and pairs modes, colour styles, spot lights and compositions; Supplement does
 * that and then settles zoom and flash, shares spot lights, drops duplicates, limits and orders
 * the cards, and lets a forced card replace them. The frame and node settings act during these
 * calls, so the tests change them beforehand.
 */
#include <gmock/gmock.h>

#include "recommend/combination.h"
#include "recommend/cycle.h"
#include "recommend/supplements.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

_QCompositionNodeResult_ Proposal(const char* name, bool portrait, float zoom = -1) {
  _QCompositionNodeResult_ proposal;
  proposal.compositionName = name;
  proposal.portraitMode = portrait;
  proposal.targetUiZoom = zoom;
  return proposal;
}

// Cards of all configured items, with proposals that no picture needs to be found for.
CardList CombineAll(const Cycle& cycle, const ProposalList& proposals) {
  const XmlNode& config = *cycle.param.xmlNode;
  return CombineCards({config.abilityRecommednParam.infoList,
                       config.colorStyleRecommendParam.infoList,
                       {},
                       proposals},
                      cycle.frame);
}

// a rejects style 1 through unsupportCS and takes 2, because @6 turns a list round: it fits modes
// other than b. Style 3 fits only a, which already has a style, so it is dropped. The default mode
// makes a separate card for each of 1 and 4. Spot light s belongs to b; t names no mode and goes
// to the first card.
TEST(Combination, PairsModesAndGivesTheDefaultModeTheStylesLeftOver) {
  Cycle cycle(Modes(R"(<Ability key_id='a' priority='1' unsupportCS='1' effective='1'/>
                       <Ability key_id='b' priority='2' use='2' effective='1'/>
                       <Ability key_id='default' priority='3' effective='1'/>)") +
              ColorStyles(R"(<ColorStyle key_id='0'/>
                             <ColorStyle key_id='1' supportAbility='a,b,default' use='2'/>
                             <ColorStyle key_id='2' supportAbility='b@6' effective='1'/>
                             <ColorStyle key_id='3' supportAbility='a'/>
                             <ColorStyle key_id='4' supportAbility='default'/>)") +
              SpotLights("<SpotLight key_id='s' supportAbility='b'/><SpotLight key_id='t'/>"));
  cycle.frame.Zoom(2)->laserDistance = 70;
  ASSERT_EQ(cycle.Combine(), (Texts{"a/2/t", "b//s", "default/1", "default/4"}));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "card " << i);
    const _QRecommendNodeResult_& card = *cycle.cards[i];
    EXPECT_EQ(card.resultIndex, i);
    // Mode and style must both be effective: a and style 2 are, b has no style, and the default
    // mode is let down by styles 1 and 4.
    EXPECT_EQ(card.effective, i < 2);
    EXPECT_EQ(card.uiZoomRatio, 2);
    EXPECT_EQ(card.laserDistance, 70);
  }
}

// a@6 keeps style 1 away from a, and with no default mode to take it the style yields no card.
TEST(Combination, StylesLeftOverNeedTheDefaultMode) {
  Cycle cycle(Modes("<Ability key_id='a'/>") +
              ColorStyles("<ColorStyle key_id='1' supportAbility='a@6'/>"));
  EXPECT_EQ(cycle.Combine(), Texts{"a"});
}

TEST(Combination, OffersOnlyWhatTheCameraCanDoNow) {
  const std::string config =
      Modes(
          R"(<Ability key_id='bird' bird_detected='1'/><Ability key_id='default' bird_detected='1'/>
               <Ability key_id='live' support_livephoto='1'/>
               <Ability key_id='tele' support_teleconverter='1'/><Ability key_id='tool_19'/>)") +
      ColorStyles(R"(<ColorStyle key_id='1' supportAbility='tele'/>
                     <ColorStyle key_id='2' supportAbility='tele' support_teleconverter='1'/>)") +
      SpotLights("<SpotLight key_id='s' supportAbility='tele'/>");
  // With a converter or live photo on, modes not marked for it drop out, except the default. With
  // neither on, marked modes are offered too, so plain has both live and tele. Bird detection and
  // the AIGC flag work the other way and add a mode: bird and tool_19 need them.
  Cycle plain(config), tele(config), live(config), bird(config), generated(config);
  tele.frame->bTeleconverter = true;
  live.frame->bLivePhoto = true;
  bird.node.bBirdDetected_ = true;
  generated.node.bRecommendAIGC_ = true;
  EXPECT_EQ(plain.Combine(), (Texts{"default", "live", "tele/1/s"}));
  EXPECT_EQ(tele.Combine(), (Texts{"default", "tele/2"}));
  EXPECT_EQ(live.Combine(), (Texts{"default", "live"}));
  EXPECT_EQ(bird.Combine(), (Texts{"bird", "default", "live", "tele/1/s"}));
  EXPECT_EQ(generated.Combine(), (Texts{"default", "live", "tele/1/s", "tool_19"}));
}

// Of two entries for group 1 the later counts, so c, its third mode, is out. d and default name no
// group and share a single place, which d takes.
TEST(Combination, LimitsEveryGroupOnceAnyHasALimit) {
  Cycle cycle(Modes(R"(<GroupCount><Group id='1' count='9'/><Group id='1' count='2'/></GroupCount>
      <Ability key_id='a' group='1'/><Ability key_id='b' group='1'/><Ability key_id='c' group='1'/>
      <Ability key_id='d'/><Ability key_id='default'/>)"));
  EXPECT_EQ(cycle.Combine(), (Texts{"a", "b", "d"}));
}

// Only the composition at the head of the queue is tried on a card. With P first, default/1 and
// night go without until tool_03 takes it, and N then gets default/2; with N first, default/1
// takes it at once.
TEST(Combination, CompositionsWaitInOrderForACardThatFits) {
  const Cycle cycle(Modes("<Ability/><Ability key_id='night'/><Ability key_id='tool_03'/>") +
                    ColorStyles(R"(<ColorStyle key_id='1' supportAbility='default'/>
                                   <ColorStyle key_id='2' supportAbility='default'/>)"));
  auto portrait = Proposal("P", true), scenery = Proposal("N", false);
  EXPECT_EQ(Summary(CombineAll(cycle, {portrait, scenery})),
            (Texts{"default/1", "night", "tool_03///P", "default/2//N"}));
  EXPECT_EQ(Summary(CombineAll(cycle, {scenery, portrait})),
            (Texts{"default/1//N", "night", "tool_03///P", "default/2"}));

  // A single one serves two cards.
  const _QCompositionBoxConidtion_ condition;
  // Once tool_03 has taken P, default/2 gets it again, though default/1 before them did not. The
  // second card must carry the box condition too.
  portrait.boxCondition = &condition;
  const CardList cards = CombineAll(cycle, {portrait});
  ASSERT_EQ(Summary(cards), (Texts{"default/1", "night", "tool_03///P", "default/2//P"}));
  EXPECT_EQ(cards[3]->compositionBoxConidtion, &condition);
}

// Entries are taken in written order up to the first one above the frame's zoom: at 2.5, "1,2,3"
// gives 2, but "3,1,2" stops at once and keeps its first, 3. target_mm is read at the same
// position, so the third zoom finds no text in "a,b". Without entries the zoom is -1.
TEST(TargetZoom, IsTheNearestEntryAtOrBelowTheFrames) {
  const struct {
    std::string entries;
    float frameZoom, zoom;
    const char* targetMM;
  } cases[] = {{"1,2,3", 2.5f, 2, "b"}, {"1,2,3", 2, 2, "b"}, {"1,2,3", 0.5f, 1, "a"},
               {"3,1,2", 2.5f, 3, "a"}, {"1,2,3", 9, 3, ""},  {"", 2, -1, ""}};
  for (const auto& c : cases) {
    Cycle cycle(Modes("<Ability key_id='m' target_mm='a,b' target_ui_zoom='" + c.entries + "'/>"));
    cycle.frame.Zoom(c.frameZoom);
    cycle.Supplement();
    EXPECT_EQ(cycle.cards.at(0)->targetUiZoom, c.zoom) << c.entries << " at " << c.frameZoom;
    EXPECT_EQ(cycle.cards.at(0)->targetMM, c.targetMM) << c.entries << " at " << c.frameZoom;
  }
}

TEST(TargetZoom, FollowsTheFrameAndKeepsTheStylesFlash) {
  const std::string settings =
      " target_ui_zoom='1,2' bokeh_degree='f2,f4' flash_state='off,auto'/>";
  Cycle cycle(Modes("<Ability key_id='a'" + settings + "<Ability key_id='b'" + settings +
                    "<Ability key_id='c'/>") +
              ColorStyles(R"(<ColorStyle key_id='1' supportAbility='b' flash_state='on,x'/>
                             <ColorStyle key_id='2' supportAbility='c' flash_state='torch'/>)"));
  cycle.Supplement();
  // The second pass must replace what the first one set. The second entries of the modes' lists
  // now apply, but a style's flash goes before the mode's and stays at its first entry, "on".
  cycle.frame.Zoom(2);
  ASSERT_EQ(cycle.Supplement(), (Texts{"a", "b/1", "c/2"}));
  EXPECT_EQ(cycle.cards[0]->bokehDegree, "f4");
  EXPECT_EQ(cycle.cards[0]->flashState, "auto");
  EXPECT_EQ(cycle.cards[1]->flashState, "on");
  EXPECT_EQ(cycle.cards[2]->flashState, "torch");
}

TEST(TargetZoom, FollowsTheCompositionsButNotBelowATeleconverter) {
  const std::string entries = " target_ui_zoom='1,2,2.4,4'/>";
  Cycle cycle(Modes("<Ability" + entries + "<Ability key_id='night'" + entries +
                    "<Ability key_id='tool_03_2'" + entries));
  // At frame zoom 2.2 the default card takes N's 2.1, night has no composition and takes entry 2,
  // and the portrait takes 2.4, the highest entry within Q's 2.5. With the converter on, 2.1 and 2
  // are raised to the frame's 2.2 while 2.4 stays.
  const ProposalList proposals{Proposal("N", false, 2.1f), Proposal("P", true, 1),
                               Proposal("Q", true, 2.5f)};
  CardList cards = CombineAll(cycle, proposals);
  const auto zooms = [&] {
    _CalculateResultTargetUiZoomRation(cards, proposals, cycle.frame);
    return std::vector{cards[0]->targetUiZoom, cards[1]->targetUiZoom, cards[2]->targetUiZoom};
  };
  cycle.frame.Zoom(2.2f);
  EXPECT_THAT(zooms(), testing::ElementsAre(2.1f, 2, 2.4f));
  cycle.frame->bTeleconverter = true;
  EXPECT_THAT(zooms(), testing::ElementsAre(2.2f, 2.2f, 2.4f));
}

// s goes to a when the cards are combined. The tool_03_ modes then get it as well, while b stays
// without.
TEST(Supplements, FocalLengthPortraitsShareASpotLight) {
  Cycle cycle(Modes(R"(<Ability key_id='a'/><Ability key_id='b'/>
                       <Ability key_id='tool_03_2'/><Ability key_id='tool_03_3'/>)") +
              SpotLights("<SpotLight key_id='r' supportAbility='x'/><SpotLight key_id='s'/>"));
  EXPECT_EQ(cycle.Supplement(), (Texts{"a//s", "b", "tool_03_2//s", "tool_03_3//s"}));
}

// 2 and 2.005 count as the same zoom, so tool_03_20 falls to tool_03; 2.02 is far enough off. The
// a cards differ by style and spot light until both run out: the third is bare, and the fourth
// repeats it.
TEST(Supplements, RemoveDuplicatesAndTheBareDefaultCard) {
  Cycle cycle(
      Modes(R"(<Ability/>
      <Ability key_id='tool_03' priority='1' target_ui_zoom='2'/>
      <Ability key_id='tool_03_20' priority='2' target_ui_zoom='2.005'/>
      <Ability key_id='tool_03' priority='3' target_ui_zoom='2.02'/>
      <Ability key_id='a' priority='4'/><Ability key_id='a' priority='5'/>
      <Ability key_id='a' priority='6'/><Ability key_id='a' priority='7'/>)") +
      ColorStyles("<ColorStyle key_id='1' supportAbility='a'/>") +
      SpotLights(
          "<SpotLight key_id='s' supportAbility='a'/><SpotLight key_id='t' supportAbility='a'/>"));
  EXPECT_EQ(cycle.Supplement(), (Texts{"tool_03", "tool_03", "a/1/s", "a//t", "a"}));
}

TEST(Supplements, LimitTheCardsBeforeOrderingThem) {
  // Combined as default/1, a, b, default/2, default/3.
  const std::string items = Modes(R"(<Ability priority='1'/>
      <Ability key_id='a' priority='2'/><Ability key_id='b' priority='3'/>)") +
                            ColorStyles(R"(<ColorStyle key_id='1' supportAbility='default'/>
      <ColorStyle key_id='2' supportAbility='default'/>
      <ColorStyle key_id='3' supportAbility='default'/>)");
  const auto limit = [](int cards) {
    return "<Thinking><MaxRecommendNum value='" + std::to_string(cards) + "'/></Thinking>";
  };
  // Cutting first leaves default/1, a, b, default/2, and ordering then moves the default cards up.
  // Ordered first, default/3 would have pushed b out.
  EXPECT_EQ(Cycle(items + limit(4)).Supplement(), (Texts{"default/1", "default/2", "a", "b"}));
  EXPECT_EQ(Cycle(items + limit(-1)).Supplement(), Texts{});

  Cycle cycle(items);
  cycle.Combine();
  // The next cycle starts from a list led by b. With firstCardUse that card keeps the front, ahead
  // of the default cards.
  std::swap(cycle.cards[0], cycle.cards[2]);
  cycle.param.xmlNode->cacheParam.firstCardUse = true;
  EXPECT_EQ(cycle.Supplement(), (Texts{"b", "default/1", "default/2", "default/3", "a"}));
}

// Unforced, the result is a, as the bare default card is dropped and b is not recommended. A space
// and a newline around the 1 are ignored, a vertical tab is not. The card splits at its first two
// commas, so "b,x,y,z" has the spot light "y,z"; it is not trimmed, hence " b" matches no mode. A
// forced default card is bare too and goes the same way.
TEST(ForcedCard, ReplacesTheCardsWhenThePropertiesAskForIt) {
  const struct {
    const char *enable, *card;
    Texts expected;
  } cases[] = {
      {" 1\n", "b,1,s", {"b/1/s"}},
      {"1", "b", {"b"}},
      {"1", "b,,s", {"b//s"}},
      {"1", "b,x,y,z", {"b/x/y,z"}},
      {"1", "default", {}},
      {"1", " b", {"a"}},
      {"1", ",1", {"a"}},
      {"1", "", {"a"}},
      {"01", "b", {"a"}},
      {"\v1", "b", {"a"}},
      {" ", "b", {"a"}},
  };
  for (const auto& c : cases) {
    const ScopedProperty enable("VENDOR_MBT_TAMBAGENT_ENABLEFORCECARD", c.enable);
    const ScopedProperty card("VENDOR_MBT_TAMBAGENT_FORCECARD", c.card);
    Cycle cycle(Modes("<Ability/><Ability key_id='a'/><Ability key_id='b' use='3'/>"));
    EXPECT_EQ(cycle.Supplement(), c.expected)
        << testing::PrintToString(std::string(c.enable)) << ": " << c.card;
  }
}

TEST(ForcedCard, CarriesTheConfiguredItems) {
  const ScopedProperty enable("VENDOR_MBT_TAMBAGENT_ENABLEFORCECARD", "1");
  const ScopedProperty property("VENDOR_MBT_TAMBAGENT_FORCECARD", "a,1,s");
  // The style and the spot light name no mode, yet forcing joins them to a. None of the items is
  // marked effective, but the forced card is.
  Cycle cycle(Modes("<Ability key_id='a'/><Ability key_id='a' priority='1' target_ui_zoom='3'/>") +
              ColorStyles("<ColorStyle key_id='1' flash_state='on'/>") +
              SpotLights("<SpotLight key_id='s'/>"));
  ASSERT_EQ(cycle.Supplement(), Texts{"a/1/s"});
  const _QRecommendNodeResult_& card = *cycle.cards[0];
  EXPECT_TRUE(card.effective && card.spotLightInfo);
  EXPECT_EQ(card.targetUiZoom, 3) << "of two modes with one key the later counts";
  EXPECT_EQ(card.flashState, "on");
}

}  // namespace
}  // namespace tamb::test
