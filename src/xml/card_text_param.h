// The building blocks of card titles and descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamb {

// The wording of one item. Lists of entries are held in ascending order of priority.
struct _QThinkingBase_ {
  std::string name;
  std::string keyName;
  int32_t priority = 0;
  std::string keyID;  // Of the item that the entry belongs to.
  std::vector<std::string> valueList;
  int32_t use = 1;
  int32_t tUse = 1;
  bool isStar = false;
  bool forCard = true;
  std::string cardTitle;
};

// Texts that need no answer of the model.
struct _QThinkingImmediateParam_ {
  int32_t maxSize = 0;
  _QThinkingBase_ prefix;
  std::vector<_QThinkingBase_> abilityList;
  std::vector<_QThinkingBase_> colorStyleList;
  std::vector<_QThinkingBase_> spotLightList;
  std::vector<_QThinkingBase_> previewCOTList;
};

struct _QCardDescribeParam_ {
  std::vector<_QThinkingBase_> abilityList;
  std::vector<_QThinkingBase_> colorStyleList;
  std::vector<_QThinkingBase_> compositionList;
  std::vector<_QThinkingBase_> defualtList;
};

struct _QThinkingRecommendParam_ {
  _QThinkingBase_ prefix;
  std::string templateData;
};

// How long the texts of the first card are held back. The lists are parallel.
struct _QThinkingDelayParam_ {
  std::vector<std::string> abilityCS;  // Keys of modes or colour styles.
  std::vector<float> delayTime;        // Seconds.
  std::vector<int32_t> delayCount;     // Frames.
};

// Each kind of text has a start and an end marker, the same for its parts, a separator and an
// "and".
struct _QCommonInfoParam_ {
  std::string mode, card, composition;
  std::string cardS, cardE, cardSS, cardSE, cardSep, cardAnd;
  std::string cotS, cotE, cotSS, cotSE, cotSep, cotAnd;
  std::string cotTitleVLMSEP;  // Between a title and the model's text.
  std::string immediateS, immediateE, immediateSS, immediateSE, immediateSep, immediateAnd;
  std::string immediateConnector;
  int32_t immediatePrefixFrist = 1;
};

}  // namespace tamb
