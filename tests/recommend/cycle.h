// The real nodes of a recommendation cycle, driven as the agent drives them.
#pragma once

#include <memory>
#include <string>

#include "ability/color_style_node.h"
#include "ability/mode_scene_node.h"
#include "ability/spot_light_node.h"
#include "recommend/recommend_node.h"
#include "support/recommender_step.h"

namespace tamb::test {

// Each card as "mode/colour style/spot light/composition", without trailing slashes.
inline Texts Summary(const CardList& cards) {
  Texts texts;
  for (const CardPtr& card : cards) {
    std::string text = card->abilityID + "/" + card->colorStyleID + "/" + card->spotLightID + "/" +
                       card->compositionResult.compositionName;
    texts.push_back(text.erase(text.find_last_not_of('/') + 1));
  }
  return texts;
}

struct Cycle : RecommenderStep {
  explicit Cycle(std::string_view sections) : RecommenderStep(sections) {}

  int32_t Step() {
    Cache();
    return node.Process(&frame.args(), &steps);
  }

  Texts Combine() {
    for (int i = 0; i < 5; ++i) Step();
    node.CombineAndProcess(&frame.args());
    return Summary(cards);
  }

  // Everything up to the model's answers.
  Texts Supplement() {
    Combine();
    node.SupplementProcess(&frame.args());
    return Summary(cards);
  }

  _QRecommendNodeCreateParam_ nodes{std::make_shared<ModeSceneNode>(),
                                    std::make_shared<ColorStyleNode>(),
                                    std::make_shared<SpotLightNode>(), param.xmlNode, nullptr};
  _QRecommendNodeProcessParam_ steps{true, &param, &param, &param};
  RecommendNode node{&nodes};
  CardList& cards = node.recommendResultList;
};

}  // namespace tamb::test
