#include "xml/readers.h"

namespace tamb {
namespace {

// An entry on its own has no `t_use`, `for_card` or `card_title`.
void _ParseThinkingBase(ConfigElement parent, const char* name, _QThinkingBase_& entry) {
  parent.ReadChild(name, "name", entry.name);
  parent.ReadChild(name, "key_name", entry.keyName);
  parent.ReadChild(name, "priority", entry.priority);
  parent.ReadChild(name, "key_id", entry.keyID);
  parent.ReadChild(name, "use", entry.use);
  parent.ReadChild(name, "is_star", entry.isStar);
  parent.ReadChildList(name, "value", entry.valueList, kTextSeparator);
  LOGD("%s name = %s, key_name = %s, priority = %d, keyID = %s, use = %d, isStar = %d", name,
       entry.name.c_str(), entry.keyName.c_str(), entry.priority, entry.keyID.c_str(), entry.use,
       entry.isStar);
  LogList("base->valueList", entry.valueList);
}

void ReadListEntry(ConfigElement node, _QThinkingBase_& entry) {
  node.Read("name", entry.name);
  node.Read("key_name", entry.keyName);
  node.Read("priority", entry.priority);
  node.Read("key_id", entry.keyID);
  node.Read("use", entry.use);
  node.Read("t_use", entry.tUse);
  node.Read("is_star", entry.isStar);
  node.Read("for_card", entry.forCard);
  node.ReadList("value", entry.valueList, kTextSeparator);
  node.Read("card_title", entry.cardTitle);
  LOGD(
      "%s name = %s, key_name = %s, priority = %d, keyID = %s, use = %d, tUse = %d, "
      "isStar = %d, forCard = %d, cardTitle = %s!",
      node.Name(), entry.name.c_str(), entry.keyName.c_str(), entry.priority, entry.keyID.c_str(),
      entry.use, entry.tUse, entry.isStar, entry.forCard, entry.cardTitle.c_str());
  LogList("base->valueList", entry.valueList);
}

void _ParseThinkingBaseList(ConfigElement parent, const char* name,
                            std::vector<_QThinkingBase_>& list) {
  parent.ReadEach(name, list, ReadListEntry);
  SortByPriority(list);
  LOGD("baseList size = %d", SizeOf(list));
}

void ReadCardMarkers(ConfigElement node, _QCommonInfoParam_& info) {
  node.ReadChild("Card", "start", info.cardS);
  node.ReadChild("Card", "end", info.cardE);
  node.ReadChild("Card", "s_start", info.cardSS);
  node.ReadChild("Card", "s_end", info.cardSE);
  node.ReadChild("Card", "sep", info.cardSep);
  node.ReadChild("Card", "and", info.cardAnd);
  LOGD("Card cardS = %s, cardE = %s, cardSS = %s, cardSE = %s, cardSep = %s, cardAnd = %s!",
       info.cardS.c_str(), info.cardE.c_str(), info.cardSS.c_str(), info.cardSE.c_str(),
       info.cardSep.c_str(), info.cardAnd.c_str());
}

void ReadCotMarkers(ConfigElement node, _QCommonInfoParam_& info) {
  node.ReadChild("COT", "start", info.cotS);
  node.ReadChild("COT", "end", info.cotE);
  node.ReadChild("COT", "s_start", info.cotSS);
  node.ReadChild("COT", "s_end", info.cotSE);
  node.ReadChild("COT", "sep", info.cotSep);
  node.ReadChild("COT", "and", info.cotAnd);
  node.ReadChild("COT", "t_vlm_sep", info.cotTitleVLMSEP);
  LOGD(
      "COT cotS = %s, cotE = %s, cotSS = %s, cotSE = %s, cotSep = %s, cotTitleVLMSEP = %s, "
      "cotAnd = %s!",
      info.cotS.c_str(), info.cotE.c_str(), info.cotSS.c_str(), info.cotSE.c_str(),
      info.cotSep.c_str(), info.cotTitleVLMSEP.c_str(), info.cotAnd.c_str());
}

void ReadImmediateMarkers(ConfigElement node, _QCommonInfoParam_& info) {
  node.ReadChild("Immediate", "start", info.immediateS);
  node.ReadChild("Immediate", "end", info.immediateE);
  node.ReadChild("Immediate", "s_start", info.immediateSS);
  node.ReadChild("Immediate", "s_end", info.immediateSE);
  node.ReadChild("Immediate", "sep", info.immediateSep);
  node.ReadChild("Immediate", "and", info.immediateAnd);
  node.ReadChild("Immediate", "connector", info.immediateConnector);
  node.ReadChild("Immediate", "prefix_first", info.immediatePrefixFrist);
  LOGD(
      "Immediate immediateS = %s, immediateE = %s, immediateSS = %s, immediateSE = %s, "
      "immediateSep = %s, immediateAnd = %s, immediateConnector = %s, immediatePrefixFrist = %d!",
      info.immediateS.c_str(), info.immediateE.c_str(), info.immediateSS.c_str(),
      info.immediateSE.c_str(), info.immediateSep.c_str(), info.immediateAnd.c_str(),
      info.immediateConnector.c_str(), info.immediatePrefixFrist);
}

}  // namespace

void _ParseThinkingImmediate(ConfigElement thinking, _QThinkingImmediateParam_& immediate) {
  const ConfigElement node = thinking.ExpectedChild("Immediate");
  if (!node) return;
  node.ReadChild("Maxsize", "value", immediate.maxSize);
  LOGD("immediate.maxSize = %d", immediate.maxSize);
  _ParseThinkingBase(node, "Prefix", immediate.prefix);
  _ParseThinkingBaseList(node, "Ability", immediate.abilityList);
  _ParseThinkingBaseList(node, "ColorStyle", immediate.colorStyleList);
  _ParseThinkingBaseList(node, "SpotLight", immediate.spotLightList);
  _ParseThinkingBaseList(node, "PreviewCOT", immediate.previewCOTList);
}

void _ParseThinkingRecommend(ConfigElement thinking, _QThinkingRecommendParam_& recommend) {
  const ConfigElement node = thinking.ExpectedChild("Recommend");
  if (!node) return;
  _ParseThinkingBase(node, "Prefix", recommend.prefix);
  node.ReadChild("Template", "value", recommend.templateData);
  LOGD("recommend.templateData = %s", recommend.templateData.c_str());
}

void _ParseThinkingParamCardDescribe(ConfigElement thinking, _QCardDescribeParam_& describe) {
  LOGD("_ParseThinkingParamCardDescribe ....");
  const ConfigElement node = thinking.ExpectedChild("CardDescribe");
  if (!node) return;
  _ParseThinkingBaseList(node, "Ability", describe.abilityList);
  _ParseThinkingBaseList(node, "ColorStyle", describe.colorStyleList);
  _ParseThinkingBaseList(node, "Composition", describe.compositionList);
  _ParseThinkingBaseList(node, "Defualt", describe.defualtList);  // So spelt in the files.
}

void _ParseThinkingDelay(ConfigElement thinking, _QThinkingDelayParam_& delay) {
  const ConfigElement node = thinking.Child("ThinkingDelay");
  node.ReadList("delay_time", delay.delayTime);
  LogList("thinkingDelayParam.delayTime", delay.delayTime);
  node.ReadList("delay_count", delay.delayCount);
  LogList("thinkingDelayParam.delayCount", delay.delayCount);
  thinking.ReadChildList("ThinkingDelay", "abilityCS", delay.abilityCS);
  LogList("thinkingDelayParam.abilityCS", delay.abilityCS);
}

void _ParseCommonInfo(ConfigElement thinking, _QCommonInfoParam_& info) {
  const ConfigElement node = thinking.ExpectedChild("CommonInfo");
  if (!node) return;
  node.Read("mode", info.mode);
  node.Read("card", info.card);
  node.Read("composition", info.composition);
  LOGD("mode = %s, card = %s, composition = %s!", info.mode.c_str(), info.card.c_str(),
       info.composition.c_str());
  ReadCardMarkers(node, info);
  ReadCotMarkers(node, info);
  ReadImmediateMarkers(node, info);
}

}  // namespace tamb
