/*
 * Builds a host record from named lines of text. The constructor runs the Set methods, which look
 * up a line, take its numbers from left to right and write them into a record that starts as all
 * zeros. Counts are clamped before they size an array, and apart from the pixels the arrays come
 * from Make, which also keeps them alive, so counts and lengths agree. A line that is absent
 * leaves its numbers at 0 and its optional pointers null.
 */
#include "scripted_frame.h"

#include <algorithm>
#include <cstdlib>

namespace tamb::test {
namespace {

// The caps bound what a line can ask for: 4 times with 128 classes make at most 512 entries.
constexpr int32_t kMaxTimes = 4;
constexpr int32_t kMaxEntries = 128;

// Only the sizes matter, so every frame shows the same pixels.
uint8_t* LastPixels(int64_t count) {
  static std::vector<uint8_t> pixels(2 << 20);
  const bool fits = count >= 0 && count <= static_cast<int64_t>(pixels.size());
  // The picture ends where the buffer ends, so a read past its last row leaves the buffer. A
  // stride of 480 with 360 rows is 172800 bytes and starts at offset 1924352 of 2097152. A size
  // that is negative or too large gives null.
  return fits ? pixels.data() + pixels.size() - count : nullptr;
}

std::string Nth(const char* name, int index) { return name + std::to_string(index); }

}  // namespace

std::string_view TakeUntil(std::string_view& text, std::string_view separator) {
  const std::string_view part = text.substr(0, text.find(separator));
  // Without a separator the part is the whole text, and the minimum keeps the removal within it.
  // Two separators in a row give an empty part.
  text.remove_prefix(std::min(text.size(), part.size() + separator.size()));
  return part;
}

int64_t Numbers::Int() {
  // The copy gives strtoll its closing null character. An empty part reads as 0, so a doubled
  // space between 1 and 2 gives 1, 0 and 2.
  return std::strtoll(std::string(TakeUntil(rest_, " ")).c_str(), nullptr, 10);
}

int32_t Numbers::Between(int32_t low, int32_t high) {
  // Clamped as 64 bits and only then narrowed, so 5000000000 becomes high instead of wrapping. A
  // missing number is 0 before the clamp, so a range of 1 to 1000 turns it into 1.
  return static_cast<int32_t>(std::clamp<int64_t>(Int(), low, high));
}

float Numbers::Float() { return std::strtof(std::string(TakeUntil(rest_, " ")).c_str(), nullptr); }

ScriptedFrame::ScriptedFrame(const Settings& settings, int64_t timeStamp,
                             const std::string& userDataFolder)
    : settings_(settings) {
  in_.userDataDumpDir = Copy(userDataFolder);
  in_.timeStamp = timeStamp;
  SetPlainMembers();
  SetPicture();
  SetClassifications();
  SetClassGroups();
  SetSubjects();
  SetMotion();
  SetCrops();
  SetContext();
}

template <typename T>
T* ScriptedFrame::Make(size_t count) {
  // The parentheses zero the elements. A count of 0 still gives a pointer that is not null, with
  // no element behind it.
  const std::shared_ptr<T[]> array(new T[count]());
  // Stored as void, the pointer still deletes the array by its real type.
  owned_.push_back(array);
  return array.get();
}

template <typename T>
T* ScriptedFrame::MakeIfSet(const char* name) {
  return Has(name) ? Make<T>() : nullptr;
}

Numbers ScriptedFrame::Line(std::string_view name) const {
  const auto line = settings_.find(name);
  return Numbers(line == settings_.end() ? std::string_view() : line->second);
}

const char* ScriptedFrame::Copy(const std::string& text) {
  char* copy = Make<char>(text.size() + 1);
  // The closing null character is already there, as Make zeroes the extra byte.
  text.copy(copy, text.size());
  return copy;
}

const char* ScriptedFrame::Text(std::string_view name) {
  const auto line = settings_.find(name);
  return line == settings_.end() ? nullptr : Copy(line->second);
}

void ScriptedFrame::SetPlainMembers() {
  QPreviewCOTParam& cot = in_.previewCOTParam;
  // The order of the members is the order of the numbers in the scripts, so a new one belongs at
  // the end of its line, or the later numbers shift.
  Line("zoom").ReadAll(in_.uiZoomRatio, in_.digitalZoomRatio, in_.zoomActionType,
                       in_.bTeleconverter, in_.teleConverterZoom);
  Line("camera").ReadAll(in_.orientation, in_.aspectRatio, in_.uiMode, in_.tripodMode,
                         in_.laserDistance, in_.microDetectResult, in_.flashLampSetting,
                         in_.isFlashPortrait, in_.isFireworksPortrait, in_.bLivePhoto,
                         in_.bSupportCloudUpload);
  Line("light").ReadAll(cot.luxIndex, cot.enableHDR, cot.enableXDR, cot.enableMagic,
                        cot.enableBeauty, cot.enableBokeh, cot.isBacklit, cot.enableGTR,
                        cot.isSuperMoon);
  Line("recommend")
      .ReadAll(in_.recommendAbility, in_.recommendStyleCls, in_.recommendComposition,
               in_.autoRecommendResult, in_.skipAgentProcess);
  Line("guide").ReadAll(in_.guidingComposition, in_.onlyProcessGuiding);
  Line("reset").ReadAll(in_.resetAgent, in_.reRecommend);
  Line("turn").Read(in_.current_interaction_turn);

  in_.pickedRecommendResult = Text("picked");
  in_.echoHeatState = Text("preferences");
  in_.abilityJsonInfo = Text("abilities");
  in_.cloudData = Text("cloudData");
  in_.userData = Text("userData");
}

void ScriptedFrame::SetPicture() {
  QTambImage& image = in_.image;
  Line("picture").ReadAll(image.width, image.height, image.stride[0], image.stride[1],
                          image.format);
  // Widened first, as a stride and a height from a script can overflow 32 bits when multiplied.
  // The second plane has half the rows: stride 480 and height 360 give 86400 bytes.
  image.data[0] = LastPixels(int64_t{image.stride[0]} * image.height);
  image.data[1] = LastPixels(int64_t{image.stride[1]} * image.height / 2);
}

// The number of classes, then pairs of a class that is present and its confidence.
void ScriptedFrame::SetClasses(const char* name, int32_t times, int32_t*& counts, float*& confs,
                               int32_t*& states) {
  if (!Has(name)) return;
  Numbers line = Line(name);
  const int32_t count = line.Between(-1, kMaxEntries);
  const size_t total = static_cast<size_t>(times) * std::max(count, 0);
  // Each time gets the same count. A count of -1 stays in the record, while the other arrays then
  // have no entries.
  std::fill_n(counts = Make<int32_t>(times), times, count);
  confs = Make<float>(total);
  states = Make<int32_t>(total);
  while (count > 0 && !line.empty()) {
    // The loop condition keeps count above 0, without which the upper bound would lie below the
    // lower one.
    const int32_t id = line.Between(0, count - 1);
    const float conf = line.Float();
    // The times lie one after another, so the class is marked once in each. With 2 times, "scene 3
    // 1 0.5" sets entries 1 and 4 of 6.
    for (size_t at = id; at < total; at += count) {
      confs[at] = conf;
      states[at] = 1;
    }
  }
}

void ScriptedFrame::SetClassifications() {
  QAiSceneResult& scene = in_.aiSceneResult;
  QAiCSResult& style = in_.aiCSResult;
  Numbers top = Line("times");
  // One number feeds both results, so the arrays made below fit either. Each time's type and
  // confidence follow on the same line, as in "times 2 5 0.9 7 0.8".
  const int32_t times = scene.aiSceneTimes = style.aiCSTimes = top.Between(0, kMaxTimes);
  scene.aiSceneType = Make<int32_t>(times);
  scene.aiSceneTypeConf = Make<float>(times);
  for (int32_t i = 0; i < times; ++i) top.ReadAll(scene.aiSceneType[i], scene.aiSceneTypeConf[i]);

  SetClasses("scene", times, scene.aiSceneTypeNum, scene.aiSceneTypeConfs, scene.aiSceneTypes);
  SetClasses("hdr", times, scene.hdrTypeNum, scene.hdrTypeConfs, scene.hdrTypeType);
  SetClasses("awb", times, scene.awbTypeNum, scene.awbTypeConfs, scene.awbTypeType);
  SetClasses("style", times, style.aiCSTypeNum, style.aiCSTypeConfs, style.aiCSTypes);
}

// The number of groups, each group's type and size, then each entry's hit flag and value.
void ScriptedFrame::SetClassGroups() {
  if (!Has("groups")) return;
  QClsQuintorResult& groups = in_.clsQuintorResult;
  Numbers line = Line("groups");
  groups.clsTypeNum = line.Between(0, kMaxEntries);
  groups.clsQuintorType = Make<int32_t>(groups.clsTypeNum);
  groups.clsCount = Make<int32_t>(groups.clsTypeNum);
  int32_t total = 0;
  for (int32_t i = 0; i < groups.clsTypeNum; ++i) {
    line.Read(groups.clsQuintorType[i]);
    // The sizes come first, as the entries of all groups share one array. Sizes 3 and -1 make a
    // total of 3, and the -1 stays in the record.
    total += std::max(groups.clsCount[i] = line.Between(-1, kMaxEntries), 0);
  }
  groups.clsHitFlags = Make<int32_t>(total);
  groups.clsValues = Make<float>(total);
  for (int32_t i = 0; i < total; ++i) line.ReadAll(groups.clsHitFlags[i], groups.clsValues[i]);
}

void ScriptedFrame::SetSubjects() {
  constexpr int kDescribed = 4;  // Any further ones are all zeros.
  QModResult& persons = in_.modResults;
  Line("faces").Read(in_.fdDetectResult.faceNum);
  Line("persons").ReadAll(persons.objectNum, persons.targetObjIndex, persons.size,
                          persons.fdPathCropRect, persons.fullPathCropRect);
  QSodResult* salient = in_.sodResult = MakeIfSet<QSodResult>("salients");
  if (salient) Line("salients").Read(salient->objNum);

  for (int i = 0; i < kDescribed; ++i) {
    QFaceInfo& face = in_.fdDetectResult.faceInfo[i];
    Line(Nth("face", i))
        .ReadAll(face.faceRect, face.confidence, face.faceID, face.roll, face.pitch,
                 face.wearMaskFlag, face.maskRect);
    QObjectInfo& person = persons.objectInfo[i];
    Line(Nth("person", i))
        .ReadAll(person.objectBodyRect, person.objectBodyRect_AF, person.objectFaceRect,
                 person.objectID, person.objectCls, person.yawAngle, person.pitchAngle,
                 person.rollAngle);
    // Without a "salients" line the numbered lines are not read either. This must stay behind the
    // faces and persons, as it skips the rest of the pass.
    if (!salient) continue;
    Line(Nth("salient", i))
        .ReadAll(salient->outerObjs[i], salient->outerConfidence[i], salient->innerObjs[i],
                 salient->innerConfidence[i], salient->objClass[i]);
  }
}

void ScriptedFrame::SetMotion() {
  QDraxoAsyncResult& sport = in_.draxoAsyncResult;
  QMotionInfos& motion = sport.motionInfos;
  Line("motion").ReadAll(in_.gyroStableFlag, in_.motionLevel, motion.phoneMotionStatus,
                         motion.currentMotionMag, motion.localMotionNum, motion.motionAreaRatio,
                         sport.isSupportSport, sport.motionResult, sport.motionResultToApp,
                         sport.motionRecommend, sport.motionRequestNum);
  QGravityData* gravity = in_.pGravityData = MakeIfSet<QGravityData>("gravity");
  if (gravity) Line("gravity").ReadAll(gravity->x, gravity->y, gravity->z);

  // The grid, then the vectors, of which the last one stands for all the rest.
  if (!Has("vectors")) return;
  QDraxoLiteBlockMV& blocks = in_.draxoLiteBlockMV;
  Numbers line = Line("vectors");
  blocks.horNum = line.Between(-1, 32);
  blocks.verNum = line.Between(-1, 32);
  // Two values to a block, and a side of -1 counts as 0. "vectors 3 2 0.1 0.2" makes 12 values:
  // 0.1 once, then 0.2 eleven times.
  const int32_t count = 2 * std::max(blocks.horNum, 0) * std::max(blocks.verNum, 0);
  blocks.mvData = Make<float>(count);
  float value = 0;
  for (int32_t i = 0; i < count; ++i)
    blocks.mvData[i] = line.empty() ? value : value = line.Float();
}

// The number of times, each time's count, then each box and its score.
void ScriptedFrame::SetCrops() {
  if (!Has("crops")) return;
  QCompositionResult& crops = in_.compositionResult;
  Numbers line = Line("crops");
  crops.compositionTimes = line.Between(0, 16);
  crops.boxCount = Make<int32_t>(crops.compositionTimes);
  // The boxes of all times share one array, so the total must be known before it is made. A count
  // of -1 adds nothing.
  int32_t total = 0;
  for (int32_t i = 0; i < crops.compositionTimes; ++i)
    total += std::max(crops.boxCount[i] = line.Between(-1, 16), 0);
  crops.boxList = Make<RectF>(total);
  crops.boxScores = Make<float>(total);
  for (int32_t i = 0; i < total; ++i) line.ReadAll(crops.boxList[i], crops.boxScores[i]);
}

template <typename Info>
Info* ScriptedFrame::Recognition(const char* name) {
  Info* info = MakeIfSet<Info>(name);
  if (!info) return nullptr;
  Numbers line = Line(name);
  const int32_t count = std::max(info->objectRecognitionNum = line.Between(-1, 4), 0);
  QObjectRecognitionResult result{};
  line.ReadAll(info->timestamp, result.bNeedCloud, result.bAvailable, result.bInCandidates,
               result.flag, result.clsConf, result.iqaConf);
  result.encyclopedia = Text("encyclopedia");
  result.prompt = Text("prompt");
  result.engName = Text("engName");
  result.cnName = Text("cnName");
  // Eight numbers come before the regions. If the line ends there, roiRect stays null.
  if (!line.empty()) {
    RectF* regions = Make<RectF>(count);
    for (int32_t i = 0; i < count; ++i) line.Read(regions[i]);
    result.roiRect = reinterpret_cast<QTambRect*>(regions);
  }
  // The results are copies of one, so they share the same texts and the same array of regions.
  std::fill_n(info->objectRecognitionResult = Make<QObjectRecognitionResult>(count), count, result);
  return info;
}

void ScriptedFrame::SetContext() {
  in_.pCloudObjectRecognitionInfo = Recognition<QCloudObjectRecognitionInfo>("cloud");
  if (auto* device = in_.pDeviceObjectRecognitionInfo =
          Recognition<QObjectRecognitionInfo>("device"))
    Line("useCloud").Read(device->bEnableCloud);

  QSystemRawInput* system = in_.pSystemRawInput = MakeIfSet<QSystemRawInput>("system");
  // Without a "system" line the city, the sunrise and the other texts below are not read.
  if (!system) return;
  Line("system").ReadAll(system->unixTimestamp, system->latitude, system->longitude);
  system->timezone = Text("timezone");
  system->cityName = Text("city");
  system->parentCityName = Text("parentCity");
  system->sunrise = Text("sunrise");
  system->sunset = Text("sunset");
  system->lunarFestival = Text("lunarFestival");
  system->solarFestival = Text("solarFestival");
}

}  // namespace tamb::test
