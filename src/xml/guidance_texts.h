// What the user reads while being guided to a composition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utils/relation.h"

namespace tamb {

// One message in several wordings, of which one is drawn each time.
struct GuidanceText {
  std::vector<std::string> value;
  _QRelationValue_<float> timeTh{-1, kGreaterEqual};  // Seconds on screen.
  int32_t type = -1;                                  // Tells the host which message it is.
};

// A message, and card titles, for when a measure lies within `threshold`.
struct _QCompTkCondition_ {
  std::vector<float> threshold{0, 2};
  GuidanceText text;
  std::vector<std::string> title;
};

// The texts for one kind of subject.
struct _QCompTkParam_ {
  std::vector<_QCompTkCondition_> tkConditions;
  GuidanceText defaultGreetings;
  GuidanceText lostGreetings;
  std::vector<std::string> defaultClassicTitle;
  std::vector<std::string> defaultCreativeTitle;

  // How near the guide point must come to its target.
  _QRelationValue_<float> xDisTh{0.03f, kLessEqual};
  _QRelationValue_<float> yDisTh{0.03f, kLessEqual};

  // How long a card that leaves the user nothing to do is held, and what is said meanwhile.
  _QRelationValue_<float> holdTimeTh{2, kGreaterEqual};
  GuidanceText notreach;
  GuidanceText reach;
};

// The instructions of head tracking. Only `lostGreetings` has a time.
struct _QGuidingThinkingParam_ {
  GuidanceText lostGreetings{{}, {2, kGreaterEqual}, -1};
  GuidanceText pitchUp{{}, {}, 0};
  GuidanceText pitchDown{{}, {}, 1};
  GuidanceText posNotOK{{}, {}, 2};
  GuidanceText moveCloser{{}, {}, 3};
  GuidanceText moveFarther{{}, {}, 4};
};

struct _QCompositionThinkingParam_ {
  _QCompTkParam_ personTkParam;
  _QCompTkParam_ nonPersonTkParam;
  GuidanceText finish;
  _QRelationValue_<float> timeoutTh{2, kGreaterEqual};
  int32_t useGlobalTimeout = 0;
  _QGuidingThinkingParam_ guidingThinking;
};

}  // namespace tamb
