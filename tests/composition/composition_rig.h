// A composition node wired to its neighbours, and a frame to show it.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <utility>

#include "cache/cache_node.h"
#include "composition/composition_node.h"
#include "recommend/recommend_node.h"
#include "support/config.h"
#include "support/frame_builder.h"

namespace tamb::test {

constexpr float kTolerance = 1e-5f;

inline auto Near(float value) { return testing::FloatNear(value, kTolerance); }
inline auto IsPoint(PointF point) { return testing::FieldsAre(Near(point.x), Near(point.y)); }
inline auto IsRect(RectF rect) {
  return testing::FieldsAre(Near(rect.left), Near(rect.top), Near(rect.right), Near(rect.bottom));
}

struct CompositionRig {
  explicit CompositionRig(std::shared_ptr<XmlNode> loaded) : config(std::move(loaded)) {}

  // Members are built in this order, and init takes the addresses of the cache, the configuration
  // and the recommend node, so they have to precede it, as init precedes node.
  std::shared_ptr<XmlNode> config;
  CacheNode cache{{}};
  RecommendNode recommend{nullptr};
  // An alias of the recommend node's own list: a card added here is at once one of its results.
  CardList& cards = recommend.recommendResultList;
  _QCompositionNodeInitParam_ init{&cache, &config->compositionParam, &recommend};
  CompositionNode node{&init};
  FrameBuilder frame;
};

}  // namespace tamb::test
