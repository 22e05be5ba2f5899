/*
 * Checks the JSON that WriteArgs makes of a frame's input arguments: names, value kinds, lists and
 * what happens to absent data. The ArgsJson tests set up a frame with FrameBuilder and dump it
 * into a value that lives as long as the test, so a second dump lands on top of the first. The
 * table test instead fills the arguments by hand in EveryMember and looks up each dotted path with
 * At. Since JsonCpp compares kinds as well as values, expected reals are spelled with a decimal
 * point.
 */
#include "base/args_json.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "support/frame_builder.h"
#include "utils/json_text.h"

namespace tamb::test {
namespace {

// The result is unwrapped without a check, so the literals passed in must be valid JSON.
Json::Value Parsed(const char* text) { return ParseJsonText(text).value(); }

// The order of assignment does not matter, as JsonCpp compares objects by key.
Json::Value Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Json::Value rect;
  rect["left"] = left;
  rect["top"] = top;
  rect["right"] = right;
  rect["bottom"] = bottom;
  return rect;
}

// The value at a dotted path, where a number is an index into an array; null when there is none.
const Json::Value& At(const Json::Value& json, const std::string& path) {
  // Static, because the function returns a reference to it. A result other than this one refers
  // into json and lasts no longer than that.
  static const Json::Value kNone;
  // Access through a pointer to const selects the const operators, which never insert a member. A
  // lookup thus leaves the dump as it is.
  const Json::Value* value = &json;
  std::istringstream parts(path);
  // For "fdDetectResult.faceInfo.0.roll" the steps are a member, a member, the first array element
  // and a member again.
  for (std::string part; std::getline(parts, part, '.');) {
    // The cast matters for names outside ASCII: std::isdigit is undefined for a negative char. An
    // empty part reads as the terminator and is no digit.
    if (value->isArray() && std::isdigit(static_cast<unsigned char>(part[0]))) {
      const auto index = static_cast<Json::ArrayIndex>(std::stoul(part));
      // An index equal to the size is already past the end, so a list that came out too short
      // gives null and not a neighbouring value.
      if (index >= value->size()) return kNone;
      value = &(*value)[index];
    } else if (value->isObject() && value->isMember(part)) {
      value = &(*value)[part];
    } else {
      return kNone;
    }
  }
  return *value;
}

// A frame with a value of its own in every member that the dump carries, and whatever it points
// at. Reals are exact in a float, so that their widening changes nothing, save for the two doubles.
struct EveryMember {
  EveryMember();

