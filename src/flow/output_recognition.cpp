// Birds: the agent asks the host to recognise one, passes the question on to the cloud, and hands
// the name back with the cards. All of it exists in Chinese only.

#include <algorithm>
#include <cstring>

#include "flow/flow_node.h"
#include "flow/json_values.h"
#include "utils/host_arrays.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Positions in "CloudAlgo".
enum CloudAlgo { kCloudRecognition = 0, kCloudImageGeneration = 1, kCloudAlgoCount = 10 };

bool CheckLanguage(const std::string& language) {
  if (!IsChinese(language)) LOGD("is not simplfied chinese");
  return IsChinese(language);
}

Json::Value CloudRequest(const QObjectRecognitionInfo& info,
                         const QObjectRecognitionResult& first) {
  Json::Value request;
  request["ObjectRecognitionTimeStamp"_key] = std::to_string(info.timestamp);
  request["CloudPrompt"_key] = JsonText(OrEmpty(first.prompt));
  Json::Value& boxes = request["CloudROIRect"_key] = Json::arrayValue;
  for (const QTambRect& stored : ArrayView(first.roiRect, info.objectRecognitionNum)) {
    RectF box;  // Hosts store floats here, whatever the declared type says.
    std::memcpy(&box, &stored, sizeof box);
    AppendBoxTexts(box, boxes);
  }
  return request;
}

}  // namespace

// Asks once a cycle.
void FlowNode::_PrepareBirdRecogData(const QTambAgentInArgs& in, Json::Value& root) {
  LOGD("_PrepareBirdRecogData ....");
  if (!CheckLanguage(systemLanguage)) return;
  LOGD("pInArgs->modResults.objectNum = %d", in.modResults.objectNum);
  if (cycle_.birdRecogReturned || agentState != AgentState::kRecognizing) return;

  for (const QObjectInfo& object : Objects(in)) {
    if (!IsBird(object)) continue;
    LOGD("objectInfo.objectCls = %d", object.objectCls);
    root["BirdRecog"_key] = cycle_.birdRecogReturned = true;
    return;
  }
}

// Takes over the host's recognition for the cycle. Later frames read what it sets: the cards then
// allow the bird's mode, Recommending waits for the cloud, and the bird's card gets its text. Also
// ends the composition's request for a generated image, which is made once.
void FlowNode::_PrepareObjectRecognitionData(const QTambAgentInArgs& in, Json::Value& root) {
  LOGD("_PrepareObjectRecognitionData ....");
  if (!CheckLanguage(systemLanguage)) return;

  bool asksCloud = false;
  if (agentState == AgentState::kRecognizing || agentState == AgentState::kRecommending) {
    asksCloud = _TakeDeviceRecognition(in.pDeviceObjectRecognitionInfo, root);
    _TakeCloudRecognition(in.pCloudObjectRecognitionInfo);
  } else if (agentState == AgentState::kRecommended) {
    LOGD("RECOMMENDED state bRunObjRecDeviceModel = %d", cycle_.bRunObjRecDeviceModel);
    if (cycle_.bRunObjRecDeviceModel) {
      LOGD("return bird pedia!");
      root["TagTitle"_key] = JsonText(cycle_.tagTitle);
      root["TagDescribe"_key] = JsonText(cycle_.tagDescribe);
    }
  }

  if (asksCloud || compositionNode->IsAIGCOnCloud()) {
    std::vector<int32_t> cloudAlgoFlags(kCloudAlgoCount);
    cloudAlgoFlags[kCloudRecognition] = asksCloud;
    cloudAlgoFlags[kCloudImageGeneration] = compositionNode->IsAIGCOnCloud();
    root["CloudAlgo"_key] = JsonArray(cloudAlgoFlags);
    compositionNode->ClearAIGCOnCloud();
  }
}

// Takes the cycle's first on-device result. True when it sends the host to the cloud.
bool FlowNode::_TakeDeviceRecognition(const QObjectRecognitionInfo* info, Json::Value& root) {
  const QObjectRecognitionResult* result = FirstResult(info);
  if (!result || cycle_.bRunObjRecDeviceModel) return false;

  LOGD("set recommendNode, needcloud = %d", result->bNeedCloud);
  cycle_.bRunObjRecDeviceModel = recommendNode->bBirdDetected_ = true;
  objectRecognitionTimeStamp = info->timestamp;
  cloudWaitStart_ = frameClock_.Translate(info->timestamp);
  cycle_.tagTitle = OrEmpty(result->cnName);
  cycle_.tagDescribe = OrEmpty(result->encyclopedia);

  const bool asksCloud = result->bNeedCloud && info->bEnableCloud;
  if (asksCloud) {
    root["CloudInputInfo"_key] = CloudRequest(*info, *result);
  } else {
    cycle_.bCloudResultReady = true;
  }
  return asksCloud;
}

void FlowNode::_TakeCloudRecognition(const QCloudObjectRecognitionInfo* info) {
  const QObjectRecognitionResult* result = FirstResult(info);
  if (!result || cycle_.bCloudResultReady || !result->bAvailable ||
      info->timestamp != objectRecognitionTimeStamp)
    return;

  LOGD("get cloud reconition result");
  cycle_.bCloudResultReady = true;
  cycle_.tagTitle = OrEmpty(result->cnName);
  cycle_.tagDescribe = OrEmpty(result->encyclopedia);
}

}  // namespace tamb
