// The building blocks of a prompt that is fitted to the frame and its context.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tamb {

struct _QRangeName_ {
  std::vector<float> vRange;  // {low, high}, or empty.
  std::string vName;
  int32_t priority = 0;
};

// Names a number, such as the month or the hour, by the range that it lies in.
struct _QRangeNameParam_ {
  std::vector<_QRangeName_> rangeNames;  // By priority.
  std::string nameDefault;
  std::string replace;  // The placeholder that the name fills.
  int32_t useType = 1;
};

// Names the classes of the scene classifier.
struct _QAiSceneTagParam_ {
  // Parallel, but may differ in length.
  std::vector<int32_t> aiSceneLables;
  std::vector<float> aiSceneConfs;
  std::vector<std::string> names;

  std::string nameDefault;
  std::string replace;  // The placeholder that the names fill.
  std::string connector;
  int32_t maxNum = 0;
  int32_t useType = 1;
  int32_t sortedByConf = 0;
};

struct _QReplacePair_ {
  std::string src;
  std::string dst;
  int32_t priority = 0;
};

struct _QReplaceMap_ {
  std::vector<_QReplacePair_> pairs;  // By priority.
  std::string defaultStr;
};

struct _QParadigm_ {
  std::string name;
  float weight = 0;  // Above 0 in every listed paradigm.
};

struct _QDynamicPromptParam_ {
  // 0, 1 and 2 select a template; any other value the fixed prompt.
  int32_t useDynamicType = -1;
  std::string promptTemplate;
  std::string promptTemplate1;
  std::string promptTemplate2;

  // The two placeholders for cards, and what encloses their texts.
  int32_t firstUseType = 1;
  std::string firstReplace, firstStart, firstEnd;
  int32_t secondUseType = 1;
  std::string secondReplace, secondStart, secondEnd;

  _QRangeNameParam_ season;
  _QRangeNameParam_ dayTime;
  _QAiSceneTagParam_ aiSceneTag;

  std::string defaultCompositionName;
  std::string defaultColorStyle;
  std::vector<_QReplacePair_> replacePairs;   // By priority.
  std::vector<_QReplacePair_> replacePairs1;  // By priority.
  _QReplaceMap_ ability2Prompt;
  _QReplaceMap_ colorStyle2Prompt;
  std::vector<std::string> addCSAbility;
  std::vector<std::string> addCompositionAbility;
  std::string connectorStr;
  std::string sceneRemovePrefix;
  std::vector<_QParadigm_> paradigms;

  // How likely each piece of context is to be mentioned.
  float infoRatio = 0.5f;
  float festivalRatio = 1.0f;
  float seasonRatio = 0.8f;
  float timePeriodRatio = 0.8f;
  float cityRatio = 0.5f;

  // From a mode and a source text to the text that takes its place.
  std::map<std::pair<std::string, std::string>, std::string> compositionPrefixMap;
};

}  // namespace tamb
