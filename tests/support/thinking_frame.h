#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/frame_builder.h"
#include "thinking/params.h"
#include "xml/general_param.h"
#include "xml/item.h"
#include "xml/thinking_param.h"

namespace tamb::test {

// The thinking node's record of a frame, with everything that it points at. It starts with an empty
// configuration, no cards and a 4 x 2 picture.
struct ThinkingFrame : _QVLMQueryParam_ {
  ThinkingFrame() {
    host.Picture(4, 2);
    thinkingParam = &config;
    focalLengthConfig = &lenses;
    recommendResultList = &cards;
    image = &host->image;
    previewCOTParam = &host->previewCOTParam;
    aiSceneResult = &host->aiSceneResult;
  }

  _QRecommendNodeResult_& AddCard(std::string abilityID, std::string colorStyleID = "") {
    _QRecommendNodeResult_& card = *cards.emplace_back(std::make_shared<_QRecommendNodeResult_>());
    card.abilityInfo = std::make_shared<_QBaseInfo_>();
    card.abilityID = std::move(abilityID);
    card.colorStyleID = std::move(colorStyleID);
    return card;
  }

  FrameBuilder host;
  _QThinkingParam_ config;
  _QFocalLengthConfig_ lenses;
  CardList cards;
};

// Adds the wording of an item to one of the configuration's lists.
inline _QThinkingBase_& AddEntry(std::vector<_QThinkingBase_>& list, const std::string& key,
                                 std::string name, std::vector<std::string> phrases = {}) {
  _QThinkingBase_& entry = list.emplace_back();
  entry.keyID = entry.keyName = key;
  entry.name = std::move(name);
  entry.valueList = std::move(phrases);
  return entry;
}

}  // namespace tamb::test
