// What kind of picture the subjects make.
#pragma once

#include <optional>

#include "composition/composition_result.h"
#include "composition/subjects.h"

namespace tamb {

// The rule for subjects that have been through _NowPersonInfoProcess; nothing when none applies.
std::optional<CompositionRule> ChooseRule(const _QBoxInfo_& boxInfo, float uiZoomRatio,
                                          const _QCompositionParam_& param);

// Whether the picture is of one person from whom the cloud could generate an image. It judges the
// persons by its own parameters, and so works on a copy.
bool IsFitForAIGC(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                  _QBoxInfo_ aigcBoxInfo);

}  // namespace tamb
