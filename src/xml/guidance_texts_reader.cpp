/*
 * Turns the Thinking element into the messages, time limits and distances used while guiding the
 * user. _ParseCompositionThinking finds that element and hands it on to one reader for the two
 * kinds of subject and to another for the head-tracking instructions. Small helpers at the top
 * read a message's wordings together with either its time or its type. A group that is missing is
 * skipped, and its texts keep the values they had.
 */
#include "xml/readers.h"

namespace tamb {
namespace {

// Reads wordings and time from the same child element. The attribute names are parameters because
// HoldParam stores two messages side by side, under names of their own. The type is not read here;
// a caller that needs it reads it separately.
void ReadTimedText(ConfigElement parent, const char* child, GuidanceText& text, const char* label,
                   const char* wordingsAttribute = "value", const char* timeAttribute = "time") {
  parent.ReadChildList(child, wordingsAttribute, text.value, kTextSeparator);
  parent.ReadChild(child, timeAttribute, text.timeTh);
  LogList(label, text.value);
}

// The counterpart of ReadTimedText for messages that have a type but no time of their own.
void ReadInstruction(ConfigElement parent, const char* child, GuidanceText& text,
                     const char* label) {
  ReadTexts(parent, child, text.value, label);
  parent.Child(child).Read("type", text.type);
}

void ReadConditionalText(ConfigElement node, _QCompTkCondition_& condition) {
  node.ReadRange("threshold", condition.threshold);
  LogList("tmpCond.threshold", condition.threshold);
  node.ReadList("value", condition.text.value, kTextSeparator);
  LogList("tmpCond.value", condition.text.value);
  node.ReadList("title", condition.title, kTextSeparator);
  LogList("tmpCond.title", condition.title);
  node.Read("time", condition.text.timeTh);
  // VALUE_AND_OP supplies two arguments, the value and its comparison, so one use of it needs both
  // %f and %d in the format.
  LOGD("timeTh = %f, %d", VALUE_AND_OP(condition.text.timeTh));
}

// Takes the Thinking element and the group's name, not the group itself, and so looks the group up
// again after _ParseCompositionThinkingParam has done so.
void _ParseCompositionThinkingCondition(ConfigElement thinking, const char* name,
                                        std::vector<_QCompTkCondition_>& conditions) {
  const ConfigElement group = thinking.KeyChild(name, __func__);
  if (!group) return;
  group.ReadEach("Condition", conditions, ReadConditionalText);
  LOGD("nodeName = %s, conditions.size = %d", name, SizeOf(conditions));
}

void ReadSubjectTexts(ConfigElement group, _QCompTkParam_& texts) {
  ReadTimedText(group, "DefaultGreetings", texts.defaultGreetings, "compTkParam.defaultGreetings");
  ReadTimedText(group, "LostGreetings", texts.lostGreetings, "compTkParam.lostGreetings");
  ReadTexts(group, "DefaultClassicTitle", texts.defaultClassicTitle,
            "compTkParam.defaultClassicTitle");
  ReadTexts(group, "DefaultCreativeTitle", texts.defaultCreativeTitle,
            "compTkParam.defaultCreativeTitle");
  // HoldParam feeds three members: this message, the `reach` message on the next call, and
  // holdTimeTh further down through its plain "time" attribute. The two messages therefore need
  // their own attribute names, as the default "time" would give them the hold time.
  ReadTimedText(group, "HoldParam", texts.notreach, "compTkParam.notreach", "notreach",
                "notreach_time");
  ReadTimedText(group, "HoldParam", texts.reach, "compTkParam.reach", "reach", "reach_time");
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

// Runs once for NonPerson and once for Person, with the same element layout for both. The group's
// own texts come first, then its list of conditions.
void _ParseCompositionThinkingParam(ConfigElement thinking, const char* name,
                                    _QCompTkParam_& texts) {
  if (const ConfigElement group = thinking.KeyChild(name, __func__)) ReadSubjectTexts(group, texts);
  _ParseCompositionThinkingCondition(thinking, name, texts.tkConditions);
}

void _ParseGuidingThinkingParam(ConfigElement thinking, _QGuidingThinkingParam_& texts) {
  const ConfigElement node = thinking.KeyChild("GuidingThinking", __func__);
  if (!node) return;
  ReadTimedText(node, "LostGreetings", texts.lostGreetings, "guidingThinking.lostGreetings");
  // ReadTimedText leaves the type alone, so it is read here. The five instructions below get
  // theirs through ReadInstruction.
  node.Child("LostGreetings").Read("type", texts.lostGreetings.type);
  ReadInstruction(node, "PitchUp", texts.pitchUp, "guidingThinking.pitchUp");
  ReadInstruction(node, "PitchDown", texts.pitchDown, "guidingThinking.pitchDown");
  ReadInstruction(node, "PosNotOK", texts.posNotOK, "guidingThinking.posNotOK");
  ReadInstruction(node, "MoveCloser", texts.moveCloser, "guidingThinking.moveCloser");
  ReadInstruction(node, "MoveFarther", texts.moveFarther, "guidingThinking.moveFarther");
  LOGD("guidingThinking lostTimeTh = %f, %d!", VALUE_AND_OP(texts.lostGreetings.timeTh));
}

}  // namespace

// The Finish element is read in three steps: its wordings, then its time, then its type. Timeout
// likewise supplies both the limit and the separate number that says whether the global timeout is
// used.
void _ParseCompositionThinking(ConfigElement section, _QCompositionThinkingParam_& param) {
  const ConfigElement node = section.KeyChild("Thinking", __func__);
  if (!node) return;
  ReadTexts(node, "Finish", param.finish.value, "Finish");
  _ParseCompositionThinkingParam(node, "NonPerson", param.nonPersonTkParam);
  _ParseCompositionThinkingParam(node, "Person", param.personTkParam);
  node.ReadChild("Timeout", "value", param.timeoutTh);
  node.ReadChild("Timeout", "use", param.useGlobalTimeout);
  node.ReadChild("Finish", "time", param.finish.timeTh);
  node.Child("Finish").Read("type", param.finish.type);
  LOGD("timeoutTh = %f, %d, useGlobalTimeout = %d, finishTimeTh = %f, %d!",
       VALUE_AND_OP(param.timeoutTh), param.useGlobalTimeout, VALUE_AND_OP(param.finish.timeTh));
  _ParseGuidingThinkingParam(node, param.guidingThinking);
}

}  // namespace tamb
