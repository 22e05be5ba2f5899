#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abstract_node.h"
#include "base/override_node.h"
#include "orko_tamb_agent.h"
#include "recommend/card.h"

namespace tamb {

class ColorStyleNode;
class CompositionNode;
class ModeSceneNode;
class SpotLightNode;
class XmlNode;
struct _QAbilityNodeProcessParam_;

struct _QRecommendNodeCreateParam_ {
  std::shared_ptr<ModeSceneNode> modeSceneNode;
  std::shared_ptr<ColorStyleNode> colorStyleNode;
  std::shared_ptr<SpotLightNode> spotLightNode;
  std::shared_ptr<XmlNode> xmlNode;
  std::shared_ptr<CompositionNode> compositionNode;  // Optional, and may be filled in later.
};

struct _QRecommendNodeProcessParam_ {
  bool recommend = false;
  const _QAbilityNodeProcessParam_* modeSceneNodeProcessParam = nullptr;
  const _QAbilityNodeProcessParam_* colorStyleNodeProcessParam = nullptr;
  const _QAbilityNodeProcessParam_* spotLightNodeProcessParam = nullptr;
};

struct _QRecommendNodePostProcessParam_ {
  // In and out: answers that describe a card which is no longer the first come back blank.
  std::vector<std::string> vlmAnswerList;
  float uiZoomRatio = 0;
  bool appendWhenNoResult = false;
};

// What is to be done next, listed in the order of a cycle. The values are codes, not that order:
// compare a step only for equality, never with < or >.
enum RecommendStep : int32_t {
  kStepComposition = 10001,
  kStepColorStyle = 4,
  kStepSpotLight = 2,
  kStepMode = 7,
  kStepItemsDone = 1,
  kStepCombine = 6,
  kStepCardsBuilt = 0,
};

// Turns the recommended modes, colour styles, spot lights and compositions into cards. A cycle is
// Process until it answers kStepCombine, CombineAndProcess, SupplementProcess on any number of
// frames, PostProcess, and Reset. The frame that a call takes is never null.
class RecommendNode : public TambAgentAbstractNode {
 public:
  // The record must outlive the node.
  explicit RecommendNode(const _QRecommendNodeCreateParam_* param);
  ~RecommendNode() override;

  // Runs one of the other nodes, so that no frame pays for all of them, and answers the next step.
  int32_t Process(const QTambAgentInArgs* pInArgs,
                  const _QRecommendNodeProcessParam_* processParam);

  // Builds the cards, once per cycle.
  int32_t CombineAndProcess(const QTambAgentInArgs* pInArgs);

  // Applies the forced card, follows the frame's zoom, and prunes and orders the cards.
  int32_t SupplementProcess(const QTambAgentInArgs* pInArgs);

  // Drops the cards that the model's answers rule out, and draws some if none is left.
  int32_t PostProcess(_QRecommendNodePostProcessParam_* postProcessParam);

  void Reset();

  // Only Process, CombineAndProcess and Reset move the step.
  int32_t GetProcessStep() const { return processStep; }

  // The cycle's cards in output order. Composition, thinking and the agent write into them.
  CardList recommendResultList;

  // What the cycle has seen so far; some modes are recommended only then.
  bool bBirdDetected_ = false;
  bool bRecommendAIGC_ = false;

 private:
  bool CheckParam() const;
  static bool CheckProcessParam(const _QRecommendNodeProcessParam_* processParam);
  int32_t _RunStep(const QTambAgentInArgs* pInArgs, const _QRecommendNodeProcessParam_& param);
  bool _RunComposition(const QTambAgentInArgs* pInArgs);

  const _QRecommendNodeCreateParam_* param_;
  ItemMap abilityMap;
  ItemMap colorStyleMap;
  ItemMap spotLightMap;
  int32_t processStep = kStepComposition;
  OverrideNode overrideNode_;
};

}  // namespace tamb
