// Lets the model's description of the picture rule modes out.
#pragma once

#include <string>
#include <vector>

#include "recommend/card.h"
#include "xml/post_process_param.h"

namespace tamb {

// Marks for removal the cards of every listed mode unless the text has all words of one of its
// white groups and of none of its black groups. True when that strikes the card numbered 0.
bool MarkByBlackWhiteLists(CardList& cards, const std::vector<_QBlackWhiteParam_>& lists,
                           const std::string& text);

}  // namespace tamb
