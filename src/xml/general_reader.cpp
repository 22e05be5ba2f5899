/*
 * Reads settings that concern the agent as a whole, each function taking one piece from the root
 * element. The version is only logged; the others write into the caller's variables, which keep
 * their values when the CacheConfig or FocalLengthConfig element is missing.
 */
#include "xml/readers.h"

namespace tamb {

void _ParseVersion(ConfigElement root) {
  std::string version = "NoVersion";
  root.Read("version", version);
  LOGD("Xml Version = %s", version.c_str());
}

void _ParseCacheConfig(ConfigElement root, _QCacheParam_& cache) {
  if (const ConfigElement node = root.Child("CacheConfig")) {
    // The 256 passed here differs from the member's initial 128, as "3" differs from "5" for
    // first_card_cs. If the whole element is missing, these calls are skipped and the initial
    // values remain.
    node.Read("max_size", cache.maxSize, 256);
    node.Read("first_card_use", cache.firstCardUse);
    node.Read("first_card_cs", cache.firstCardCS, "3");
    node.Read("composition_num", cache.maxCompositionNum);
    node.Read("userdata_max_num", cache.userDataMaxNum);
  }
  LOGD(
      "[====] cacheParam.maxSize = %d, firstCardUse = %d, firstCardCS = %s, "
      "maxCompositionNum = %d, userDataMaxNum = %d!",
      cache.maxSize, cache.firstCardUse, cache.firstCardCS.c_str(), cache.maxCompositionNum,
      cache.userDataMaxNum);
}

// The log shows the value in force, in milliseconds, after the read.
void _ParseCloudAlgConfig(ConfigElement root, int32_t& waitTime) {
  root.Child("CloudAlgConfig").Read("wait_time", waitTime);
  LOGD("[====] CloudAlg wait_time = %d ms!", waitTime);
}

// The two lists are read separately, so a focal length added to the configuration needs its zoom
// ratio at the same position in the other list.
void _ParseFocalLengthConfig(ConfigElement root, _QFocalLengthConfig_& config) {
  LOGD("[@@@@] _ParseFocalLengthConfig ....");
  if (const ConfigElement node = root.Child("FocalLengthConfig")) {
    node.ReadList("focal_length", config.focalLengthBase);
    LogList("focalLengthConfig.focalLengthBase", config.focalLengthBase);
    node.ReadList("zoom_ratio", config.zoomRatioBase);
    LogList("focalLengthConfig.zoomRatioBase", config.zoomRatioBase);
  }
  LOGD("[@@@@] _ParseFocalLengthConfig finish ....");
}

}  // namespace tamb
