// The readers of the configuration, grouped by the file that defines them. Each is given the
// element above the ones that it reads, and only appends to or overwrites a fresh record.
//
// A reader that passes `__func__` to KeyChild has its name in the log.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/log.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"
#include "xml/config_element.h"
#include "xml/echo_param.h"
#include "xml/embedding_tag.h"
#include "xml/general_param.h"
#include "xml/item.h"
#include "xml/post_process_param.h"
#include "xml/stable_param.h"
#include "xml/thinking_param.h"

namespace tamb {

// A condition's threshold when the file gives none.
template <typename Number>
inline constexpr _QRelationValue_<Number> kEqualsZero{0, kEqual};

// The upper end of a range of lux indices or laser distances when the file gives none.
inline constexpr int32_t kNoUpperEnd = 99'999'999;

// Between texts that may hold commas.
inline constexpr char kTextSeparator = '|';

// Reads the texts in the `value` of a child, and logs them under `label`.
inline void ReadTexts(ConfigElement parent, const char* child, std::vector<std::string>& texts,
                      const char* label) {
  parent.ReadChildList(child, "value", texts, kTextSeparator);
  LogList(label, texts);
}

// Both orders ascend, and records that tie stay in document order.
template <typename Record>
void SortByPriority(std::vector<Record>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Record& a, const Record& b) { return a.priority < b.priority; });
}

template <typename Condition>
void SortConditions(std::vector<Condition>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Condition& a, const Condition& b) {
    return std::tie(a.priority, a.logicalOpType) < std::tie(b.priority, b.logicalOpType);
  });
}

// condition_reader.cpp
void _ParseConditionBase(ConfigElement node, _QConditionBase_& head);  // Of `node` itself.
void _ParseConditions(ConfigElement item, std::vector<_QCondition_>& conditions);
void _ParseSmoothParam(ConfigElement parent, const char* name, _QSmoothParam_& smooth);

// item_reader.cpp
void _ParseAbilityConfig(ConfigElement root, _QRecommendParam_& items, _QSmoothParam_& smooth,
                         std::vector<_QGroupCount_>& groups);
void _ParseColorStyleConfig(ConfigElement root, _QRecommendParam_& items, _QSmoothParam_& smooth);
void _ParseSpotLightConfig(ConfigElement root, _QRecommendParam_& items, _QSmoothParam_& smooth);

// composition_reader.cpp
void _ParseCompositionParam(ConfigElement root, _QCompositionParam_& param);

// guidance_texts_reader.cpp
void _ParseCompositionThinking(ConfigElement section, _QCompositionThinkingParam_& param);

// person_reader.cpp
void _ParseCompositionMODParam(ConfigElement parent, _QCompositionMODParam_& param);
void _ParseCompositionScoreParam(ConfigElement parent, _QCompositionScoreParam_& param);
void _ParseBoxMatchParam(ConfigElement parent, _QBoxMatchParam_& param);

// crop_strategy_reader.cpp
void _ParseCropStrategies(ConfigElement parent, const char* name,
                          std::vector<_QCropStrategy_>& strategies);
void _ParseCompositionFactorConf(ConfigElement parent, _QCompositionFactorConf_& conf);

// saliency_reader.cpp
void _ParseCompositionSODParam(ConfigElement parent, _QCompositionSODParam_& param);
void _ParseCompositionAIParam(ConfigElement parent, _QCompositionAIParam_& param);
void _ParseExtraCompostionRecommend(ConfigElement parent, _QExtraCompRecommendParam_& param);
void _ParseUnGuidingParam(ConfigElement parent, _QUnGuidingParam_& param);

// stable_reader.cpp
void _ParseStableConfig(ConfigElement root, _QStableParam_& stable);

// general_reader.cpp
void _ParseVersion(ConfigElement root);
void _ParseCacheConfig(ConfigElement root, _QCacheParam_& cache);
void _ParseCloudAlgConfig(ConfigElement root, int32_t& waitTime);
void _ParseFocalLengthConfig(ConfigElement root, _QFocalLengthConfig_& config);

// post_process_reader.cpp
void _ParseAbilityCSPostProcessParam(ConfigElement root, _QAbilityCSPostProcessParam_& param);

// echo_reader.cpp
void _ParseEchoConfig(ConfigElement root, _QEchoParam_& echo);

// embedding_tag_reader.cpp
void _ParseEmbeddingTag(ConfigElement embedding, const char* name, _QEmbeddingTag_& tag);

// thinking_reader.cpp
void _ParseThinkingParam(ConfigElement root, _QThinkingParam_& param);

// black_list_reader.cpp
void _ParseBlackListFile(ConfigElement thinking, std::vector<std::vector<std::string>>& blackList);

// card_text_reader.cpp
void _ParseThinkingImmediate(ConfigElement thinking, _QThinkingImmediateParam_& immediate);
void _ParseThinkingRecommend(ConfigElement thinking, _QThinkingRecommendParam_& recommend);
void _ParseThinkingParamCardDescribe(ConfigElement thinking, _QCardDescribeParam_& describe);
void _ParseThinkingDelay(ConfigElement thinking, _QThinkingDelayParam_& delay);
void _ParseCommonInfo(ConfigElement thinking, _QCommonInfoParam_& info);

// prompt_reader.cpp
void _ParseDynamicPrompt(ConfigElement thinking, _QDynamicPromptParam_& prompt);
void _ParseAiSceneTag(ConfigElement parent, const char* name, _QAiSceneTagParam_& tag);

// preset_reader.cpp
void _ParseKPXConfig(ConfigElement root, _QThinkingParam_& thinking);

}  // namespace tamb
