#include <cstdlib>

#include "xml/readers.h"

namespace tamb {
namespace {

constexpr float kAnyAnswerSize = 100000000;

void ReadModelSettings(ConfigElement node, _QThinkingParam_& param) {
  node.ReadChild("UseVlm", "value", param.useVlm);
  node.ReadChild("LanguageType", "value", param.languageType);
  node.ReadChild("VLMPrompt", "value", param.vlmPrompt);
  node.ReadChild("VLMSplitTag", "value", param.splitTag);
  node.ReadChild("VLMSplitTag", "count", param.splitCount);
  node.ReadChild("PackageReplaceTag", "value", param.packageTag);
  node.ReadChild("PackageReplaceTag", "count", param.packageCount);
  node.ReadChild("CompositionReplaceTag", "value", param.compositionTag);
  node.ReadChild("CompositionReplaceTag", "count", param.compositionCount);
  ReadTexts(node, "VLMEndFlag", param.vlmEndFlag, "thinkingParam.vlmEndFlag");
  ReadTexts(node, "VLMSceneSplitTag", param.vlmSceneSplitTag, "thinkingParam.vlmSceneSplitTag");
  ReadTexts(node, "CompositionFirstTag", param.compositionFirtTag,
            "thinkingParam.compositionFirtTag");
  node.ReadChild("SceneStrPrefix", "value", param.sceneStrPrefix, "拍摄");
  node.ReadChild("SentenceEnd", "value", param.sentenceEnd, "。");
  node.ReadChild("VLMCreateSync", "value", param.vlmCreateSync);
  node.ReadChild("VLMRunSync", "value", param.vlmRunSync);
  node.ReadChild("VLMRunSync", "time_out", param.runAsyncTimeoutTh, 3.0f);
}

void ReadGreetings(ConfigElement node, _QThinkingParam_& param) {
  // Unlike every other number, an unreadable limit is 0 and not the default.
  const ConfigElement fallback = node.Child("SceneDescribeFallback");
  fallback.Read("limit", param.greetingLimit);
  if (const char* limit = fallback.Attribute("limit");
      limit && std::strtol(limit, nullptr, 10) == 0)
    param.greetingLimit = 0;
  node.ReadChildList("SceneDescribeFallback", "value", param.greetingFallbacks, kTextSeparator);
  LOGD("SceneDescribeFallback greetingLimit = %d, greetingFallbacks size = %zu",
       param.greetingLimit, param.greetingFallbacks.size());
}

void ReadDisplaySettings(ConfigElement node, _QThinkingParam_& param) {
  node.ReadChild("DescribeShowTime", "value", param.describeShowTime);
  node.ReadChild("MaxRecommendNum", "value", param.maxRecommendNum);
  node.ReadChild("DelayFrameCount", "value", param.delayFrameCount);
  node.ReadChild("ShowThinkingOnlyOnce", "value", param.showThinkingOnlyOnce);
}

void LogSettings(const _QThinkingParam_& param) {
  LOGD("thinkingParam lineBreak = %s, lineSep = %s!!!!", param.lineBreak.c_str(),
       param.lineSep.c_str());
  LOGD("useVlm = %d, languageType = %d, vlmPrompt = %s", param.useVlm, param.languageType,
       param.vlmPrompt.c_str());
  LOGD(
      "splitTag = %s, splitCount = %d, packageTag = %s, packageCount = %d, "
      "compositionTag = %s, compositionCount = %d, sentenceEnd = %s!",
      param.splitTag.c_str(), param.splitCount, param.packageTag.c_str(), param.packageCount,
      param.compositionTag.c_str(), param.compositionCount, param.sentenceEnd.c_str());
  LOGD("vlmRunSync = %d, runAsyncTimeoutTh = %f, vlmCreateSync = %d, sceneStrPrefix = %s",
       param.vlmRunSync, param.runAsyncTimeoutTh, param.vlmCreateSync,
       param.sceneStrPrefix.c_str());
  LOGD("showThinkingOnlyOnce = %d, describeShowTime = %f, delayFrameCount = %d!",
       param.showThinkingOnlyOnce, param.describeShowTime, param.delayFrameCount);
}

void ReadStateTexts(ConfigElement node, _QThinkingParam_& param) {
  const auto readState = [node](const char* child, std::vector<std::string>& texts,
                                std::string& describe, const char* label) {
    node.ReadChildList(child, "value", texts, kTextSeparator);
    node.ReadChild(child, "describe", describe);
    LogList(label, texts);
  };
  readState("Unstable", param.unstable, param.unstableDescribe, "thinkingParam.unstable");
  readState("Recognizing", param.recognizing, param.recognizingDescribe,
            "thinkingParam.recognizing");
  readState("Recommending", param.recommending, param.recommendingDescribe,
            "thinkingParam.recommending");
  ReadTexts(node, "SceneDescribeFallback", param.sceneDescribe, "thinkingParam.sceneDescribe");
  LogList("thinkingParam.greetingFallbacks", param.greetingFallbacks);
  readState("NoRecommend", param.noRecommend, param.noRecommendDescribe,
            "thinkingParam.noRecommend");
  ReadTexts(node, "BirdRecogFallback", param.birdRecogFallbacks,
            "thinkingParam.birdRecogFallbacks");
  LOGD(
      "unstableDescribe = %s, recognizingDescribe = %s, recommendingDescribe = %s, "
      "noRecommendDescribe = %s",
      param.unstableDescribe.c_str(), param.recognizingDescribe.c_str(),
      param.recommendingDescribe.c_str(), param.noRecommendDescribe.c_str());
}

void ReadFocalLength(ConfigElement node, _QFocalLengthParam_& focalLength) {
  node.ReadChild("FocalLength", "value", focalLength.baseFocalLenth);
  node.ReadChildList("FocalLength", "suffix", focalLength.suffix);
  LogList("thinkingParam.focalLength.suffix", focalLength.suffix);
  LOGD("baseFocalLenth = %f!", focalLength.baseFocalLenth);
}

void _ParseAnswerSizeRange(ConfigElement parent, const char* name, std::vector<float>& range) {
  const ConfigElement node = parent.ExpectedChild(name);
  if (!node) return;
  node.ReadRange("range", range, 0, kAnyAnswerSize);
  LogList("sizeInfo", range);
}

void _ParseAnswerSizeInfo(ConfigElement thinking, _QAnswerSizeInfo_& sizes) {
  const ConfigElement node = thinking.ExpectedChild("AnswerSizeInfo");
  if (!node) return;
  _ParseAnswerSizeRange(node, "First", sizes.first);
  _ParseAnswerSizeRange(node, "Second", sizes.second);
  _ParseAnswerSizeRange(node, "Third", sizes.third);
  _ParseAnswerSizeRange(node, "Fourth", sizes.fourth);
}

}  // namespace

void _ParseThinkingParam(ConfigElement root, _QThinkingParam_& param) {
  LOGD("[!!!!] _ParseThinkingParam ....");
  const ConfigElement node = root.ExpectedChild("Thinking");
  if (!node) return;

  ReadModelSettings(node, param);
  ReadGreetings(node, param);
  ReadDisplaySettings(node, param);
  _ParseBlackListFile(node, param.blackList);
  node.ReadChild("LineBreak", "value", param.lineBreak, "\n");
  node.ReadChild("LineSep", "value", param.lineSep);
  LogSettings(param);

  ReadStateTexts(node, param);
  _ParseThinkingImmediate(node, param.immediate);
  _ParseThinkingRecommend(node, param.recommend);
  _ParseThinkingDelay(node, param.thinkingDelayParam);
  _ParseCommonInfo(node, param.commonInfo);
  _ParseDynamicPrompt(node, param.dynamicPromptParam);
  node.ReadChild("SecondTurnPrompt", "value", param.secondTurnPrompt);
  LOGD("secondTurnPrompt = %s!", param.secondTurnPrompt.c_str());
  _ParseAiSceneTag(node, "SceneDescribe", param.sceneDescribeTag);
  ReadFocalLength(node, param.focalLength);
  _ParseThinkingParamCardDescribe(node, param.cardDescribe);
  _ParseAnswerSizeInfo(node, param.answerSizeInfo);
}

}  // namespace tamb
