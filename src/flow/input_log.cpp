#include "flow/input_log.h"

#include <cinttypes>
#include <cmath>
#include <string>

#include "flow/log_pieces.h"
#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/print_vector.h"
#include "utils/text.h"

namespace tamb {
namespace {

std::string Sides(const QTambRect& rect) {
  return "[" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + "]";
}

// One line for each time or group, as "class:state(confidence)".
void LogClasses(const char* name, int32_t times, const int32_t* counts, const int32_t* states,
                const float* confs) {
  const int64_t total = SumOfCounts(counts, times);
  int64_t offset = 0;
  int32_t time = 0;
  for (const int32_t count : ArrayView(counts, times)) {
    const auto timeStates = ArrayView(states, total).Slice(offset, count);
    const auto timeConfs = ArrayView(confs, total).Slice(offset, count);
    std::string line;
    for (size_t i = 0; i < std::min(timeStates.size(), timeConfs.size()); ++i)
      line += " " + std::to_string(i) + ":" + LogText(timeStates[i]) + "(" + LogText(timeConfs[i]) +
              ")";
    LOGD("%s[%d] num = %d:%s", name, time++, count, line.c_str());
    offset += std::max(count, 0);
  }
}

void LogClassifications(const QTambAgentInArgs& in) {
  const QAiSceneResult& scene = in.aiSceneResult;
  const QAiCSResult& style = in.aiCSResult;
  const QClsQuintorResult& groups = in.clsQuintorResult;
  const int32_t times = scene.aiSceneTimes;
  for (int32_t i = 0; i < times; ++i)
    LOGD("aiSceneType[%d] = %d, conf = %f", i, scene.aiSceneType[i], scene.aiSceneTypeConf[i]);
  LogClasses("aiScene", times, scene.aiSceneTypeNum, scene.aiSceneTypes, scene.aiSceneTypeConfs);
  LogClasses("hdr", times, scene.hdrTypeNum, scene.hdrTypeType, scene.hdrTypeConfs);
  LogClasses("awb", times, scene.awbTypeNum, scene.awbTypeType, scene.awbTypeConfs);
  LogClasses("aiCS", times, style.aiCSTypeNum, style.aiCSTypes, style.aiCSTypeConfs);
  LOGD("clsTypeNum = %d", groups.clsTypeNum);
  LogClasses("clsQuintor", groups.clsTypeNum, groups.clsCount, groups.clsHitFlags,
             groups.clsValues);
}

void LogCamera(const QTambAgentInArgs& in) {
  LOGD("timeStamp = %" PRId64 ", image = %dx%d, format = %d, orientation = %d, aspectRatio = %d",
       in.timeStamp, in.image.width, in.image.height, in.image.format, in.orientation,
       in.aspectRatio);
  LOGD(
      "uiMode = %d, uiZoomRatio = %f, digitalZoomRatio = %f, bTeleconverter = %d, "
      "teleConverterZoom = %d, bLivePhoto = %d",
      in.uiMode, in.uiZoomRatio, in.digitalZoomRatio, in.bTeleconverter, in.teleConverterZoom,
      in.bLivePhoto);
  LOGD(
      "horNum = %d, verNum = %d, gyroStableFlag = %d, motionLevel = %d, motionRecommend = %d, "
      "tripodMode = %d",
      in.draxoLiteBlockMV.horNum, in.draxoLiteBlockMV.verNum, in.gyroStableFlag, in.motionLevel,
      in.draxoAsyncResult.motionRecommend, in.tripodMode);
  LOGD("microDetectResult = %d, laserDistance = %d, isFlashPortrait = %d, isFireworksPortrait = %d",
       in.microDetectResult, in.laserDistance, in.isFlashPortrait, in.isFireworksPortrait);

  const QPreviewCOTParam& cot = in.previewCOTParam;
  LOGD(
      "enableHDR = %d, enableXDR = %d, enableMagic = %d, enableBeauty = %d, enableBokeh = %d, "
      "isBacklit = %d, enableGTR = %d, luxIndex = %d, isSuperMoon = %d",
      cot.enableHDR, cot.enableXDR, cot.enableMagic, cot.enableBeauty, cot.enableBokeh,
      cot.isBacklit, cot.enableGTR, cot.luxIndex, cot.isSuperMoon);
}

void LogCandidateCrops(const QCompositionResult& result) {
  const int64_t total = SumOfCounts(result.boxCount, result.compositionTimes);
  const ArrayView boxes(result.boxList, total);
  const ArrayView scores(result.boxScores, total);
  LOGD("compositionTimes = %d, boxes = %" PRId64, result.compositionTimes, total);
  for (size_t i = 0; i < std::min(boxes.size(), scores.size()); ++i) {
    LOGD("box[%zu](l, t, r, b) = [%f, %f, %f, %f], score = %f", i, boxes[i].left, boxes[i].top,
         boxes[i].right, boxes[i].bottom, scores[i]);
  }
}

void LogSubjects(const QTambAgentInArgs& in) {
  LOGD("faceNum = %d, objectNum = %d, sodResult objNum = %d", in.fdDetectResult.faceNum,
       in.modResults.objectNum, in.sodResult ? in.sodResult->objNum : -1);
  for (const QFaceInfo& face : Faces(in)) {
    LOGD("faceID = %d, faceRect(l, t, r, b) = %s, confidence = %u, roll = %d, pitch = %d",
         face.faceID, Sides(face.faceRect).c_str(), face.confidence, face.roll, face.pitch);
  }
  for (const QObjectInfo& object : Objects(in)) {
    LOGD(
        "objectID = %d, objectCls = %d, yaw = %d, pitch = %d, roll = %d, face = %s, body = %s, "
        "bodyAF = %s",
        object.objectID, object.objectCls, object.yawAngle, object.pitchAngle, object.rollAngle,
        Sides(object.objectFaceRect).c_str(), Sides(object.objectBodyRect).c_str(),
        Sides(object.objectBodyRect_AF).c_str());
  }
  if (!in.sodResult) return;
  const QSodResult& sod = *in.sodResult;
  for (size_t i = 0; i < FirstOf(sod.outerObjs, sod.objNum).size(); ++i) {
    LOGD("sod[%zu] objClass = %d, outer = %s (%f), inner = %s (%f)", i, sod.objClass[i],
         Sides(sod.outerObjs[i]).c_str(), sod.outerConfidence[i], Sides(sod.innerObjs[i]).c_str(),
         sod.innerConfidence[i]);
  }
}

// Only the first result, which is all that the agent uses.
template <typename Info>
void LogRecognition(const char* name, const Info* info) {
  if (!info) {
    LOGD("%s is nullptr!", name);
    return;
  }
  LOGD("%s objectRecognitionNum = %d, timestamp = %" PRId64, name, info->objectRecognitionNum,
       info->timestamp);
  if (const QObjectRecognitionResult* result = FirstResult(info)) {
    LOGD(
        "bNeedCloud = %d, bAvailable = %d, bInCandidates = %d, flag = %d, clsConf = %f, "
        "iqaConf = %f, engName = %s, cnName = %s",
        result->bNeedCloud, result->bAvailable, result->bInCandidates, result->flag,
        result->clsConf, result->iqaConf, OrEmpty(result->engName), OrEmpty(result->cnName));
  }
}

void LogSurroundings(const QTambAgentInArgs& in) {
  if (const QGravityData* gravity = in.pGravityData) {
    constexpr double kDegrees = 180 / M_PI;
    LOGD("gravity = [%f, %f, %f], atan2(z, y) = %f, atan2(z, x) = %f", gravity->x, gravity->y,
         gravity->z, std::atan2(gravity->z, gravity->y) * kDegrees,
         std::atan2(gravity->z, gravity->x) * kDegrees);
  }
  if (in.pSystemRawInput) LogSystemRawInput("pSystemRawInput", *in.pSystemRawInput);
}

void LogInteraction(const QTambAgentInArgs& in, int32_t pickedIndex) {
  LOGD(
      "recommendAbility = %d, recommendStyleCls = %d, recommendComposition = %d, "
      "guidingComposition = %d, onlyProcessGuiding = %d, bSupportCloudUpload = %d",
      in.recommendAbility, in.recommendStyleCls, in.recommendComposition, in.guidingComposition,
      in.onlyProcessGuiding, in.bSupportCloudUpload);
  LOGD(
      "skipAgentProcess = %d, zoomActionType = %d, reRecommend = %d, resetAgent = %d, "
      "autoRecommendResult = %d, flashLampSetting = %d, current_interaction_turn = %d, "
      "PickIndex= %d",
      in.skipAgentProcess, in.zoomActionType, in.reRecommend, in.resetAgent, in.autoRecommendResult,
      in.flashLampSetting, in.current_interaction_turn, pickedIndex);
  LOGD("pickedRecommendResult = %s", OrEmpty(in.pickedRecommendResult));
  ForEachLogPiece(OrEmpty(in.echoHeatState), [](size_t start, const std::string& piece) {
    LOGD("echoHeatState[%zu-%zu] = %s", start, start + piece.size(), piece.c_str());
  });
}

}  // namespace

void LogSystemRawInput(const char* heading, const QSystemRawInput& input) {
  LOGD("%s unixTimestamp=%" PRId64
       ", lat=%f, lon=%f, tz=%s, city=%s, parentCity=%s, sunrise=%s, "
       "sunset=%s, lunar=%s, solar=%s",
       heading, input.unixTimestamp, input.latitude, input.longitude, OrEmpty(input.timezone),
       OrEmpty(input.cityName), OrEmpty(input.parentCityName), OrEmpty(input.sunrise),
       OrEmpty(input.sunset), OrEmpty(input.lunarFestival), OrEmpty(input.solarFestival));
}

void LogInArgsInfo(const QTambAgentInArgs& in, int32_t pickedIndex, bool deviceRecognitionTaken,
                   bool cloudRecognitionTaken) {
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  LOGD("LogInArgsInfoAndSetSeed ...E");
  LogCamera(in);
  LogClassifications(in);
  LogCandidateCrops(in.compositionResult);
  LogSubjects(in);
  LogRecognition("pDeviceObjectRecognitionInfo",
                 deviceRecognitionTaken ? nullptr : in.pDeviceObjectRecognitionInfo);
  LogRecognition("pCloudObjectRecognitionInfo",
                 cloudRecognitionTaken ? nullptr : in.pCloudObjectRecognitionInfo);
  LogSurroundings(in);
  LogInteraction(in, pickedIndex);
  LOGD("LogInArgsInfoAndSetSeed ...X");
}

}  // namespace tamb
