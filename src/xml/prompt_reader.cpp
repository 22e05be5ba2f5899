#include "xml/readers.h"

namespace tamb {
namespace {

void ReadTemplates(ConfigElement node, _QDynamicPromptParam_& prompt) {
  node.Read("use", prompt.useDynamicType);
  node.ReadChild("Template", "value", prompt.promptTemplate);
  node.ReadChild("Template1", "value", prompt.promptTemplate1);
  node.ReadChild("Template2", "value", prompt.promptTemplate2);
  node.ReadChild("Replace", "first", prompt.firstReplace);
  node.ReadChild("Replace", "first_use_type", prompt.firstUseType);
  node.ReadChild("Replace", "first_start", prompt.firstStart);
  node.ReadChild("Replace", "first_end", prompt.firstEnd);
  node.ReadChild("Replace", "second", prompt.secondReplace);
  node.ReadChild("Replace", "second_use_type", prompt.secondUseType);
  node.ReadChild("Replace", "second_start", prompt.secondStart);
  node.ReadChild("Replace", "second_end", prompt.secondEnd);
  node.ReadChild("DefaultCompositionName", "value", prompt.defaultCompositionName);
  node.ReadChild("DefaultColorStyle", "value", prompt.defaultColorStyle);
  node.ReadChild("SceneRemovePrefix", "value", prompt.sceneRemovePrefix);
}

// A type whose template is empty gives way to type 0.
void CorrectType(_QDynamicPromptParam_& prompt) {
  const auto require = [&](int32_t type, const std::string& text, const char* name) {
    if (prompt.useDynamicType != type || !text.empty()) return;
    LOGD("useDynamicType = %d, %s empty, fallback to 0!", type, name);
    prompt.useDynamicType = 0;
  };
  require(2, prompt.promptTemplate2, "promptTemplate2");
  require(1, prompt.promptTemplate1, "promptTemplate1");
  require(0, prompt.promptTemplate, "promptTemplate");
}

void LogTemplates(const _QDynamicPromptParam_& prompt) {
  LOGD("promptTemplate = %s!", prompt.promptTemplate.c_str());
  LOGD("promptTemplate1 = %s!", prompt.promptTemplate1.c_str());
  LOGD("promptTemplate2 = %s!", prompt.promptTemplate2.c_str());
  LOGD(
      "useDynamicType = %d, firstReplace = %s, firstUseType = %d, firstStart = %s, "
      "firstEnd = %s, secondReplace = %s, secondUseType = %d!",
      prompt.useDynamicType, prompt.firstReplace.c_str(), prompt.firstUseType,
      prompt.firstStart.c_str(), prompt.firstEnd.c_str(), prompt.secondReplace.c_str(),
      prompt.secondUseType);
  LOGD("secondReplace = %s, secondUseType = %d, secondStart = %s, secondEnd = %s!",
       prompt.secondReplace.c_str(), prompt.secondUseType, prompt.secondStart.c_str(),
       prompt.secondEnd.c_str());
  LOGD("defaultCompositionName = %s, defaultColorStyle = %s, sceneRemovePrefix = %s!",
       prompt.defaultCompositionName.c_str(), prompt.defaultColorStyle.c_str(),
       prompt.sceneRemovePrefix.c_str());
}

void ReadRangeName(ConfigElement node, _QRangeName_& entry) {
  node.Read("value", entry.vName);
  node.Read("priority", entry.priority);
  LOGD("vName = %s, priority = %d!", entry.vName.c_str(), entry.priority);
  node.ReadRange("range", entry.vRange, 0, 1);
  LogList("rangeName.vRange", entry.vRange);
}

void _ParseRangeNameParam(ConfigElement parent, const char* name, _QRangeNameParam_& param) {
  const ConfigElement node = parent.ExpectedChild(name);
  if (!node) return;
  node.Read("default", param.nameDefault);
  node.Read("replace", param.replace);
  node.Read("use_type", param.useType);
  LOGD("keyName = %s, nameDefault = %s, replace = %s, useType = %d!", name,
       param.nameDefault.c_str(), param.replace.c_str(), param.useType);
  node.ReadEach("Condition", param.rangeNames, ReadRangeName);
  SortByPriority(param.rangeNames);
}

void ReadReplacePair(ConfigElement node, _QReplacePair_& pair) {
  node.Read("src", pair.src);
  node.Read("dst", pair.dst);
  node.Read("priority", pair.priority);
  LOGD("replacePair src = %s, dst = %s, priority = %d!", pair.src.c_str(), pair.dst.c_str(),
       pair.priority);
}

void _ParseReplacePairs(ConfigElement parent, const char* name,
                        std::vector<_QReplacePair_>& pairs) {
  parent.ExpectedChild(name).ReadEach("Condition", pairs, ReadReplacePair);
  SortByPriority(pairs);
}

void _ParseReplaceMap(ConfigElement parent, const char* name, _QReplaceMap_& map) {
  const ConfigElement node = parent.ExpectedChild(name);
  if (!node) return;
  node.Read("default", map.defaultStr);
  LOGD("defaultStr = %s!", map.defaultStr.c_str());
  _ParseReplacePairs(parent, name, map.pairs);
}

void ReadAdditions(ConfigElement node, _QDynamicPromptParam_& prompt) {
  node.ReadChildList("AddCSAbility", "value", prompt.addCSAbility);
  LogList("dynamicPromptParam.addCSAbility", prompt.addCSAbility);
  node.ReadChildList("AddCompositionAbility", "value", prompt.addCompositionAbility);
  LogList("dynamicPromptParam.addCompositionAbility", prompt.addCompositionAbility);
  node.ReadChild("ConnectorStr", "value", prompt.connectorStr, "+");
  LOGD("dynamicPromptParam.connectorStr = %s!", prompt.connectorStr.c_str());
}

ConfigElement ExpectedPart(ConfigElement dynamicPrompt, const char* name) {
  const ConfigElement part = dynamicPrompt.Child(name);
  if (!part) LOGW("Xml has no node of %s under DynamicPrompt!", name);
  return part;
}

void ReadParadigms(ConfigElement dynamicPrompt, std::vector<_QParadigm_>& paradigms) {
  const ConfigElement list = ExpectedPart(dynamicPrompt, "Paradigms");
  if (!list) return;
  for (const ConfigElement node : list.Children("Paradigm")) {
    const char* name = node.Attribute("name");
    float weight = 0;
    node.Read("weight", weight);
    if (name && weight > 0) {
      paradigms.push_back({name, weight});
      LOGD("Paradigm: name=%s, weight=%.3f", name, weight);
    }
  }
  LOGD("dynamicPromptParam.paradigms count = %d!", SizeOf(paradigms));
}

void ReadInfoRatios(ConfigElement dynamicPrompt, _QDynamicPromptParam_& prompt) {
  const ConfigElement node = ExpectedPart(dynamicPrompt, "InfoRatios");
  if (!node) return;
  node.ReadChild("InfoRatio", "value", prompt.infoRatio);
  node.ReadChild("FestivalRatio", "value", prompt.festivalRatio);
  node.ReadChild("SeasonRatio", "value", prompt.seasonRatio);
  node.ReadChild("TimePeriodRatio", "value", prompt.timePeriodRatio);
  node.ReadChild("CityRatio", "value", prompt.cityRatio);
  LOGD("InfoRatios: info=%.3f festival=%.3f season=%.3f timePeriod=%.3f city=%.3f",
       prompt.infoRatio, prompt.festivalRatio, prompt.seasonRatio, prompt.timePeriodRatio,
       prompt.cityRatio);
}

void ReadCompositionPrefixMap(ConfigElement dynamicPrompt, _QDynamicPromptParam_& prompt) {
  const ConfigElement list = ExpectedPart(dynamicPrompt, "CompositionPrefixMap");
  if (!list) return;
  for (const ConfigElement node : list.Children("Map")) {
    const char* mode = node.Attribute("mode");
    const char* src = node.Attribute("src");
    const char* dst = node.Attribute("dst");
    if (!mode || !src || !dst) continue;
    prompt.compositionPrefixMap[{mode, src}] = dst;
    LOGD("CompositionPrefixMap: mode=%s, src=%s, dst=%s", mode, src, dst);
  }
  LOGD("dynamicPromptParam.compositionPrefixMap count = %d!", SizeOf(prompt.compositionPrefixMap));
}

}  // namespace

void _ParseAiSceneTag(ConfigElement parent, const char* name, _QAiSceneTagParam_& tag) {
  const ConfigElement node = parent.ExpectedChild(name);
  if (!node) return;
  node.Read("default", tag.nameDefault);
  node.Read("connector", tag.connector);
  node.Read("replace", tag.replace);
  node.Read("max_num", tag.maxNum);
  node.Read("use_type", tag.useType);
  node.Read("sort_by_conf", tag.sortedByConf);
  LOGD(
      "nameDefault = %s, connector = %s, replace = %s, maxNum = %d, useType = %d, "
      "sortedByConf = %d!",
      tag.nameDefault.c_str(), tag.connector.c_str(), tag.replace.c_str(), tag.maxNum, tag.useType,
      tag.sortedByConf);
  node.Child("Label").ReadList("value", tag.aiSceneLables);
  LogList("aiSceneTag.aiSceneLables", tag.aiSceneLables);
  node.Child("Conf").ReadList("value", tag.aiSceneConfs);
  LogList("aiSceneTag.aiSceneConfs", tag.aiSceneConfs);
  ReadTexts(node, "Name", tag.names, "aiSceneTag.names");
}

void _ParseDynamicPrompt(ConfigElement thinking, _QDynamicPromptParam_& prompt) {
  const ConfigElement node = thinking.ExpectedChild("DynamicPrompt");
  if (!node) return;
  ReadTemplates(node, prompt);
  CorrectType(prompt);
  LogTemplates(prompt);
  _ParseRangeNameParam(node, "Season", prompt.season);
  _ParseRangeNameParam(node, "DayTime", prompt.dayTime);
  _ParseAiSceneTag(node, "AiSceneTag", prompt.aiSceneTag);
  _ParseReplacePairs(node, "ReplacePair", prompt.replacePairs);
  _ParseReplacePairs(node, "ReplacePair1", prompt.replacePairs1);
  _ParseReplaceMap(node, "Ability2Prompt", prompt.ability2Prompt);
  _ParseReplaceMap(node, "ColorStyle2Prompt", prompt.colorStyle2Prompt);
  ReadAdditions(node, prompt);
  ReadParadigms(node, prompt.paradigms);
  ReadInfoRatios(node, prompt);
  ReadCompositionPrefixMap(node, prompt);
}

}  // namespace tamb
