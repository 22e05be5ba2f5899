// One recommendation card: a mode, and what goes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "composition/composition_result.h"
#include "xml/item.h"

namespace tamb {

struct _QCompositionBoxConidtion_;

struct _QRecommendNodeResult_ {
  // Every card in a list has its mode. A forced card may name a colour style or a spot light that
  // is not configured, and then has the key without the item.
  ItemPtr abilityInfo;
  ItemPtr colorStyleInfo;
  ItemPtr spotLightInfo;
  std::string abilityID;
  std::string colorStyleID;
  std::string spotLightID;
  std::string spotLightName;
  bool effective = false;
  bool toRemove = false;    // Asks the next removal pass to erase the card.
  int32_t resultIndex = 0;  // Its position when the list was last numbered.

  // The frame that the card was built on.
  float uiZoomRatio = 0;
  int32_t laserDistance = 0;

  // The capture settings that it recommends.
  float targetUiZoom = -1;  // Above 0 when set.
  std::string targetMM;
  std::string bokehDegree;
  std::string flashState;

  // Written by the thinking node.
  std::string immediateGreetings;
  std::string title;
  std::vector<std::string> cardDescribe;
  std::string cotTitle;
  std::string greeting;

  // Kept by the agent while the card is shown.
  int64_t firstReturnTimeStamp = 0;
  int32_t resultFrameCount = 0;
  int32_t pickedFrameCount = 0;  // Frames in a row as the picked card.
  bool thinkingDelayReached = true;
  int32_t aiSceneSendCount = 0;
  int32_t aiSceneResultIndex = -1;
  int32_t aiCSSendCount = 0;
  int32_t aiCSResultIndex = -1;

  // The composition waits until the person (MOD) and salient-object (SOD) inputs are ready.
  bool modReady = true;
  int32_t modReceiveCount = 0;
  int32_t modSendCount = 0;
  bool sodReady = true;
  int32_t sodReceiveCount = 0;
  int32_t sodSendCount = 0;

  // The composition as planned, and the configured condition that it came from, if any.
  _QCompositionNodeResult_ compositionResult;
  const _QCompositionBoxConidtion_* compositionBoxConidtion = nullptr;

  // The guidance, which works on a snapshot of the composition while the card is picked.
  _QCompositionNodeResult_ guidingResult;
  int32_t pickedTimes = 0;   // Guidance calls; at 0 the next one takes the snapshot.
  int32_t guidingTimes = 0;  // Guided frames whose hold check passed.
  bool firstGuidedFrame = false;
  bool needShowGuidingThinking = true;
  int64_t guidingStartTimeStamp = 0;
  int64_t guidingThinkingTimeStamp = 0;
};

using CardPtr = std::shared_ptr<_QRecommendNodeResult_>;
using CardList = std::vector<CardPtr>;

}  // namespace tamb
