// A composition node with its neighbours, for tests that go from a frame to its proposals.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "composition/composition_rig.h"

namespace tamb::test {

// The head is 0.1 high and wide with its centre at (0.4, 0.3). The torso, 0.2 wide, stands 0.05 to
// the right of the body's middle.
inline void AddStandingPerson(FrameBuilder& frame) {
  frame.Person({200, 250, 500, 900}, {300, 250, 500, 600}, {350, 250, 450, 350});
}

// Together 0.2 wide and 0.5 high, their half bodies 0.2 high. The larger head is at (0.55, 0.33).
inline void AddPair(FrameBuilder& frame) {
  frame.Person({400, 300, 500, 800}, {400, 300, 500, 500}, {430, 300, 470, 340});
  frame.Person({500, 300, 600, 800}, {500, 300, 600, 500}, {520, 300, 580, 360});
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
  ProposalList Proposals() {
    EXPECT_EQ(node.PostProcess(&frame.args()), kQRetOk);
    return node.GetCompositionResultList();
  }

  // A whole cycle on the frame.
  ProposalList Plan() {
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
