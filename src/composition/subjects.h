// The subjects of a picture, persons or else salient objects, and how a frame's detections become
// them. All boxes are normalised and upright.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "composition/detections.h"
#include "orko_tamb_agent.h"
#include "utils/rect.h"

namespace tamb {

struct _QCompositionParam_;

inline const OptionalBox& Either(const OptionalBox& preferred, const OptionalBox& other) {
  return preferred ? preferred : other;
}

struct _QPersonBoxInfo_ {
  int32_t matchedCount = 1;  // The frames in which the person was seen.
  OptionalBox faceBox;       // The head.
  OptionalBox bodyAFBox;     // The half body.
  OptionalBox bodyBox;
  std::optional<float> yawAngle;

  // Chosen when the person is first scored, and kept for the rest of the cycle.
  OptionalBox maxBox;  // The outer box.
  OptionalBox minBox;  // The inner box, which the planners take for the head.
  OptionalBox fdFace;  // The face detector's face on this person.

  float score = 0;
  bool invalid = false;
};

// The detector's inner boxes are not used.
struct _QSODBoxInfo_ {
  int32_t matchedCount = 1;
  RectFWithConf outterBox;
};

struct _QBoxInfo_ {
  float imgW = 0;  // In pixels of the upright image; 0 for an unknown orientation.
  float imgH = 0;
  std::vector<_QPersonBoxInfo_> personBoxInfoList;
  std::vector<_QSODBoxInfo_> sodBoxInfoList;

  bool HasImage() const { return imgW > 0 && imgH > 0; }
};

// The largest box of that kind among the persons; of equal ones the first.
OptionalBox LargestBox(const _QBoxInfo_& boxInfo, OptionalBox _QPersonBoxInfo_::*kind);

// Adds the frame's subjects to those of the cycle's earlier frames.
void MergeFrameSubjects(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                        _QBoxInfo_& history);

// Drops the subjects that were seen too rarely, and all salient objects but the surest.
void _FilterHistoryByMatchCount(const _QCompositionParam_& param, _QBoxInfo_& history);

}  // namespace tamb
