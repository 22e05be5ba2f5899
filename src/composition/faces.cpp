/*
 * Collects person boxes from a frame and keeps a composition's protected faces up to date with
 * them. GuidanceFaces builds the candidates; SelectFaces filters them by the composition's
 * conditions, while FollowFaces matches them to faces chosen earlier. Both start with
 * BeginFaceUpdate, which clears validFace when faces are protected, and end by recomputing the
 * face bound. validFaceBefore is their shared reference: a successful selection replaces it,
 * whereas following fills it only when empty, so that matching errors do not add up from frame to
 * frame.
 */
#include "composition/faces.h"

#include <algorithm>

#include "composition/detections.h"
#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/numeric.h"

namespace tamb {
namespace {

void AddFace(const char* kind, const RectFWithConf& face, FaceList& faces) {
  faces.push_back(face);
  LOGD("Add %s_lrtb %f %f %f %f", kind, LRTB(face.rect));
}

bool BelongsToComposition(const RectF& face, const _QCompositionFaceCondition_& condition,
                          const RectF& compositionBox) {
  if (!IsRectFInside(face, compositionBox)) {
    LOGD(
        "compositionBox box[l, r, t, b] = [%f, %f, %f, %f], face box[l, r, t, b] = [%f, %f, %f, "
        "%f]",
        LRTB(compositionBox), LRTB(face));
    return false;
  }
  if (const float area = CalculateRectFArea(face); !IsValueInRange(condition.faceAreaTh, area)) {
    LOGD("area = %f invalid!", area);
    return false;
  }
  // Heads are often near the top edge, so that one does not count.
  const float edgeDistance = std::min({CenterX(face), 1 - CenterX(face), 1 - CenterY(face)});
  // A centre at (0.3, 0.6) has the distances 0.3, 0.7 and 0.4, so 0.3 is tested; at (0.5, 0.05) it
  // is 0.5, not 0.05.
  if (!condition.faceDis.Holds(edgeDistance)) {
    LOGD("minDist = %f, faceDis = %f invalid!", edgeDistance, condition.faceDis.value);
    return false;
  }
  return true;
}

void _PostProcessFaceProcess(const FaceList& faces, const _QCompositionFaceCondition_& condition,
                             const RectF& compositionBox, FaceList& selected) {
  LOGD("_PostProcessFaceProcess ....");
  // Input order decides who is kept: with maxFaceNum 2, a third fitting face is dropped however
  // large it is.
  for (int i = 0; i < SizeOf(faces) && SizeOf(selected) < condition.maxFaceNum; ++i) {
    if (!BelongsToComposition(faces[i].rect, condition, compositionBox)) continue;
    selected.push_back(faces[i]);
    LOGD("face[%d](l, r, t, b) - [%f, %f, %f, %f] valid!", i, LRTB(faces[i].rect));
  }
  LOGD("_PostProcessFaceProcess face num = %d!", SizeOf(selected));
}

// True when every face was found again. One that was not keeps its box of `before`.
bool _GuidingFaceProcess(const _QCompositionFaceCondition_& condition, const FaceList& before,
                         const FaceList& now, FaceList& followed) {
  LOGD("_GuidingFaceProcess ....");
  if (before.empty()) {
    LOGD("validFaceBefore is empty!");
    return false;
  }
  for (const auto& face : before)
    LOGD("validFaceBefore(l, r, t, b) - [%f, %f, %f, %f]!", LRTB(face.rect));
  for (const auto& face : now) LOGD("inputFace(l, r, t, b) - [%f, %f, %f, %f]!", LRTB(face.rect));
  LOGD("validFaceBefore.size = %d, inputFace.size = %d!", SizeOf(before), SizeOf(now));

  // Both matchers write into existing entries by index, so the copy must come first; it also keeps
  // the old boxes when this frame has no face.
  followed = before;
  bool allMatched = false;
  if (now.empty()) {
    LOGD("inputFace is empty!");
  } else if (before.size() > 1 && now.size() > 1 && condition.matchAlgo == kMatchByMinVariance) {
    // With a single pair the variance is 0 whatever the partner, so this method cannot choose and
    // needs two faces on each side.
    allMatched = _MinVarAlgorithmMatching(before, now, followed);
  } else {
    allMatched = _HungarianAlgorithmMatching(before, now, followed);
  }
  for (const auto& face : followed)
    LOGD("Final face(l, r, t, b) = [%f, %f, %f, %f]!", LRTB(face.rect));
  LOGD("allFaceMatched = %d, validFace.size = %d!", allMatched, SizeOf(followed));
  return allMatched;
}

// When the result's faces are protected, makes room for this frame's and answers their condition.
const _QCompositionFaceCondition_* BeginFaceUpdate(_QCompositionNodeResult_& result) {
  result.faceProtect = result.boxCondition && result.boxCondition->faceConidtion.faceProtect;
  if (!result.faceProtect) {
    LOGD("faceProtect close!");
    return nullptr;
  }
  // Must run before the clear, or the faces of a result that has no reference yet would be lost.
  if (result.validFaceBefore.empty()) result.validFaceBefore = result.validFace;
  result.validFace.clear();
  return &result.boxCondition->faceConidtion;
}

void UpdateFaceBound(_QCompositionNodeResult_& result) {
  // Without faces the bound stays kEmptyUnion, which is why hasFaceBound is kept beside it.
  RectF bound = kEmptyUnion;
  for (const RectFWithConf& face : result.validFace) bound = Union(bound, face.rect);
  result.faceBound = bound;
  result.hasFaceBound = !result.validFace.empty();
  LOGD(
      "faceProtect = %d, hasFaceBound = %d, needGuiding = %d, faceBound(l, r, t, b) = [%f, %f, %f, "
      "%f]!",
      result.faceProtect, result.hasFaceBound, result.needGuiding, LRTB(bound));
}

}  // namespace

FaceList GuidanceFaces(const QTambAgentInArgs& in, const _QCompositionParam_& param) {
  FaceList faces;
  const auto tryBox = [&](const char* kind, const QTambRect& pixelRect, int32_t use) {
    const OptionalBox box = DetectedBox(in, pixelRect);
    if (!box || use != 1) return false;
    AddFace(kind, *box, faces);
    return true;
  };
  for (const QObjectInfo& object : Objects(in)) {
    if (!IsPerson(object)) continue;
    // Each continue limits a person to one box. With useFaceForGuiding 0 and
    // useBodyAFWhenFaceInvalid 1, the half body is taken even if the face is valid.
    if (tryBox(kFaceBox, object.objectFaceRect, param.useFaceForGuiding)) continue;
    if (tryBox(kHalfBodyBox, object.objectBodyRect_AF, param.useBodyAFWhenFaceInvalid)) continue;
    tryBox(kBodyBox, object.objectBodyRect, param.useBodyWhenAllInvalid);
  }
  LOGD("After mod boxList.size %d useBodyAFWhenFaceInvalid %d useBodyWhenAllInvalid %d",
       SizeOf(faces), param.useBodyAFWhenFaceInvalid, param.useBodyWhenAllInvalid);

  // One box from the loop above is enough to leave the face detector's faces out, so the two
  // sources never mix.
  if (faces.empty() && param.useFaceWhenModEmpty == 1) {
    const std::vector<float>& areaRange = param.compositionMODParam.selfAreaRange.faceRange;
    for (const QFaceInfo& detected : Faces(in))
      if (const OptionalBox face = StandInFace(in, detected, areaRange))
        AddFace(kFaceBox, *face, faces);
  }
  LOGD("After face boxList.size %d", SizeOf(faces));
  return faces;
}

void SelectFaces(const FaceList& faces, _QCompositionNodeResult_& result) {
  if (const auto* condition = BeginFaceUpdate(result)) {
    _PostProcessFaceProcess(faces, *condition, result.compositionBox, result.validFace);
    if (result.validFace.empty()) {
      // No candidate passed, so the earlier choice stands.
      result.validFace = result.validFaceBefore;
      LOGD("validFace empty, use before, size = %d", SizeOf(result.validFace));
    } else {
      result.validFaceBefore = result.validFace;
    }
  }
  UpdateFaceBound(result);
}

void FollowFaces(const FaceList& faces, _QCompositionNodeResult_& result) {
  if (const auto* condition = BeginFaceUpdate(result)) {
    const bool found =
        _GuidingFaceProcess(*condition, result.validFaceBefore, faces, result.validFace);
    // One missing face is enough to count the frame as lost, as is having no earlier faces at all.
    CountRun(result.lostFaceTime, !found);
  }
  // Runs without protection too, on whatever faces validFace already held.
  UpdateFaceBound(result);
}

}  // namespace tamb
