// Answers the state machine's questions about how still the phone is held.
#pragma once

#include "base/abstract_node.h"
#include "cache/cache_node.h"
#include "orko_tamb_agent.h"
#include "xml/stable_param.h"

namespace tamb {

// Neither is null, and both stay valid for as long as the node is asked anything.
struct _QStableNodeInitParam_ {
  const _QStableParam_* stableParam = nullptr;
  CacheNode* cacheNode = nullptr;
};

// Each check smooths the cached stable flags by its own configured rule. After a positive answer it
// rests for the rule's interval, during which IsRecognizing answers false and the others true.
class StabelNode : public TambAgentAbstractNode {
 public:
  explicit StabelNode(const _QStableNodeInitParam_& initParam);
  ~StabelNode() override;

  // The dwell gate: while it is closed every check answers false.
  void SetEnable(bool enable);
  bool IsEnabled() const { return enableFlag; }

  // Whether this frame's motion vectors show a still phone. Without vectors they do not.
  bool CalculateMMStableFlag(const QTambAgentInArgs& in) const;

  // Still enough to start recognising.
  bool IsRecognizing(const QTambAgentInArgs& in);

  // Despite the name: true when the phone moved too much to go on recognising.
  bool IsKeepStabel(const QTambAgentInArgs& in);

  // Still enough to recommend.
  bool IsRecommanding(const QTambAgentInArgs& in, bool reRecommend);

  // Only the dwell gate.
  bool IsRecommanded() const;

  // Moved enough to reset the agent, during guidance and outside it: "rest" is a reset, never a
  // phone at rest. The two share the interval after a positive answer.
  bool IsGuidingRest(const QTambAgentInArgs& in, bool finishReset);
  bool IsRest(const QTambAgentInArgs& in);

 private:
  struct Check;

  bool _Evaluate(const Check& check, const _QStableSmoothParam_& rule, const QTambAgentInArgs& in);

  const _QStableParam_& param_;
  CacheNode& cache_;
  bool enableFlag = true;
};

}  // namespace tamb
