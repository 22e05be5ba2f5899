// The readers of the configuration, grouped by the file that defines them. Each is given the
// element above the ones that it reads, and only appends to or overwrites a fresh record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// condition_reader.cpp
void _ParseConditions(ConfigElement item, std::vector<_QCondition_>& conditions);
void _ParseSmoothParam(ConfigElement parent, const char* name, _QSmoothParam_& smooth);

// item_reader.cpp
void _ParseInfo(ConfigElement section, const char* tag, std::vector<ItemPtr>& items);
void _ParseGroupCount(ConfigElement section, std::vector<_QGroupCount_>& groups);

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