  // Two runs with counts of 1 and 2, which add up to the three entries in the states and the
  // confidences.
  int32_t sceneTops[2] = {3, -1}, sceneCounts[2] = {1, 2}, sceneStates[3] = {1, 0, 1};
  float sceneTopConfs[2] = {0.75f, 0.5f}, sceneConfs[3] = {0.125f, 0.25f, 0.375f};
  // The same total of three, but split as 2 and 1, so that counts taken from the scenes would
  // show.
  int32_t hdrCounts[2] = {2, 1}, hdrStates[3] = {0, 1, 1};
  float hdrConfs[3] = {0.0625f, 0.1875f, 0.3125f};
  int32_t awbCounts[2] = {1, 1}, awbStates[2] = {1, 0};
  float awbConfs[2] = {0.4375f, 0.5625f};
  int32_t styleCounts[1] = {2}, styleStates[2] = {0, 1};
  float styleConfs[2] = {0.6875f, 0.8125f};
  int32_t boxCounts[1] = {2};
  float boxScores[2] = {0.5f, 0.25f};
  RectF boxes[2] = {{0, 0.25f, 0.5f, 0.75f}, {0.125f, 0.375f, 0.625f, 0.875f}};
  // The dump carries the first float of each pair, 0.5 and -1.5. A 9 in the result would mean that
  // the second was read.
  float motionVectors[4] = {0.5f, 9, -1.5f, 9};  // Two floats to a block.
  QSodResult salient{};
  QGravityData gravity{0.5f, -0.25f, 9.75f};
  QSystemRawInput system{1'700'000'000'123, 31.2304, 121.4737, "GMT+08:00", "Xuhui",
                         "Shanghai",        "05:01", "19:02",  "lunar",     "solar"};
  // The values go by position. The last one, a null pointer, gets no key: the row that compares a
  // whole cloud entry lists the ten before it.
  QObjectRecognitionResult deviceEntry{true,    false,      true,    6,        0.625f, 0.375f,
                                       "about", "describe", "robin", "知更鸟", nullptr};
  QObjectRecognitionResult cloudEntry{false, true, false, 8,   0.875f, 0.125f,
                                      "a",   "b",  "c",   "d", nullptr};
  // Points to an entry of the same object, as does the next member, so an EveryMember must stay
  // where it was built.
  QObjectRecognitionInfo device{true, &deviceEntry, 1, 77};
  QCloudObjectRecognitionInfo cloud{&cloudEntry, 1, 78};
  // Zeroed first, so members that the constructor leaves alone have a known value. The rows that
  // expect false for resetAgent or skipAgentProcess depend on it.
  QTambAgentInArgs in{};
};

// Most numbers occur once in the whole frame, so a value written under the wrong name shows up as
// a mismatch. A count must agree with the array that it describes, or the dump would cover more or
// fewer entries than were set.
EveryMember::EveryMember() {
  in.orientation = 270;
  in.abilityJsonInfo = "abilities";
  // Positional as well: after the tops come count, confidences and states for the scenes, then the
  // same three for hdr and awb. Several neighbours share a type, so an exchange would compile.
  in.aiSceneResult = {2,         sceneTops, sceneTopConfs, sceneCounts, sceneConfs, sceneStates,
                      hdrCounts, hdrConfs,  hdrStates,     awbCounts,   awbConfs,   awbStates};
  in.aiCSResult = {1, styleCounts, styleConfs, styleStates};
  in.fdDetectResult.faceNum = 1;
  // Members given as {} have no row in the table. The confidence exceeds INT32_MAX, so a dump that
  // took it as signed would turn it negative.
  in.fdDetectResult.faceInfo[0] = {41, {}, {1, 2, 3, 4}, -43, {}, 47, 3'000'000'000u, {5, 6, 7, 8},
                                   53, {}};
  // The second value is the object count. With 1 the dump includes the single entry that is filled
  // in next.
  in.modResults = {59, 1, 61, {}, {9, 10, 11, 12}, {13, 14, 15, 16}, {}};
  in.modResults.objectInfo[0] = {
      67, 5, 71, -73, 79, {17, 18, 19, 20}, {21, 22, 23, 24}, {25, 26, 27, 28}};
  QDraxoAsyncResult& motion = in.draxoAsyncResult;
  motion = {true, 83, 89, 97, 101, {}};
  motion.motionInfos.phoneMotionStatus = 103;
  motion.motionInfos.currentMotionMag = 0.9375f;
  motion.motionInfos.pLocalMotionMag[0] = 2.5f;
  motion.motionInfos.pLocalMotionMag[1] = -3.5f;
  // Limits the dump to the two magnitudes set above; the array itself is far longer.
  motion.motionInfos.localMotionNum = 2;
  motion.motionInfos.motionAreaRatio = 0.0078125f;
  motion.motionInfos.motionUnderExpRatio = 0.015625f;
  motion.motionInfos.motionOverExpRatio = 0.03125f;
  motion.motionInfos.isRawhdrSupported = true;
  in.motionLevel = 107;
  in.microDetectResult = 109;
  in.gyroStableFlag = true;
  in.aspectRatio = 113;
  in.compositionResult = {1, boxCounts, boxScores, boxes};
  in.tripodMode = 127;
  in.uiZoomRatio = 2.5f;
  // Too large for 32 bits, so a narrowed stamp would differ.
  in.timeStamp = 1'234'567'890'123;
  // Two columns by one row make two blocks, which matches the four floats of motionVectors.
  in.draxoLiteBlockMV = {2, 1, motionVectors};
  in.uiMode = 131;
  in.digitalZoomRatio = 1.75f;
  in.recommendAbility = in.recommendComposition = true;
  // JSON inside a text stays a text; the quotes must come through unparsed.
  in.pickedRecommendResult = "{\"Index\": 2}";
  in.current_interaction_turn = 137;
  in.isFlashPortrait = true;
  // The flags alternate, so an exchange of two neighbours is visible although they have just two
  // values.
  in.previewCOTParam = {true, false, true, false, true, false, true, 139, true};
  // One object, hence lists of one element in the rows for the salient result.
  salient.objNum = 1;
  salient.outerObjs[0] = {29, 30, 31, 32};
  salient.innerObjs[0] = {33, 34, 35, 36};
  salient.outerConfidence[0] = 0.71875f;
  salient.innerConfidence[0] = 0.28125f;
  salient.objClass[0] = 149;
  in.sodResult = &salient;
  in.reRecommend = true;
  in.userData = "{}";
  in.userDataDumpDir = "/dumps/";
  in.cloudData = "cloudy";
  in.autoRecommendResult = true;
  in.laserDistance = 151;
  in.zoomActionType = 157;
  in.flashLampSetting = 163;
  in.onlyProcessGuiding = true;
  in.bTeleconverter = true;
  in.teleConverterZoom = 167;
  in.pGravityData = &gravity;
  in.pSystemRawInput = &system;
  in.pDeviceObjectRecognitionInfo = &device;
  in.pCloudObjectRecognitionInfo = &cloud;
  in.echoHeatState = "heat";
}

class ArgsJson : public testing::Test {
 protected:
  // Does not clear json first. The test on repeated dumps needs the values of the earlier call to
  // be still there.
  const Json::Value& Dump() {
    WriteArgs(json, frame);
    return json;
  }

