// Readers of the subject and crop parameters. Each fills a fresh record from its own element
// under `parent`, which is the "CompositionConfig" section unless said otherwise.
#pragma once

#include "xml/config_element.h"
#include "xml/subject_param.h"

namespace tamb {

void _ParseCompositionMODParam(ConfigElement parent, _QCompositionMODParam_& param);
void _ParseCompositionSODParam(ConfigElement parent, _QCompositionSODParam_& param);
void _ParseCompositionAIParam(ConfigElement parent, _QCompositionAIParam_& param);
void _ParseExtraCompostionRecommend(ConfigElement parent, _QExtraCompRecommendParam_& param);
void _ParseUnGuidingParam(ConfigElement parent, _QUnGuidingParam_& param);

// Under "MODParam" or "AIGCParams".
void _ParseCompositionScoreParam(ConfigElement parent, _QCompositionScoreParam_& param);

// Under "MODParam" or "SODParam".
void _ParseBoxMatchParam(ConfigElement parent, _QBoxMatchParam_& param);

// Under "MODParam".
void _ParseCropStrategies(ConfigElement parent, const char* name,
                          std::vector<_QCropStrategy_>& strategies);
void _ParseCompositionFactorConf(ConfigElement parent, _QCompositionFactorConf_& conf);

}  // namespace tamb
