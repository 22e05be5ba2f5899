#pragma once

#include "xml/composition_param.h"
#include "xml/config_element.h"

namespace tamb {

// Reads the "CompositionConfig" section into a fresh record.
void ReadCompositionConfig(ConfigElement root, _QCompositionParam_& param);

}  // namespace tamb
