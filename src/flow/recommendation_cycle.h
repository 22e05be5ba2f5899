// What the agent holds for one recommendation cycle, from one reset to the next. A reset replaces
// it with a new one.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/host_copies.h"

namespace tamb {

struct RecommendationCycle {
  bool reRecommendActive = false;
  std::string SessionId;
  std::string echoHeatState_;
  std::unique_ptr<const ClsQuintorResultCopy> clsQuintorResultCache_;

  bool vlmcreateReady = false;  // The cycle has come to the model's turn.
  bool vlmRunReady = false;     // That turn is over; not that the model may be run.
  bool embeddingCycleDone = false;
  std::vector<int32_t> embeddingHitIds;

  // Follow-up turns.
  int32_t lastPickedIdx = -1;
  int32_t lastInteractionTurn = 0;
  std::vector<std::string> cardCODCache;  // By card; empty until the card has an answer.
  std::optional<int32_t> answeredCard;    // The card that the thinking node's answer is about.

  // Things that the host is asked once.
  bool compositionMethodReturned = false;
  bool birdRecogReturned = false;

  // The host's object recognition.
  bool bRunObjRecDeviceModel = false;  // Its on-device result has been taken over.
  bool bCloudResultReady = false;      // No answer of the cloud is awaited any more.
  std::string tagTitle;
  std::string tagDescribe;
  std::string birdCardCOD;

  // An object even before anything is added, so that the host never reads null.
  Json::Value eventTracking{Json::objectValue};
};

}  // namespace tamb