  FrameBuilder frame;
  Json::Value json;
};

TEST_F(ArgsJson, ValuesKeepTheirKindButStampsBecomeText) {
  // The time of -2.5 becomes a stamp of -2500000, which also shows that a sign survives the change
  // to text. The confidence of 4000000000 fits 32 bits only when unsigned.
  frame.At(-2.5).Zoom(0.6f).Face({1, 2, 3, 4}, 4'000'000'000).Gravity(0, 0.5f, 1);
  Dump();
  EXPECT_EQ(json["timeStamp"], "-2500000");
  // The float widened to double is slightly more than 0.6, so a plain 0.6 would not be equal.
  EXPECT_EQ(json["uiZoomRatio"], static_cast<double>(0.6f));
  EXPECT_EQ(json["gyroStableFlag"], true);
  EXPECT_EQ(json["abilityJsonInfo"], "");
  EXPECT_EQ(json["pGravityData"], Parsed(R"({"x": 0.0, "y": 0.5, "z": 1.0})"));
  const Json::Value& face = json["fdDetectResult"]["faceInfo"][0];
  EXPECT_EQ(face["confidence"], 4'000'000'000u);
  EXPECT_EQ(face["faceRect"], Rect(1, 2, 3, 4));
  for (const char* absent :
       {"image", "clsQuintorResult", "bLivePhoto", "bSupportCloudUpload", "sodResult", "userData",
        "userDataDumpDir", "cloudData", "echoHeatState", "pSystemRawInput", "deviceObjRecInfo"}) {
    // Uses isMember because indexing a value that is not const would create the missing key as
    // null.
    EXPECT_FALSE(json.isMember(absent)) << absent;
  }
}

// Unlike a recognition's texts, which become "", a text that the system context lacks has no key.
TEST_F(ArgsJson, TheSystemContextLeavesOutTheTextsItLacks) {
  QSystemRawInput system{-5,      1.5,     -2.25,   nullptr, "Xuhui",
                         nullptr, nullptr, nullptr, nullptr, nullptr};
  // The frame borrows the local struct, which therefore has to exist until after the dump.
  frame->pSystemRawInput = &system;
  Dump();
  // Comparing the whole object also catches keys that should be absent. The negative stamp appears
  // as text, the coordinates as numbers.
  EXPECT_EQ(json["pSystemRawInput"], Parsed(R"({"unixTimestamp": "-5", "latitude": 1.5,
      "longitude": -2.25, "cityName": "Xuhui"})"));
}

// Each member under its dotted name, in the form that its kind takes: a wide stamp as text, a
// confidence as an unsigned number, a float as a real.
TEST(ArgsJsonMembers, EveryMemberIsUnderItsName) {
  // Json::Value takes its kind from the literal: 270 is an integer, 2.5 a real, 3'000'000'000u
  // unsigned and true a boolean. A member written in another kind fails even when the number is
  // the same.
  const struct {
    const char* path;
    Json::Value expected;
  } rows[] = {
      {"orientation", 270},
      {"abilityJsonInfo", "abilities"},
      {"aiSceneResult.aiSceneTimes", 2},
      {"aiSceneResult.aiSceneType", Parsed("[3, -1]")},
      {"aiSceneResult.aiSceneTypeConf", Parsed("[0.75, 0.5]")},
      {"aiSceneResult.aiSceneTypeNum", Parsed("[1, 2]")},
      {"aiSceneResult.aiSceneTypeConfs", Parsed("[0.125, 0.25, 0.375]")},
      {"aiSceneResult.aiSceneTypes", Parsed("[1, 0, 1]")},
      {"aiSceneResult.hdrTypeNum", Parsed("[2, 1]")},
      {"aiSceneResult.hdrTypeConfs", Parsed("[0.0625, 0.1875, 0.3125]")},
      {"aiSceneResult.hdrTypeType", Parsed("[0, 1, 1]")},
      {"aiSceneResult.awbTypeNum", Parsed("[1, 1]")},
      {"aiSceneResult.awbTypeConfs", Parsed("[0.4375, 0.5625]")},
      {"aiSceneResult.awbTypeType", Parsed("[1, 0]")},
      {"aiCSResult.aiCSTimes", 1},
      {"aiCSResult.aiCSTypeNum", Parsed("[2]")},
      {"aiCSResult.aiCSTypeConfs", Parsed("[0.6875, 0.8125]")},
      {"aiCSResult.aiCSTypes", Parsed("[0, 1]")},
      {"fdDetectResult.faceNum", 1},
      {"fdDetectResult.faceInfo.0.faceID", 41},
      {"fdDetectResult.faceInfo.0.faceRect", Rect(1, 2, 3, 4)},
      {"fdDetectResult.faceInfo.0.roll", -43},
      {"fdDetectResult.faceInfo.0.pitch", 47},
      {"fdDetectResult.faceInfo.0.confidence", 3'000'000'000u},
      {"fdDetectResult.faceInfo.0.maskRect", Rect(5, 6, 7, 8)},
      {"fdDetectResult.faceInfo.0.wearMaskFlag", 53},
      {"modResults.size", 59},
      {"modResults.objectNum", 1},
      {"modResults.targetObjIndex", 61},
      {"modResults.fdPathCropRect", Rect(9, 10, 11, 12)},
      {"modResults.fullPathCropRect", Rect(13, 14, 15, 16)},
      {"modResults.objectInfo.0.objectID", 67},
      {"modResults.objectInfo.0.objectCls", 5},
      {"modResults.objectInfo.0.yawAngle", 71},
      {"modResults.objectInfo.0.pitchAngle", -73},
      {"modResults.objectInfo.0.rollAngle", 79},
      {"modResults.objectInfo.0.objectFaceRect", Rect(17, 18, 19, 20)},
      {"modResults.objectInfo.0.objectBodyRect", Rect(21, 22, 23, 24)},
      {"modResults.objectInfo.0.objectBodyRect_AF", Rect(25, 26, 27, 28)},
      {"draxoAsyncResult.isSupportSport", true},
      {"draxoAsyncResult.motionResult", 83},
      {"draxoAsyncResult.motionResultToApp", 89},
      {"draxoAsyncResult.motionRecommend", 97},
      {"draxoAsyncResult.motionRequestNum", 101},
      {"draxoAsyncResult.motionInfos.phoneMotionStatus", 103},
      {"draxoAsyncResult.motionInfos.currentMotionMag", 0.9375},
      {"draxoAsyncResult.motionInfos.pLocalMotionMag", Parsed("[2.5, -3.5]")},
      {"draxoAsyncResult.motionInfos.localMotionNum", 2},
      {"draxoAsyncResult.motionInfos.motionAreaRatio", 0.0078125},
      {"draxoAsyncResult.motionInfos.motionUnderExpRatio", 0.015625},
      {"draxoAsyncResult.motionInfos.motionOverExpRatio", 0.03125},
      {"draxoAsyncResult.motionInfos.isRawhdrSupported", true},
      {"motionLevel", 107},
      {"microDetectResult", 109},
      {"gyroStableFlag", true},
      {"aspectRatio", 113},
      {"compositionResult.compositionTimes", 1},
      {"compositionResult.boxCount", Parsed("[2]")},
      {"compositionResult.boxScores", Parsed("[0.5, 0.25]")},
      {"compositionResult.boxList", Parsed("[0.0, 0.25, 0.5, 0.75, 0.125, 0.375, 0.625, 0.875]")},
      {"tripodMode", 127},
      {"uiZoomRatio", 2.5},
      {"timeStamp", "1234567890123"},
      {"draxoLiteBlockMV.horNum", 2},
      {"draxoLiteBlockMV.verNum", 1},
      {"draxoLiteBlockMV.mvData", Parsed("[0.5, -1.5]")},
      {"uiMode", 131},
      {"digitalZoomRatio", 1.75},
      {"recommendAbility", true},
      {"recommendStyleCls", false},
      {"recommendComposition", true},
      {"guidingComposition", false},
      {"pickedRecommendResult", "{\"Index\": 2}"},
      {"current_interaction_turn", 137},
      {"isFlashPortrait", true},
      {"isFireworksPortrait", false},
      {"previewCOTParam.enableHDR", true},
      {"previewCOTParam.enableXDR", false},
      {"previewCOTParam.enableMagic", true},
      {"previewCOTParam.enableBeauty", false},
      {"previewCOTParam.enableBokeh", true},
      {"previewCOTParam.isBacklit", false},
      {"previewCOTParam.enableGTR", true},
      {"previewCOTParam.luxIndex", 139},
      {"previewCOTParam.isSuperMoon", true},
      {"sodResult.objNum", 1},
      {"sodResult.outerObjs.0", Rect(29, 30, 31, 32)},
      {"sodResult.innerObjs.0", Rect(33, 34, 35, 36)},
      {"sodResult.outerConfidence", Parsed("[0.71875]")},
      {"sodResult.innerConfidence", Parsed("[0.28125]")},
      {"sodResult.objClass", Parsed("[149]")},
      {"reRecommend", true},
      {"resetAgent", false},
      {"userData", "{}"},
      {"userDataDumpDir", "/dumps/"},
      {"cloudData", "cloudy"},
      {"autoRecommendResult", true},
      {"laserDistance", 151},
      {"zoomActionType", 157},
      {"skipAgentProcess", false},
      {"flashLampSetting", 163},
      {"onlyProcessGuiding", true},
      {"bTeleconverter", true},
      {"teleConverterZoom", 167},
      {"pGravityData.x", 0.5},
      {"pGravityData.y", -0.25},
      {"pGravityData.z", 9.75},
      {"pSystemRawInput.unixTimestamp", "1700000000123"},
      {"pSystemRawInput.latitude", 31.2304},
      {"pSystemRawInput.longitude", 121.4737},
      {"pSystemRawInput.timezone", "GMT+08:00"},
      {"pSystemRawInput.cityName", "Xuhui"},
      {"pSystemRawInput.parentCityName", "Shanghai"},
      {"pSystemRawInput.sunrise", "05:01"},
      {"pSystemRawInput.sunset", "19:02"},
      {"pSystemRawInput.lunarFestival", "lunar"},
      {"pSystemRawInput.solarFestival", "solar"},
      {"deviceObjRecInfo.bEnableCloud", true},
      {"deviceObjRecInfo.objectRecognitionNum", 1},
      {"deviceObjRecInfo.timestamp", "77"},
      {"deviceObjRecInfo.objectRecognitionResult.0.bNeedCloud", true},
      {"deviceObjRecInfo.objectRecognitionResult.0.bAvailable", false},
      {"deviceObjRecInfo.objectRecognitionResult.0.bInCandidates", true},
      {"deviceObjRecInfo.objectRecognitionResult.0.flag", 6},
      {"deviceObjRecInfo.objectRecognitionResult.0.clsConf", 0.625},
      {"deviceObjRecInfo.objectRecognitionResult.0.iqaConf", 0.375},
      {"deviceObjRecInfo.objectRecognitionResult.0.encyclopedia", "about"},
      {"deviceObjRecInfo.objectRecognitionResult.0.prompt", "describe"},
      {"deviceObjRecInfo.objectRecognitionResult.0.engName", "robin"},
      {"deviceObjRecInfo.objectRecognitionResult.0.cnName", "知更鸟"},
      {"echoHeatState", "heat"},
      {"cloudObjRecInfo.objectRecognitionNum", 1},
      {"cloudObjRecInfo.timestamp", "78"},
      {"cloudObjRecInfo.objectRecognitionResult",
       Parsed(R"([{"bNeedCloud": false, "bAvailable": true, "bInCandidates": false, "flag": 8,
            "clsConf": 0.875, "iqaConf": 0.125, "encyclopedia": "a", "prompt": "b",
            "engName": "c", "cnName": "d"}])")},
  };
  // Const and built in place, so the pointers among its members remain valid during the dump.
  const EveryMember frame;
  Json::Value json;
  WriteArgs(json, frame.in);
  // A missing path yields null, which equals none of the expected values. The path is printed
  // because the comparison alone would not tell which row failed.
  for (const auto& row : rows) EXPECT_EQ(At(json, row.path), row.expected) << row.path;
}

// The counts of 1 and 2 make three entries over two runs. Boxes are flattened to four numbers
// each, so three boxes give twelve, and the empty one in the middle still takes its four zeros.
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

// A null text in an entry becomes "". A null list gets no key at all, while its count of 2 is
// still written as given. The cloud record has no bEnableCloud, and the comparison of the whole
// object shows that no such key appears.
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
  // Leaves one face where there were two. The list must shrink to that one and not keep the second
  // from the first dump.
  frame.NoSubjects().Face({});
  frame->pickedRecommendResult = nullptr;
  // Sets the run count to 0 and the arrays to null. The count is overwritten but boxScores keeps
  // its 0.25, so after a repeated dump a list may be older than the count beside it.
  frame->compositionResult = {};
  Dump();
  EXPECT_EQ(json["fdDetectResult"]["faceInfo"].size(), 1u);
  EXPECT_EQ(json["sodResult"]["outerConfidence"], Parsed("[0.5]"));
  EXPECT_EQ(json["pickedRecommendResult"], "{\"Index\": 1}");
  EXPECT_EQ(json["compositionResult"]["compositionTimes"], 0);
  EXPECT_EQ(json["compositionResult"]["boxScores"], Parsed("[0.25]"));
}

TEST_F(ArgsJson, AFaultyFrameIsNeverReadPastItsArrays) {
  // Needed before the next statement, which writes through sodResult; a frame without a salient
  // object has none to dump.
  frame.Salient({});
  frame->fdDetectResult.faceNum = frame->modResults.objectNum = frame->sodResult->objNum =
      frame->draxoAsyncResult.motionInfos.localMotionNum = INT32_MAX;
  frame->aiSceneResult = {};
  // Claims three runs while the count arrays are null, so there is nothing from which to add up a
  // length.
  frame->aiSceneResult.aiSceneTimes = 3;
  frame->draxoLiteBlockMV.mvData = nullptr;
  Dump();
  // With counts of INT32_MAX the lists end at a fixed limit: 10 for faces, objects and salient
  // objects, 400 for local motion.
  EXPECT_EQ(json["fdDetectResult"]["faceInfo"].size(), 10u);
  EXPECT_EQ(json["modResults"]["objectInfo"].size(), 10u);
  EXPECT_EQ(json["sodResult"]["objClass"].size(), 10u);
  EXPECT_EQ(json["draxoAsyncResult"]["motionInfos"]["pLocalMotionMag"].size(), 400u);
  // Two outcomes for null data: the scene confidences come out as an empty list, whereas the
  // motion vectors get no key.
  EXPECT_EQ(json["aiSceneResult"]["hdrTypeConfs"], Parsed("[]"));
  EXPECT_FALSE(json["draxoLiteBlockMV"].isMember("mvData"));
}

}  // namespace
}  // namespace tamb::test
