// A composition node with its neighbours, for tests that go from a frame to its proposals.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "composition/composition_rig.h"

namespace tamb::test {

constexpr float kTolerance = 1e-5f;

inline auto Near(float value) { return testing::FloatNear(value, kTolerance); }
inline auto IsPoint(PointF point) { return testing::FieldsAre(Near(point.x), Near(point.y)); }
inline auto IsRect(RectF rect) {
  return testing::FieldsAre(Near(rect.left), Near(rect.top), Near(rect.right), Near(rect.bottom));
}

// A configuration with the usual box orders and no limit on the crops. `persons` goes inside
// "MODParam" and `others` beside it; both come first, and so win.
inline std::shared_ptr<XmlNode> PlanningConfig(const std::string& persons = "",
                                               const std::string& others = "") {
  return LoadConfig("<CompositionConfig>" + others + "<MODParam max_crop_num='0'>" + persons +
                    "<MaxBox order='body,bodyAF,face'/><MinBox order='face,bodyAF,body'/>"
                    "</MODParam><PortraitZoomParam zoom_levels_mm='23,46,92'/>"
                    "</CompositionConfig>");
}

struct PlanningRig : CompositionRig {
  explicit PlanningRig(const std::string& persons = "", const std::string& others = "")
      : CompositionRig(PlanningConfig(persons, others)) {
    frame.Salient({});  // The detector has answered, and found nothing.
  }

  _QCompositionMODParam_& modParam() { return config->compositionParam.compositionMODParam; }

  int32_t Rule() {
    EXPECT_EQ(node.Process(&frame.args()), kQRetOk);
    return node.GetCompositionRule();
  }

  // Plans for the subjects that the node has taken in.
  std::vector<_QCompositionNodeResult_> Proposals() {
    EXPECT_EQ(node.PostProcess(&frame.args()), kQRetOk);
    std::vector<_QCompositionNodeResult_> proposals;
    for (const auto& proposal : node.GetCompositionResultList()) proposals.push_back(*proposal);
    return proposals;
  }

  // A whole cycle on the frame.
  std::vector<_QCompositionNodeResult_> Plan() {
    node.Reset();
    Rule();
    return Proposals();
  }

  std::vector<std::string> PlannedNames() {
    std::vector<std::string> names;
    for (const auto& proposal : Plan()) names.push_back(proposal.compositionName);
    return names;
  }
};

}  // namespace tamb::test
