// Properties that turn features off, read at every call. Every feature is on by default, and is off
// whenever the feature that it builds on is.
#pragma once

namespace tamb {

bool IsRecommendEnabled();
bool IsAbilityEnabled();
bool IsColorStyleEnabled();  // Also governs the spot lights.
bool IsCompositionEnabled();
bool IsGuidingCompositionEnabled();
bool IsVLMEnabled();

// Seconds between forced resets, 0 when unset.
float GetResetIntervalProp();

}  // namespace tamb
