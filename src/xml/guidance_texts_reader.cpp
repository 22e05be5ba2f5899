#include "xml/guidance_texts_reader.h"

namespace tamb {
namespace {

constexpr char kWordingSeparator = '|';

void ReadWordings(ConfigElement parent, const char* child, const char* label,
                  std::vector<std::string>& wordings) {
  parent.ReadChildList(child, "value", wordings, kWordingSeparator);
  LogList(label, wordings);
}

void ReadTimedText(ConfigElement parent, const char* child, const char* label, GuidanceText& text,
                   const char* wordingsAttribute = "value", const char* timeAttribute = "time") {
  parent.ReadChildList(child, wordingsAttribute, text.value, kWordingSeparator);
  parent.ReadChild(child, timeAttribute, text.timeTh);
  LogList(label, text.value);
}

void ReadInstruction(ConfigElement parent, const char* child, const char* label,
                     GuidanceText& text) {
  ReadWordings(parent, child, label, text.value);
  parent.Child(child).Read("type", text.type);
}

void ReadConditionalText(ConfigElement node, _QCompTkCondition_& condition) {
  node.ReadRange("threshold", condition.threshold);
  LogList("tmpCond.threshold", condition.threshold);
  node.ReadList("value", condition.text.value, kWordingSeparator);
  LogList("tmpCond.value", condition.text.value);
  node.ReadList("title", condition.title, kWordingSeparator);
  LogList("tmpCond.title", condition.title);
  node.Read("time", condition.text.timeTh);
  LOGD("timeTh = %f, %d", VALUE_AND_OP(condition.text.timeTh));
}

void _ParseCompositionThinkingCondition(ConfigElement thinking,
                                        std::vector<_QCompTkCondition_>& conditions,
                                        const char* key) {
  const ConfigElement group = thinking.KeyChild(key, "_ParseCompositionThinkingCondition");
  if (!group) return;
  group.ReadEach("Condition", conditions, ReadConditionalText);
  LOGD("nodeName = %s, conditions.size = %d", key, SizeOf(conditions));
}

void ReadSubjectTexts(ConfigElement group, _QCompTkParam_& texts) {
  ReadTimedText(group, "DefaultGreetings", "compTkParam.defaultGreetings", texts.defaultGreetings);
  ReadTimedText(group, "LostGreetings", "compTkParam.lostGreetings", texts.lostGreetings);
  ReadWordings(group, "DefaultClassicTitle", "compTkParam.defaultClassicTitle",
               texts.defaultClassicTitle);
  ReadWordings(group, "DefaultCreativeTitle", "compTkParam.defaultCreativeTitle",
               texts.defaultCreativeTitle);
  ReadTimedText(group, "HoldParam", "compTkParam.notreach", texts.notreach, "notreach",
                "notreach_time");
  ReadTimedText(group, "HoldParam", "compTkParam.reach", texts.reach, "reach", "reach_time");
  group.ReadChild("GuidingSuccess", "x_dis_th", texts.xDisTh);
  group.ReadChild("GuidingSuccess", "y_dis_th", texts.yDisTh);
  group.ReadChild("HoldParam", "time", texts.holdTimeTh);
  LOGD("xDisTh = %f, %d, yDisTh = %f, %d, holdTimeTh = %f, %d!", VALUE_AND_OP(texts.xDisTh),
       VALUE_AND_OP(texts.yDisTh), VALUE_AND_OP(texts.holdTimeTh));
  LOGD(
      "defaultTimeTh = %f, %d, lostTimeTh = %f, %d, notreachTimeTh = %f, %d, reachTimeTh = %f, %d!",
      VALUE_AND_OP(texts.defaultGreetings.timeTh), VALUE_AND_OP(texts.lostGreetings.timeTh),
      VALUE_AND_OP(texts.notreach.timeTh), VALUE_AND_OP(texts.reach.timeTh));
}

void _ParseCompositionThinkingParam(ConfigElement thinking, _QCompTkParam_& texts,
                                    const char* key) {
  if (const ConfigElement group = thinking.KeyChild(key, "_ParseCompositionThinkingParam"))
    ReadSubjectTexts(group, texts);
  _ParseCompositionThinkingCondition(thinking, texts.tkConditions, key);
}

void _ParseGuidingThinkingParam(ConfigElement thinking, _QGuidingThinkingParam_& texts) {
  const ConfigElement node = thinking.KeyChild("GuidingThinking", "_ParseGuidingThinkingParam");
  if (!node) return;
  ReadTimedText(node, "LostGreetings", "guidingThinking.lostGreetings", texts.lostGreetings);
  node.Child("LostGreetings").Read("type", texts.lostGreetings.type);
  ReadInstruction(node, "PitchUp", "guidingThinking.pitchUp", texts.pitchUp);
  ReadInstruction(node, "PitchDown", "guidingThinking.pitchDown", texts.pitchDown);
  ReadInstruction(node, "PosNotOK", "guidingThinking.posNotOK", texts.posNotOK);
  ReadInstruction(node, "MoveCloser", "guidingThinking.moveCloser", texts.moveCloser);
  ReadInstruction(node, "MoveFarther", "guidingThinking.moveFarther", texts.moveFarther);
  LOGD("guidingThinking lostTimeTh = %f, %d!", VALUE_AND_OP(texts.lostGreetings.timeTh));
}

}  // namespace

void _ParseCompositionThinking(ConfigElement section, _QCompositionThinkingParam_& param) {
  const ConfigElement node = section.KeyChild("Thinking", "_ParseCompositionThinking");
  if (!node) return;
  ReadWordings(node, "Finish", "Finish", param.finish.value);
  _ParseCompositionThinkingParam(node, param.nonPersonTkParam, "NonPerson");
  _ParseCompositionThinkingParam(node, param.personTkParam, "Person");
  node.ReadChild("Timeout", "value", param.timeoutTh);
  node.ReadChild("Timeout", "use", param.useGlobalTimeout);
  node.ReadChild("Finish", "time", param.finish.timeTh);
  node.Child("Finish").Read("type", param.finish.type);
  LOGD("timeoutTh = %f, %d, useGlobalTimeout = %d, finishTimeTh = %f, %d!",
       VALUE_AND_OP(param.timeoutTh), param.useGlobalTimeout, VALUE_AND_OP(param.finish.timeTh));
  _ParseGuidingThinkingParam(node, param.guidingThinking);
}

}  // namespace tamb
