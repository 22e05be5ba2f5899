// From everyone in the picture to the persons that it is of.
#pragma once

#include "composition/subjects.h"

namespace tamb {

// For a generated image the persons are scored with parameters of their own.
enum class PersonMode { kNormal, kAIGC };

// Completes the persons' boxes, scores them and drops the bystanders. Those who stay have a
// `maxBox` and a `minBox`, and the best scored comes first.
void _NowPersonInfoProcess(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                           PersonMode mode, _QBoxInfo_& boxInfo);

}  // namespace tamb
