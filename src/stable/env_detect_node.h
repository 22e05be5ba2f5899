// Records the shooting environment, frame by frame.
#pragma once

#include <cstdint>

#include "base/abstract_node.h"
#include "orko_tamb_agent.h"
#include "utils/window.h"

namespace tamb {

class RecommendNode;

struct _QEnvDetectNodeInitParam_ {
  const RecommendNode* recommendNode = nullptr;  // Nothing is recorded without one.
  int32_t maxSize = 256;                         // Frames that the series keeps.
};

struct Environment {
  int32_t orientation = 0;
  float uiZoomRatio = 0;
  int32_t flashLampSetting = 0;
  int32_t aspectRatio = 0;
};

class EnvDetectNode : public TambAgentAbstractNode {
 public:
  explicit EnvDetectNode(const _QEnvDetectNodeInitParam_& initParam);
  ~EnvDetectNode() override;

  // Records the frame, whether the node is enabled or not.
  void Update(const QTambAgentInArgs& in);

  // No change of the environment counts as a reason to reset the agent.
  bool IsEnvChange() const { return false; }

  void SetEnable(bool enable);
  void Reset() { series_.Clear(); }

  const Window<Environment>& series() const { return series_; }

 private:
  const _QEnvDetectNodeInitParam_ initParam_;
  Window<Environment> series_;
  bool enableFlag = true;
};

}  // namespace tamb
