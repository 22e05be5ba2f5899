/*
 * Turns the creation arguments and the input arguments into JSON whose keys are mostly the
 * members' own names. PUT creates the key and lets the member's type choose the Write overload, so
 * nested records are written by recursion. Arrays go through SetArrayValue, with a count taken
 * from the same record. Members held by pointer are tested first where a null is to leave the key
 * out.
 */
#include "base/args_json.h"

#include <numeric>
#include <string>

#include "utils/host_arrays.h"
#include "utils/text.h"

// These take the key from the member's name, so that the two cannot drift apart.
#define PUT(json, record, member) Write((json)[#member], (record).member)
// Passes the parent object rather than the key's slot, because indexing with a key would already
// create a null member.
#define PUT_IF_PRESENT(json, record, member) WriteIfPresent(json, #member, (record).member)
// The key is written even when there are no entries, and then holds an empty array.
#define PUT_ARRAY(json, record, member, count) \
  SetArrayValue((json)[#member], ArrayView((record).member, count))
#define PUT_FIRST(json, record, member, count) \
  SetArrayValue((json)[#member], FirstOf((record).member, count))

namespace tamb {
namespace {

// The overloads keep booleans apart from numbers in the output. A float takes the double overload
// by promotion, and smaller integers take the int32_t one.
void Write(Json::Value& json, bool value) { json = value; }
void Write(Json::Value& json, int32_t value) { json = value; }
void Write(Json::Value& json, uint32_t value) { json = value; }
void Write(Json::Value& json, double value) { json = value; }
// Without this overload a char pointer would convert to bool and be written as true or false.
// Unlike with WriteIfPresent, the key is there in any case.
void Write(Json::Value& json, const char* text) { json = OrEmpty(text); }

// As text, since many readers of JSON would round it to a double.
void Write(Json::Value& json, int64_t value) { json = std::to_string(value); }

void WriteIfPresent(Json::Value& json, const char* key, const char* text) {
  if (text) json[key] = text;
}

void Write(Json::Value& json, const QTambRect& rect) {
  PUT(json, rect, left);
  PUT(json, rect, top);
  PUT(json, rect, right);
  PUT(json, rect, bottom);
}

void Write(Json::Value& json, const QFaceInfo& face) {
  PUT(json, face, faceID);
  PUT(json, face, faceRect);
  PUT(json, face, roll);
  PUT(json, face, pitch);
  PUT(json, face, confidence);
  PUT(json, face, maskRect);
  PUT(json, face, wearMaskFlag);
}

void Write(Json::Value& json, const QObjectInfo& object) {
  PUT(json, object, objectID);
  PUT(json, object, objectCls);
  PUT(json, object, yawAngle);
  PUT(json, object, pitchAngle);
  PUT(json, object, rollAngle);
  PUT(json, object, objectFaceRect);
  PUT(json, object, objectBodyRect);
  PUT(json, object, objectBodyRect_AF);
}

void Write(Json::Value& json, const QObjectRecognitionResult& result) {
  PUT(json, result, bNeedCloud);
  PUT(json, result, bAvailable);
  PUT(json, result, bInCandidates);
  PUT(json, result, flag);
  PUT(json, result, clsConf);
  PUT(json, result, iqaConf);
  PUT(json, result, encyclopedia);
  PUT(json, result, prompt);
  PUT(json, result, engName);
  PUT(json, result, cnName);
}

// Ordinary lookup of Write from this template sees only the overloads declared above it, so one
// for a new entry type belongs up there too.
template <typename T>
void SetArrayValue(Json::Value& json, ArrayView<T> entries) {
  // Set first, so that no entries give an empty array and not null.
  json = Json::arrayValue;
  // append returns a reference to the new slot, which Write then fills in place.
  for (const T& entry : entries) Write(json.append(Json::Value()), entry);
}

// A faulty frame's negative counts are added too, which gives the shortest length it can mean.
int64_t Total(const int32_t* counts, int32_t times) {
  const ArrayView view(counts, times);
  // The 64-bit start value makes the whole sum 64-bit, so large counts do not overflow. Counts of
  // 2, 0 and 3 give 5, and a faulty 3 and -1 give 2.
  return std::accumulate(view.begin(), view.end(), int64_t{0});
}

// Each of the three families has one count per time, and its other arrays are as long as the sum
// of those counts. With aiSceneTimes 2 and aiSceneTypeNum 2 and 3, two counts and five types are
// written. The hdr and awb arrays are measured by their own counts, but share aiSceneTimes.
void Write(Json::Value& json, const QAiSceneResult& scene) {
  const int32_t times = scene.aiSceneTimes;
  PUT(json, scene, aiSceneTimes);
  PUT_ARRAY(json, scene, aiSceneType, times);
  PUT_ARRAY(json, scene, aiSceneTypeConf, times);
  PUT_ARRAY(json, scene, aiSceneTypeNum, times);
  PUT_ARRAY(json, scene, aiSceneTypeConfs, Total(scene.aiSceneTypeNum, times));
  PUT_ARRAY(json, scene, aiSceneTypes, Total(scene.aiSceneTypeNum, times));
  PUT_ARRAY(json, scene, hdrTypeNum, times);
  PUT_ARRAY(json, scene, hdrTypeConfs, Total(scene.hdrTypeNum, times));
  PUT_ARRAY(json, scene, hdrTypeType, Total(scene.hdrTypeNum, times));
  PUT_ARRAY(json, scene, awbTypeNum, times);
  PUT_ARRAY(json, scene, awbTypeConfs, Total(scene.awbTypeNum, times));
  PUT_ARRAY(json, scene, awbTypeType, Total(scene.awbTypeNum, times));
}

void Write(Json::Value& json, const QAiCSResult& styles) {
  // Computed once, since both flat arrays below have this length.
  const int64_t classes = Total(styles.aiCSTypeNum, styles.aiCSTimes);
  PUT(json, styles, aiCSTimes);
  PUT_ARRAY(json, styles, aiCSTypeNum, styles.aiCSTimes);
  PUT_ARRAY(json, styles, aiCSTypeConfs, classes);
  PUT_ARRAY(json, styles, aiCSTypes, classes);
}

void Write(Json::Value& json, const QFdDetectResult& faces) {
  PUT(json, faces, faceNum);
  PUT_FIRST(json, faces, faceInfo, faces.faceNum);
}

void Write(Json::Value& json, const QModResult& objects) {
  PUT(json, objects, size);
  PUT(json, objects, objectNum);
  PUT(json, objects, targetObjIndex);
  PUT(json, objects, fdPathCropRect);
  PUT(json, objects, fullPathCropRect);
  PUT_FIRST(json, objects, objectInfo, objects.objectNum);
}

// The five arrays share objNum as their count, so a new one added here must be filled for as many
// objects.
void Write(Json::Value& json, const QSodResult& salient) {
  PUT(json, salient, objNum);
  PUT_FIRST(json, salient, outerObjs, salient.objNum);
  PUT_FIRST(json, salient, innerObjs, salient.objNum);
  PUT_FIRST(json, salient, outerConfidence, salient.objNum);
  PUT_FIRST(json, salient, innerConfidence, salient.objNum);
  PUT_FIRST(json, salient, objClass, salient.objNum);
}

void Write(Json::Value& json, const QMotionInfos& motion) {
  PUT(json, motion, phoneMotionStatus);
  PUT(json, motion, currentMotionMag);
  PUT_FIRST(json, motion, pLocalMotionMag, motion.localMotionNum);
  PUT(json, motion, localMotionNum);
  PUT(json, motion, motionAreaRatio);
  PUT(json, motion, motionUnderExpRatio);
  PUT(json, motion, motionOverExpRatio);
  PUT(json, motion, isRawhdrSupported);
}

void Write(Json::Value& json, const QDraxoAsyncResult& motion) {
  PUT(json, motion, isSupportSport);
  PUT(json, motion, motionResult);
  PUT(json, motion, motionResultToApp);
  PUT(json, motion, motionRecommend);
  PUT(json, motion, motionRequestNum);
  PUT(json, motion, motionInfos);
}

// Writes every second value of mvData, one per block. A grid of 4 by 3 has 12 blocks and reads
// positions 0, 2 and so on up to 22, so mvData must reach at least that far.
void Write(Json::Value& json, const QDraxoLiteBlockMV& grid) {
  PUT(json, grid, horNum);
  PUT(json, grid, verNum);
  // The sizes are already written by now. An empty grid or a null pointer only leaves out the
  // mvData key.
  if (grid.horNum < 1 || grid.verNum < 1 || !grid.mvData) return;
  Json::Value& motions = json["mvData"] = Json::arrayValue;
  // Widened before the multiplication, so that the product is formed in 64 bits.
  const int64_t blocks = int64_t{grid.horNum} * grid.verNum;
  for (int64_t block = 0; block < blocks; ++block) motions.append(grid.mvData[2 * block]);
}

void Write(Json::Value& json, const QCompositionResult& crops) {
  PUT(json, crops, compositionTimes);
  const int64_t boxes = Total(crops.boxCount, crops.compositionTimes);
  // The three arrays are written together or not at all, since the counts mean nothing without the
  // boxes. compositionTimes is there either way.
  if (boxes < 1 || !crops.boxScores || !crops.boxList) return;
  PUT_ARRAY(json, crops, boxCount, crops.compositionTimes);
  PUT_ARRAY(json, crops, boxScores, boxes);
  // One flat list with four numbers per box, in the order left, top, right, bottom. Two boxes give
  // eight numbers, and the second box starts at position 4.
  Json::Value& edges = json["boxList"] = Json::arrayValue;
  for (const RectF& box : ArrayView(crops.boxList, boxes)) {
    for (const float edge : {box.left, box.top, box.right, box.bottom}) edges.append(edge);
  }
}

void Write(Json::Value& json, const QPreviewCOTParam& preview) {
  PUT(json, preview, enableHDR);
  PUT(json, preview, enableXDR);
  PUT(json, preview, enableMagic);
  PUT(json, preview, enableBeauty);
  PUT(json, preview, enableBokeh);
  PUT(json, preview, isBacklit);
  PUT(json, preview, enableGTR);
  PUT(json, preview, luxIndex);
  PUT(json, preview, isSuperMoon);
}

void Write(Json::Value& json, const QGravityData& gravity) {
  PUT(json, gravity, x);
  PUT(json, gravity, y);
  PUT(json, gravity, z);
}

void Write(Json::Value& json, const QSystemRawInput& system) {
  PUT(json, system, unixTimestamp);
  PUT(json, system, latitude);
  PUT(json, system, longitude);
  // The texts from here on are left out when null, so a reader must expect their keys to be
  // missing.
  PUT_IF_PRESENT(json, system, timezone);
  PUT_IF_PRESENT(json, system, cityName);
  PUT_IF_PRESENT(json, system, parentCityName);
  PUT_IF_PRESENT(json, system, sunrise);
  PUT_IF_PRESENT(json, system, sunset);
  PUT_IF_PRESENT(json, system, lunarFestival);
  PUT_IF_PRESENT(json, system, solarFestival);
}

// What the device's and the cloud's recognition records have in common.
template <typename Recognition>
void WriteRecognition(Json::Value& json, const Recognition& info) {
  // The count is written as it came, before the test below, so a reader can find a count without
  // an array beside it.
  PUT(json, info, objectRecognitionNum);
  PUT(json, info, timestamp);
  if (!info.objectRecognitionResult || info.objectRecognitionNum < 1) return;
  PUT_ARRAY(json, info, objectRecognitionResult, info.objectRecognitionNum);
}

void WriteDetections(Json::Value& json, const QTambAgentInArgs& in) {
  PUT(json, in, aiSceneResult);
  PUT(json, in, aiCSResult);
  PUT(json, in, fdDetectResult);
  PUT(json, in, modResults);
  PUT(json, in, draxoAsyncResult);
  PUT(json, in, draxoLiteBlockMV);
  PUT(json, in, compositionResult);
  PUT(json, in, motionLevel);
  PUT(json, in, microDetectResult);
  PUT(json, in, isFlashPortrait);
  PUT(json, in, isFireworksPortrait);
  // The null test comes before the indexing, which would otherwise leave a null member under the
  // key.
  if (in.sodResult) Write(json["sodResult"], *in.sodResult);
  if (const QObjectRecognitionInfo* device = in.pDeviceObjectRecognitionInfo) {
    // Only the device's record has this member, so it is written outside the shared template. Both
    // lines index the same key, and the second adds to the object that the first created.
    PUT(json["deviceObjRecInfo"], *device, bEnableCloud);
    WriteRecognition(json["deviceObjRecInfo"], *device);
  }
  if (const QCloudObjectRecognitionInfo* cloud = in.pCloudObjectRecognitionInfo) {
    WriteRecognition(json["cloudObjRecInfo"], *cloud);
  }
}

void WriteCameraState(Json::Value& json, const QTambAgentInArgs& in) {
  PUT(json, in, timeStamp);
  PUT(json, in, orientation);
  PUT(json, in, abilityJsonInfo);
  PUT(json, in, gyroStableFlag);
  PUT(json, in, aspectRatio);
  PUT(json, in, tripodMode);
  PUT(json, in, uiMode);
  PUT(json, in, uiZoomRatio);
  PUT(json, in, digitalZoomRatio);
  PUT(json, in, previewCOTParam);
  PUT(json, in, laserDistance);
  PUT(json, in, flashLampSetting);
  PUT(json, in, bTeleconverter);
  PUT(json, in, teleConverterZoom);
  // As with the optional detections, a null pointer leaves the whole object out.
  if (in.pGravityData) Write(json["pGravityData"], *in.pGravityData);
  if (in.pSystemRawInput) Write(json["pSystemRawInput"], *in.pSystemRawInput);
}

void WriteRequests(Json::Value& json, const QTambAgentInArgs& in) {
  PUT(json, in, recommendAbility);
  PUT(json, in, recommendStyleCls);
  PUT(json, in, recommendComposition);
  PUT(json, in, guidingComposition);
  PUT(json, in, current_interaction_turn);
  PUT(json, in, reRecommend);
  PUT(json, in, resetAgent);
  PUT(json, in, autoRecommendResult);
  PUT(json, in, zoomActionType);
  PUT(json, in, skipAgentProcess);
  PUT(json, in, onlyProcessGuiding);
  // Each of these texts becomes a single JSON string. One that itself holds JSON is escaped, not
  // nested, so a reader has to parse it a second time.
  PUT_IF_PRESENT(json, in, pickedRecommendResult);
  PUT_IF_PRESENT(json, in, userData);
  PUT_IF_PRESENT(json, in, userDataDumpDir);
  PUT_IF_PRESENT(json, in, cloudData);
  PUT_IF_PRESENT(json, in, echoHeatState);
}

}  // namespace

// `json` must be null or an object, as jsoncpp does not index other values by key. Members it
// already has under other keys are kept.
void WriteArgs(Json::Value& json, const QTambAgentCreateArgs& args) {
  PUT(json, args, xmlPath);
  PUT(json, args, caseName);
  PUT(json, args, previewWorkSpace);
  PUT(json, args, useVLM);
  PUT(json, args, systemLanguage);
}

// The three parts fill one flat object, so a key added to one of them must not occur in another,
// or the later call would overwrite it.
void WriteArgs(Json::Value& json, const QTambAgentInArgs& in) {
  WriteDetections(json, in);
  WriteCameraState(json, in);
  WriteRequests(json, in);
}

}  // namespace tamb
