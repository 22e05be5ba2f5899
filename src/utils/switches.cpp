#include "utils/switches.h"

#include "platform/properties.h"

namespace tamb {
namespace {

bool IsOpen(const char* closeProperty) { return qel::getIntProperty(closeProperty, 0) == 0; }

}  // namespace

bool IsRecommendEnabled() { return IsOpen("vendor.mbt.TambAgent.closerecommend"); }

bool IsAbilityEnabled() {
  return IsRecommendEnabled() && IsOpen("vendor.mbt.TambAgent.closeability");
}

bool IsColorStyleEnabled() {
  return IsRecommendEnabled() && IsOpen("vendor.mbt.TambAgent.closecolorstyle");
}

bool IsCompositionEnabled() {
  return IsRecommendEnabled() && IsOpen("vendor.mbt.TambAgent.closecomposition");
}

bool IsGuidingCompositionEnabled() {
  return IsCompositionEnabled() && IsOpen("vendor.mbt.TambAgent.closeguidingcomp");
}

bool IsVLMEnabled() { return IsRecommendEnabled() && IsOpen("vendor.mbt.TambAgent.closeVLM"); }

float GetResetIntervalProp() {
  return qel::getFloatProperty("vendor.mbt.TambAgent.resetInterval", 0.0f);
}

}  // namespace tamb
