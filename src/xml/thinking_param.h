// How the vision-language model is run, and how its answers become texts for the user.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "xml/card_text_param.h"
#include "xml/prompt_param.h"

namespace tamb {

struct _QFocalLengthParam_ {
  float baseFocalLenth = 23;  // Millimetres at zoom ratio 1.
  std::vector<std::string> suffix;
};

// The size of each part of an answer: {low, high}, or empty.
struct _QAnswerSizeInfo_ {
  std::vector<float> first, second, third, fourth;
};

struct _QThinkingParam_ {
  // Running the model. "Sync" is on the calling thread.
  int32_t useVlm = 1;  // 0 is off.
  int32_t languageType = 0;
  bool vlmCreateSync = true;
  bool vlmRunSync = true;
  float runAsyncTimeoutTh = 1;  // Seconds of frame time.

  // Prompts.
  std::string vlmPrompt;
  _QDynamicPromptParam_ dynamicPromptParam;
  std::string secondTurnPrompt;
  std::string kpxPrompt;
  std::string kpxFallBackOut;
  std::map<std::string, std::vector<float>> kpxPresets;

  // Taking an answer apart. A count is how often a valid answer holds the tag.
  std::string splitTag;
  int32_t splitCount = 2;
  std::string packageTag;
  int32_t packageCount = 1;
  std::string compositionTag;
  int32_t compositionCount = 1;
  std::vector<std::string> vlmSceneSplitTag;
  std::vector<std::string> compositionFirtTag;
  _QAnswerSizeInfo_ answerSizeInfo;
  std::vector<std::vector<std::string>> blackList;  // Forbidden phrases, each in its parts.

  // Punctuation.
  std::vector<std::string> vlmEndFlag;  // What a finished sentence may end with.
  std::string sentenceEnd;              // What any other is closed with.
  std::string lineBreak;
  std::string lineSep;  // Between a card's title and its prefix.

  // Texts of the agent's states.
  std::vector<std::string> unstable, recognizing, recommending, noRecommend;
  std::string unstableDescribe, recognizingDescribe, recommendingDescribe, noRecommendDescribe;

  // The scene, and what stands in for the model's words on it.
  std::string sceneStrPrefix;
  _QAiSceneTagParam_ sceneDescribeTag;
  std::vector<std::string> sceneDescribe;
  int32_t greetingLimit = 32;
  std::vector<std::string> greetingFallbacks;
  std::vector<std::string> birdRecogFallbacks;

  // Texts of the cards.
  _QThinkingImmediateParam_ immediate;
  _QCardDescribeParam_ cardDescribe;
  _QThinkingRecommendParam_ recommend;
  _QCommonInfoParam_ commonInfo;
  _QFocalLengthParam_ focalLength;

  // What is shown, and when.
  int32_t maxRecommendNum = 8;
  bool showThinkingOnlyOnce = true;
  float describeShowTime = 1;
  int32_t delayFrameCount = 3;  // Frames that a card must stay picked.
  _QThinkingDelayParam_ thinkingDelayParam;
};

}  // namespace tamb
