// A composition node with cards that the test deals itself.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "composition/composition_rig.h"

namespace tamb::test {

// Each message has one wording, which names it.
inline constexpr char kGuidanceTexts[] = R"(
  <Thinking>
    <Person>
      <Condition threshold="0:0.4" value="left in crop" title="Left" time="3"/>
      <DefaultGreetings value="hello" time="4"/>
      <LostGreetings value="face lost" time="5"/>
      <DefaultClassicTitle value="Classic"/>
      <DefaultCreativeTitle value="Creative"/>
      <HoldParam reach="hold" reach_time="6"/>
    </Person>
    <NonPerson>
      <Condition threshold="-45:45" value="right"/>
      <Condition threshold="45:135" value="up"/>
      <DefaultGreetings value="scenery" time="7"/>
      <HoldParam time="1" notreach="wait" notreach_time="8"/>
    </NonPerson>
    <Finish value="done" time="9" type="5"/>
    <GuidingThinking>
      <LostGreetings value="head lost"/>
      <PitchUp value="pitch up"/>
      <PitchDown value="pitch down"/>
      <PosNotOK value="aim"/>
      <MoveCloser value="closer"/>
      <MoveFarther value="farther"/>
    </GuidingThinking>
  </Thinking>)";

struct GuidanceRig : CompositionRig {
  explicit GuidanceRig(const std::string& settings = "")
      : CompositionRig(LoadConfig("<CompositionConfig>" + settings + kGuidanceTexts + R"(
          <MODParam>
            <MaxBox order="body"/><MinBox order="face"/>
            <SelfAreaRange face="0.005:1"/>
            <CropStrategiesH><CropStrategy name="plain" pitch_recommend="5"/></CropStrategiesH>
            <CompositionFactorConf><AIGCEntryClsConf value="0.5,0.5"/></CompositionFactorConf>
          </MODParam></CompositionConfig>)")) {}

  _QRecommendNodeResult_& AddCard() {
    return *cards.emplace_back(std::make_shared<_QRecommendNodeResult_>());
  }

  // A card for one of the configured box conditions and one of the host's lists of candidates.
  _QRecommendNodeResult_& AddBoxCard(size_t condition = 0, int32_t compositionIndex = 0) {
    _QRecommendNodeResult_& card = AddCard();
    card.compositionBoxConidtion =
        &config->compositionParam.compositionConidtions.at(0).boxConditions.at(condition);
    card.compositionResult.hasCompositionBox = true;
    card.compositionResult.compositionBox = kWholeImage;
    card.compositionResult.compositionIndex = compositionIndex;
    return card;
  }

  // Shows the node one standing person, which settles the single-person rule.
  void SeeOnePerson() {
    frame.Person({400, 300, 600, 900}, {400, 300, 600, 600}, {450, 300, 550, 400});
    node.Process(&frame.Salient({400, 300, 600, 900}).args());
    ASSERT_EQ(node.GetCompositionRule(), kSinglePersonRule);
  }

  // One more person, seen only by a head centred at the given pixel.
  void AddHead(int32_t centerX, int32_t centerY, int32_t size = 100) {
    const int32_t half = size / 2;
    frame.Person({}, {}, {centerX - half, centerY - half, centerX + half, centerY + half});
  }

  // Replaces the frame's subjects by one head, given in pixels.
  //
  // Guidance to a head hides a gate: once it follows a head, it takes a head of the next frame only
  // if its centre moved at most 0.25 of the picture (250 pixels) and its area changed at most
  // threefold, either way (HeadTrackParam's defaults, which the rig keeps). Any other head is not
  // seen, and the guide goes on from the head of before. So a row that shows a head of 57 pixels
  // after one of 100 fails as if the head had not changed.
  void ShowHead(int32_t centerX, int32_t centerY, int32_t size = 100) {
    frame.NoSubjects();
    AddHead(centerX, centerY, size);
  }

  void PostProcess() { ASSERT_EQ(node.PostProcess(&frame.args()), kQRetOk); }

  // Guides to the first card, on frames a quarter of a second apart.
  const _QCompositionNodeResult_& Guide(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      EXPECT_EQ(node.GuidingProcess(&frame.Advance(0.25).args(), 0), kQRetOk) << "frame " << i;
    return cards.at(0)->guidingResult;
  }
};

}  // namespace tamb::test
