// The cards' titles, made of configured names. A card that has one keeps it.
#pragma once

#include "thinking/params.h"

namespace tamb {

// `title` and, with it, the lines of `cardDescribe`.
void _PrepareCardTitle(const _QVLMQueryParam_& param);

// `cotTitle`, the chain-of-thought title by which greetings name a card.
void _PreapareCOTTitle(const _QVLMQueryParam_& param);

}  // namespace tamb
