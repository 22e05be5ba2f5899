// What the agent remembers of a frame once the host has taken its record back.
#pragma once

#include <cstdint>
#include <vector>

#include "utils/rect.h"

namespace tamb {

// The detectors' results. Boxes are valid, normalised and upright.
struct CachedFrame {
  int64_t timeStamp = 0;

  int32_t cachedAiSceneType = -1;  // The scene class held at this frame, -1 for none.
  float cachedAiSceneConf = 0;

  // States (1 = present) and confidences by class id. The scene's run on into the HDR classes and
  // then the white-balance classes.
  std::vector<int32_t> cachedAiSceneResult;
  std::vector<float> cachedAiSceneConfs;
  std::vector<int32_t> cachedAiCSResult;
  std::vector<float> cachedAiCSConfs;

  std::vector<RectFWithConf> cachedFaceList;

  // One index names one person in all three.
  std::vector<RectFWithConf> cachedBodyList;
  std::vector<RectFWithConf> cachedBodyAFList;
  std::vector<RectFWithConf> cachedBodyFaceList;

  int32_t cachedMicroDetect = 0;
  int32_t cachedMotionRecommend = 0;
  bool cachedFlashPortrait = false;
  bool cachedFireworksPortrait = false;
  int32_t cachedStableCount = 0;  // How many of the three newest stable flags were set.
};

// Whether the phone was still, by the gyroscope, by the motion vectors and by both.
struct StableFlags {
  int64_t timeStamp = 0;
  bool gyro = false;
  bool mm = false;
  bool gyroMM = false;
};

}  // namespace tamb
