#pragma once

#include "xml/config_element.h"
#include "xml/guidance_texts.h"

namespace tamb {

// Reads the "Thinking" child of the composition's section.
void _ParseCompositionThinking(ConfigElement section, _QCompositionThinkingParam_& param);

}  // namespace tamb
