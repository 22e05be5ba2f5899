// Looking up the configured words for a card, as prompts, titles and greetings all do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orko_tamb_agent.h"
#include "recommend/card.h"
#include "thinking/params.h"
#include "xml/thinking_param.h"

namespace tamb {

using Card = _QRecommendNodeResult_;
using EntryList = std::vector<_QThinkingBase_>;

// Each finder answers the first match, or null.

// The entry of an item that is switched on for titles and prompts (`use`).
const _QThinkingBase_* FindTitleEntry(const EntryList& entries, std::string_view keyID);

// The entry of an item that is switched on for greetings (`t_use`).
const _QThinkingBase_* FindGreetingEntry(const EntryList& entries, std::string_view keyID);

// What prompts call an item.
const std::string* FindPromptWording(const _QReplaceMap_& wordings, std::string_view keyID);

const Card* FindPickedCard(const _QVLMQueryParam_& param);
const Card* FindClassicComposition(const CardList& cards);

// The user picked the card whose capture settings the model chooses.
bool IsPresetCardPicked(const _QVLMQueryParam_& param);

// Whether the feature of the preview that an entry names is at work.
bool IsPreviewFeatureOn(const QPreviewCOTParam& preview, std::string_view keyID);

}  // namespace tamb
