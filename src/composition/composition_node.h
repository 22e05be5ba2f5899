// Finds the picture's subject, proposes crops of it and guides the user to the one picked.
#pragma once

#include <cstdint>
#include <optional>

#include "base/abstract_node.h"
#include "composition/composition_result.h"
#include "composition/subjects.h"
#include "orko_tamb_agent.h"

namespace tamb {

class CacheNode;
class RecommendNode;
struct _QCompositionParam_;

// Owned by the agent; it and all that it points to outlive the node.
struct _QCompositionNodeInitParam_ {
  const CacheNode* cacheNode = nullptr;
  const _QCompositionParam_* compositionParam = nullptr;
  RecommendNode* recommendNode = nullptr;
  bool compositionEnabled = true;
  // The agent's copy of the cycle's first classification. While null, the frame's own is read.
  const QClsQuintorResult* cachedClsQuintorResult = nullptr;
};

class CompositionNode : public TambAgentAbstractNode {
 public:
  explicit CompositionNode(const _QCompositionNodeInitParam_* initParam);
  ~CompositionNode() override;

  // Takes in the frame's subjects and chooses the composition rule. Always answers kQRetOk.
  int32_t Process(const QTambAgentInArgs* pInArgs);

  // Plans the rule's crops, or judges the host's candidate boxes for the cards.
  int32_t PostProcess(const QTambAgentInArgs* pInArgs);

  // One frame of guidance to the composition of the card at `guidingIndex`.
  int32_t GuidingProcess(const QTambAgentInArgs* pInArgs, int32_t guidingIndex);

  // Forgets the recommendation cycle.
  void Reset();

  int32_t GetCompositionRule() const;
  const ProposalList& GetCompositionResultList() const { return compositionResultList_; }

  // Process waits for the host's salient-object result.
  bool IsFrameNotProcessed() const { return frameNotProcessed; }
  void ClearFrameNotProcessed() { frameNotProcessed = false; }

  // The picture shows one person fit for a generated image; its class also calls for one.
  bool IsAIGCEligible() const { return aigcEligible; }
  bool IsAIGCOnCloud() const { return bAIGCOnCloud; }
  void ClearAIGCOnCloud() { bAIGCOnCloud = false; }

 private:
  bool _CheckInitParam() const;
  static bool _CheckInArgs(const QTambAgentInArgs* pInArgs);
  const _QCompositionParam_& Param() const { return *initParam_->compositionParam; }

  void _NowInfoProcess(const QTambAgentInArgs& in);
  void _UpdateReadyCounters();
  void _CompositionROIProcess(const QTambAgentInArgs& in);

  // Nothing for a rule that has no planner.
  std::optional<ProposalList> _PlanCrops(const QTambAgentInArgs& in) const;

  const _QCompositionNodeInitParam_* initParam_;
  _QBoxInfo_ boxInfo_;
  CompositionRule compositionRule = kNoRule;
  ProposalList compositionResultList_;
  bool frameNotProcessed = false;
  bool bAIGCOnCloud = false;
  bool aigcEligible = false;
};

}  // namespace tamb
