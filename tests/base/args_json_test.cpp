#include "base/args_json.h"

#include <gtest/gtest.h>

#include "support/frame_builder.h"
#include "utils/json_text.h"

namespace tamb::test {
namespace {

Json::Value Parsed(const char* text) { return ParseJsonText(text).value(); }

class ArgsJson : public testing::Test {
 protected:
  const Json::Value& Dump() {
    WriteArgs(json, frame);
    return json;
  }

  FrameBuilder frame;
  Json::Value json;
};

TEST_F(ArgsJson, ValuesKeepTheirKindButStampsBecomeText) {
  frame.At(-2.5).Zoom(0.6f).Face({1, 2, 3, 4}, 4'000'000'000).Gravity(0, 0.5f, 1);
  Dump();
  EXPECT_EQ(json["timeStamp"], "-2500000");
  EXPECT_EQ(json["uiZoomRatio"], static_cast<double>(0.6f));
  EXPECT_EQ(json["gyroStableFlag"], true);
  EXPECT_EQ(json["abilityJsonInfo"], "");
  EXPECT_EQ(json["pGravityData"], Parsed(R"({"x": 0.0, "y": 0.5, "z": 1.0})"));
  const Json::Value& face = json["fdDetectResult"]["faceInfo"][0];
  EXPECT_EQ(face["confidence"], 4'000'000'000u);
  EXPECT_EQ(face["faceRect"], Parsed(R"({"left": 1, "top": 2, "right": 3, "bottom": 4})"));
  for (const char* absent : {"image", "clsQuintorResult", "bLivePhoto", "sodResult", "userData",
                             "pSystemRawInput", "deviceObjRecInfo"}) {
    EXPECT_FALSE(json.isMember(absent)) << absent;
  }
}

TEST_F(ArgsJson, ArraysRunOverAllTimes) {
  int32_t counts[] = {1, 2}, states[] = {1, 0, 1};
  float scores[] = {0.25f, 0.5f, 0.75f};
  RectF boxes[] = {{0, 0.25f, 0.5f, 1}, {}, {1, 2, 3, 4}};
  frame->aiCSResult = {2, counts, scores, states};
  frame->compositionResult = {2, counts, scores, boxes};
  frame.MotionVectors(1, 2, {0.5f, -1});
  Dump();
  EXPECT_EQ(json["aiCSResult"], Parsed(R"({"aiCSTimes": 2, "aiCSTypeNum": [1, 2],
      "aiCSTypeConfs": [0.25, 0.5, 0.75], "aiCSTypes": [1, 0, 1]})"));
  EXPECT_EQ(json["compositionResult"], Parsed(R"({"compositionTimes": 2, "boxCount": [1, 2],
      "boxScores": [0.25, 0.5, 0.75],
      "boxList": [0.0, 0.25, 0.5, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 4.0]})"));
  EXPECT_EQ(json["draxoLiteBlockMV"],
            Parsed(R"({"horNum": 1, "verNum": 2, "mvData": [0.5, -1.0]})"));
}

TEST_F(ArgsJson, RecognitionsHaveKeysOfTheirOwn) {
  QObjectRecognitionResult bird{true, false, true, 3, 0.5f, 0.25f, nullptr, "p", "tit", "c", {}};
  QObjectRecognitionInfo device{true, &bird, 1, 77};
  QCloudObjectRecognitionInfo cloud{nullptr, 2, 78};
  frame->pDeviceObjectRecognitionInfo = &device;
  frame->pCloudObjectRecognitionInfo = &cloud;
  Dump();
  EXPECT_EQ(json["deviceObjRecInfo"], Parsed(R"({
      "bEnableCloud": true, "objectRecognitionNum": 1, "timestamp": "77",
      "objectRecognitionResult": [{
          "bNeedCloud": true, "bAvailable": false, "bInCandidates": true, "flag": 3, "clsConf": 0.5,
          "iqaConf": 0.25, "encyclopedia": "", "prompt": "p", "engName": "tit", "cnName": "c"}]})"));
  EXPECT_EQ(json["cloudObjRecInfo"], Parsed(R"({"objectRecognitionNum": 2, "timestamp": "78"})"));
}

TEST_F(ArgsJson, ListsAreReplacedWhileAbsentMembersKeepTheirLastValue) {
  frame.Face({}).Face({}).Salient({}, 0.5f).CandidateCrop({}, 0.25f).Pick(1);
  Dump();
  frame.NoSubjects().Face({});
  frame->pickedRecommendResult = nullptr;
  frame->compositionResult = {};
  Dump();
  EXPECT_EQ(json["fdDetectResult"]["faceInfo"].size(), 1u);
  EXPECT_EQ(json["sodResult"]["outerConfidence"], Parsed("[0.5]"));
  EXPECT_EQ(json["pickedRecommendResult"], "{\"Index\": 1}");
  EXPECT_EQ(json["compositionResult"]["compositionTimes"], 0);
  EXPECT_EQ(json["compositionResult"]["boxScores"], Parsed("[0.25]"));
}

TEST_F(ArgsJson, AFaultyFrameIsNeverReadPastItsArrays) {
  frame.Salient({});
  frame->fdDetectResult.faceNum = frame->modResults.objectNum = frame->sodResult->objNum =
      frame->draxoAsyncResult.motionInfos.localMotionNum = INT32_MAX;
  frame->aiSceneResult = {};
  frame->aiSceneResult.aiSceneTimes = 3;
  frame->draxoLiteBlockMV.mvData = nullptr;
  Dump();
  EXPECT_EQ(json["fdDetectResult"]["faceInfo"].size(), 10u);
  EXPECT_EQ(json["modResults"]["objectInfo"].size(), 10u);
  EXPECT_EQ(json["sodResult"]["objClass"].size(), 10u);
  EXPECT_EQ(json["draxoAsyncResult"]["motionInfos"]["pLocalMotionMag"].size(), 400u);
  EXPECT_EQ(json["aiSceneResult"]["hdrTypeConfs"], Parsed("[]"));
  EXPECT_FALSE(json["draxoLiteBlockMV"].isMember("mvData"));
}

}  // namespace
}  // namespace tamb::test
