#include "composition/subjects.h"

#include <bitset>
#include <utility>

#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

namespace tamb {
namespace {

constexpr int32_t kMaxMatchedCount = 10000;

void LogAddedBox(const char* kind, const OptionalBox& box) {
  if (box) LOGD("Add rectFWithConf%s(l, r, t, b) = [%f, %f, %f, %f]!", kind, LRTB(box->rect));
}

void AddDetectedPersons(const QTambAgentInArgs& in, std::vector<_QPersonBoxInfo_>& persons) {
  for (const QObjectInfo& object : Objects(in)) {
    if (!IsPerson(object)) continue;
    LOGD("yawAngle = %d, pitchAngle = %d, rollAngle = %d", object.yawAngle, object.pitchAngle,
         object.rollAngle);
    _QPersonBoxInfo_ person;
    person.bodyBox = DetectedBox(in, object.objectBodyRect);
    person.bodyAFBox = DetectedBox(in, object.objectBodyRect_AF);
    person.faceBox = DetectedBox(in, object.objectFaceRect);
    person.yawAngle = static_cast<float>(object.yawAngle);
    LOGD("bodyValid = %d, bodyAFValid = %d, faceValid = %d!", person.bodyBox.has_value(),
         person.bodyAFBox.has_value(), person.faceBox.has_value());
    LogAddedBox("Body", person.bodyBox);
    LogAddedBox("BodyAF", person.bodyAFBox);
    LogAddedBox("Face", person.faceBox);
    if (person.bodyBox || person.bodyAFBox || person.faceBox) persons.push_back(person);
  }
}

void AddPersonsFromFaces(const QTambAgentInArgs& in, const std::vector<float>& areaRange,
                         std::vector<_QPersonBoxInfo_>& persons) {
  for (const QFaceInfo& detected : Faces(in)) {
    const OptionalBox face = StandInFace(in, detected, areaRange);
    if (!face) continue;
    persons.emplace_back().faceBox = face;
    LogAddedBox("Face", face);
  }
}

void _NowMODInfoProcess(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                        _QBoxInfo_& frameInfo) {
  auto& persons = frameInfo.personBoxInfoList;
  AddDetectedPersons(in, persons);
  LOGD("After mod personBoxInfo.size = %d!", SizeOf(persons));
  if (persons.empty() && param.useFaceWhenModEmpty == 1)
    AddPersonsFromFaces(in, param.compositionMODParam.selfAreaRange.faceRange, persons);
  LOGD("After face personBoxInfo.size = %d!", SizeOf(persons));

  if (IsHorizontal(in.orientation) || IsVertical(in.orientation)) {
    frameInfo.imgW = static_cast<float>(in.image.width);
    frameInfo.imgH = static_cast<float>(in.image.height);
    if (IsVertical(in.orientation)) std::swap(frameInfo.imgW, frameInfo.imgH);
  }
}

void _NowSODInfoProcess(const QTambAgentInArgs& in, const _QCompositionSODParam_& param,
                        _QBoxInfo_& frameInfo) {
  const auto rects = FirstOf(in.sodResult->outerObjs, in.sodResult->objNum);
  for (size_t i = 0; i < rects.size(); ++i) {
    const float conf = in.sodResult->outerConfidence[i];
    // No scene counts as a hit, so the thresholds are always those of a miss.
    if (!param.aiSceneParam.miss.outterConf.Holds(conf)) {
      LOGD("outerConfidence = %f invalid!", conf);
    } else if (const OptionalBox box = DetectedBox(in, rects[i], conf)) {
      frameInfo.sodBoxInfoList.emplace_back().outterBox = *box;
      LOGD("Add rectFWithConfOutter(l, r, t, b) = [%f, %f, %f, %f], score = %f!", LRTB(box->rect),
           conf);
    }
  }
}

void _NowSODInfoProcessIfNeed(const QTambAgentInArgs& in, const _QCompositionSODParam_& param,
                              _QBoxInfo_& frameInfo) {
  if (!frameInfo.personBoxInfoList.empty()) {
    LOGD("boxInfo.personBoxInfoList not empty, do not use SOD!");
    return;
  }
  LOGD("_NowSODInfoProcessIfNeed ....");
  if (in.sodResult) _NowSODInfoProcess(in, param, frameInfo);
}

// Which of a subject's boxes are where they were before.
using BoxMatches = std::bitset<3>;
constexpr OptionalBox _QPersonBoxInfo_::*kMatchedBoxes[] = {
    &_QPersonBoxInfo_::faceBox, &_QPersonBoxInfo_::bodyAFBox, &_QPersonBoxInfo_::bodyBox};

BoxMatches Match(const _QPersonBoxInfo_& known, const _QPersonBoxInfo_& seen,
                 const _QBoxMatchParam_& param) {
  BoxMatches matches;
  for (size_t i = 0; i < matches.size(); ++i) {
    const OptionalBox& before = known.*kMatchedBoxes[i];
    const OptionalBox& now = seen.*kMatchedBoxes[i];
    matches[i] = before && now && param.iouTh.Holds(CalculateRectFIoU(before->rect, now->rect));
  }
  LOGD("faceMatched = %d, bodyAFMatched = %d, bodyMatched = %d!", matches.test(0), matches.test(1),
       matches.test(2));
  return matches;
}

BoxMatches Match(const _QSODBoxInfo_& known, const _QSODBoxInfo_& seen,
                 const _QBoxMatchParam_& param) {
  const bool matched =
      param.iouTh.Holds(CalculateRectFIoU(known.outterBox.rect, seen.outterBox.rect));
  LOGD("innerMatched = %d, outterMatched = %d!", 0, matched);
  return matched;
}

// A box that matched stays as it was first seen, which keeps the subject from jittering.
void TakeMovedBoxes(_QPersonBoxInfo_& known, const _QPersonBoxInfo_& seen, BoxMatches matches) {
  for (size_t i = 0; i < matches.size(); ++i)
    if (!matches[i]) known.*kMatchedBoxes[i] = seen.*kMatchedBoxes[i];
}
void TakeMovedBoxes(_QSODBoxInfo_&, const _QSODBoxInfo_&, BoxMatches) {}  // Its one box matched.

// Each subject of the frame is the first free known one with the most matching boxes, or is new.
template <typename Subject>
void MatchHistory(const char* detector, const _QBoxMatchParam_& param,
                  const std::vector<Subject>& frame, std::vector<Subject>& history) {
  if (history.empty()) {
    history = frame;
    return;
  }
  std::vector<bool> taken(history.size());
  for (const Subject& seen : frame) {
    size_t best = 0;
    BoxMatches bestMatches;
    for (size_t i = 0; i < taken.size(); ++i) {
      const BoxMatches matches = taken[i] ? BoxMatches() : Match(history[i], seen, param);
      if (matches.count() <= bestMatches.count()) continue;
      best = i;
      bestMatches = matches;
    }
    if (bestMatches.none()) {
      history.push_back(seen);
      continue;
    }
    taken[best] = true;
    IncreaseSaturated(history[best].matchedCount, kMaxMatchedCount);
    TakeMovedBoxes(history[best], seen, bestMatches);
  }
  LOGD("%s Before size = %d, now size = %d!", detector, SizeOf(taken), SizeOf(history));
}

void _MatchPersonHistory(const _QCompositionMODParam_& param, const _QBoxInfo_& frameInfo,
                         _QBoxInfo_& history) {
  MatchHistory("MOD", param.boxMatchParm, frameInfo.personBoxInfoList, history.personBoxInfoList);
}

void _MatchSODHistory(const _QCompositionSODParam_& param, const _QBoxInfo_& frameInfo,
                      _QBoxInfo_& history) {
  MatchHistory("SOD", param.boxMatchParm, frameInfo.sodBoxInfoList, history.sodBoxInfoList);
}

}  // namespace

OptionalBox LargestBox(const _QBoxInfo_& boxInfo, OptionalBox _QPersonBoxInfo_::*kind) {
  OptionalBox largest;
  for (const _QPersonBoxInfo_& person : boxInfo.personBoxInfoList) {
    const OptionalBox& box = person.*kind;
    if (box && (!largest || Area(box->rect) > Area(largest->rect))) largest = box;
  }
  return largest;
}

void MergeFrameSubjects(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                        _QBoxInfo_& history) {
  _QBoxInfo_ frameInfo;
  _NowMODInfoProcess(in, param, frameInfo);
  _MatchPersonHistory(param.compositionMODParam, frameInfo, history);
  history.imgW = frameInfo.imgW;
  history.imgH = frameInfo.imgH;

  _NowSODInfoProcessIfNeed(in, param.compositionSODParam, frameInfo);
  _MatchSODHistory(param.compositionSODParam, frameInfo, history);
}

void _FilterHistoryByMatchCount(const _QCompositionParam_& param, _QBoxInfo_& history) {
  auto& persons = history.personBoxInfoList;
  auto& objects = history.sodBoxInfoList;
  LOGD("Before personBoxInfoList.size = %d, sodBoxInfoList.size = %d!", SizeOf(persons),
       SizeOf(objects));

  const auto& personTh = param.compositionMODParam.boxMatchParm.matchTh;
  for (auto person = persons.end(); person != persons.begin();) {
    --person;
    LOGD("matchedCount = %d, matchTh = %d!", person->matchedCount, personTh.value);
    if (!personTh.Holds(person->matchedCount)) person = persons.erase(person);
  }

  std::optional<_QSODBoxInfo_> surest;
  for (const _QSODBoxInfo_& object : objects) {
    if (!param.compositionSODParam.boxMatchParm.matchTh.Holds(object.matchedCount)) continue;
    if (!surest || object.outterBox.conf > surest->outterBox.conf) surest = object;
  }
  objects.clear();
  if (surest) objects.push_back(*surest);

  LOGD("After personBoxInfoList.size = %d, sodBoxInfoList.size = %d!", SizeOf(persons),
       SizeOf(objects));
  if (surest) {
    LOGD("At last outter(l, r, t, b, conf) = [%f, %f, %f, %f, %f]", LRTB(surest->outterBox.rect),
         surest->outterBox.conf);
  } else {
    LOGD("sodBoxInfoList is empty!");
  }
}

}  // namespace tamb
