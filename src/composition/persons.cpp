#include "composition/persons.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "utils/host_arrays.h"
#include "utils/keys.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

namespace tamb {
namespace {

using Persons = std::vector<_QPersonBoxInfo_>;

constexpr float kMinFaceOverlap = 0.8f;
constexpr float kDiagonal = 1.4142135f;
constexpr float kHalfDiagonal = 0.70710677f;

void _RemoveInvalidBox(Persons& persons) {
  LOGD("_RemoveInvalidBox before size = %d!", SizeOf(persons));
  const auto invalid = [](const _QPersonBoxInfo_& person) { return person.invalid; };
  persons.erase(std::remove_if(persons.begin(), persons.end(), invalid), persons.end());
  LOGD("_RemoveInvalidBox after size = %d!", SizeOf(persons));
}

RectFWithConf VirtualBody(const RectFWithConf& halfBody, float areaFactor) {
  const float scale = std::sqrt(areaFactor);
  const PointF center = Center(halfBody.rect);
  const float halfWidth = scale * Width(halfBody.rect) / 2;
  const float halfHeight = scale * Height(halfBody.rect) / 2;
  const RectF body = Intersection(
      {center.x - halfWidth, center.y - halfHeight, center.x + halfWidth, center.y + halfHeight},
      kWholeImage);
  LOGD("_BuildEntities: orphan halfbody -> virtual person, hb=[%f,%f,%f,%f], vp=[%f,%f,%f,%f]!",
       LRTB(halfBody.rect), LRTB(body));
  return {body, halfBody.conf};
}

// Takes the face that lies most fully on the target out of the pool; of equal ones the last.
OptionalBox TakeFaceOn(const RectF& target, std::vector<RectFWithConf>& pool) {
  auto best = pool.end();
  float bestOverlap = kMinFaceOverlap;
  for (auto face = pool.begin(); face != pool.end(); ++face) {
    const float overlap = CalculateOverlapRatio(face->rect, target);
    if (overlap < bestOverlap) continue;
    best = face;
    bestOverlap = overlap;
  }
  if (best == pool.end()) return std::nullopt;
  const RectFWithConf face = *best;
  pool.erase(best);
  return face;
}

// All heads choose before any body does, so that a large body cannot claim a neighbour's face.
void AssignDetectorFaces(const QTambAgentInArgs& in, Persons& persons) {
  std::vector<RectFWithConf> pool;
  for (const QFaceInfo& detected : Faces(in))
    if (const OptionalBox face = DetectedFace(in, detected)) pool.push_back(*face);
  LOGD("_BuildEntities: poolFaces size=%d!", SizeOf(pool));

  const struct {
    const char* name;
    OptionalBox _QPersonBoxInfo_::*target;
    bool onlyFaceless;
  } passes[] = {{"head", &_QPersonBoxInfo_::faceBox, false},
                {"halfbody", &_QPersonBoxInfo_::bodyAFBox, true},
                {"person", &_QPersonBoxInfo_::bodyBox, true}};
  for (const auto& pass : passes) {
    for (_QPersonBoxInfo_& person : persons) {
      const OptionalBox& target = person.*pass.target;
      if (!target || (pass.onlyFaceless && person.fdFace)) continue;
      const OptionalBox face = TakeFaceOn(target->rect, pool);
      if (!face) continue;
      if (!person.fdFace) person.fdFace = face;
      LOGD("_BuildEntities: face matched to %s!", pass.name);
    }
  }
}

OptionalBox FirstBoxOf(const _QPersonBoxInfo_& person, const std::vector<std::string>& order) {
  for (const std::string& kind : order) {
    if (kind == kBodyBox && person.bodyBox) return person.bodyBox;
    if (kind == kHalfBodyBox && person.bodyAFBox) return person.bodyAFBox;
    if (kind == kFaceBox && person.faceBox) return person.faceBox;
  }
  return std::nullopt;
}

void _GetPersonMaxBox(const _QCompositionMODParam_& param, _QPersonBoxInfo_& person) {
  if (!person.maxBox) person.maxBox = FirstBoxOf(person, param.maxBoxOrders);
  LOGD("personBox.maxBox.size = %d!", person.maxBox.has_value());
}

void _GetPersonMinBox(const _QCompositionMODParam_& param, _QPersonBoxInfo_& person) {
  if (!person.minBox) person.minBox = FirstBoxOf(person, param.minBoxOrders);
  LOGD("personBox.minBox.size = %d!", person.minBox.has_value());
}

void _BuildEntities(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                    Persons& persons) {
  // Both modes take the size of a virtual body from the AIGC parameters.
  for (_QPersonBoxInfo_& person : persons)
    if (!person.bodyBox && person.bodyAFBox)
      person.bodyBox =
          VirtualBody(*person.bodyAFBox, param.aigcScoreParam.orphanHbVirtualPersonCoeff);

  AssignDetectorFaces(in, persons);

  for (_QPersonBoxInfo_& person : persons) {
    _GetPersonMaxBox(param.compositionMODParam, person);
    _GetPersonMinBox(param.compositionMODParam, person);
    person.invalid = !person.maxBox || !person.minBox;
  }
  _RemoveInvalidBox(persons);
  LOGD("_BuildEntities: after _GetAllPersonMaxMinBox, personNum=%d!", SizeOf(persons));
}

float _CalcPersonScore(const _QPersonBoxInfo_& person, const _QCompositionScoreParam_& param) {
  const RectF& box = person.maxBox->rect;
  const float area = Area(box);
  const float distance =
      Distance({box.left + Width(box) / 2, box.top + Height(box) / 2}, kImageCenter);

  float score = param.personWeight * area + param.centerWeight * (1 - distance / kHalfDiagonal);
  if (person.bodyAFBox) score *= param.scoreFaceBonus;
  if (person.fdFace || person.faceBox) score *= param.scoreFaceExtraBonus;
  if (box.right > 1 - param.scoreEdgeMargin || box.left < param.scoreEdgeMargin)
    score *= param.scoreEdgePenalty;
  if (distance > param.scoreCenterCoreWidth) score *= param.scoreCenterDecay;
  LOGD("_CalcPersonScore: score = %f, area = %f, distToCenter = %f, hasFace = %d, hasBodyAF = %d!",
       score, area, distance, person.faceBox.has_value(), person.bodyAFBox.has_value());
  return score;
}

// Close enough, and tall enough not to be someone far behind.
bool Touches(const RectF& best, const RectF& other, const _QCompositionScoreParam_& param) {
  const RectF shared = Intersection(best, other);
  const PointF gap{std::max(-Width(shared), 0.0f), std::max(-Height(shared), 0.0f)};
  return Height(other) / Height(best) >= param.contactHeightDiffRatio &&
         Distance(gap, {}) <= param.contactEdgeDistRatio * kDiagonal;
}

void MarkLowScores(const _QCompositionScoreParam_& param, Persons& persons) {
  for (int k = 1; k < SizeOf(persons); ++k) {
    const float ratio = persons[0].score / (persons[k].score + 1e-6f);
    const bool passScore = ratio < param.scoreDiffThresh;
    const bool passContact = !passScore && param.contactProtectEnabled &&
                             Touches(persons[0].maxBox->rect, persons[k].maxBox->rect, param);
    persons[k].invalid = !passScore && !passContact;
    LOGD(
        "_FilterPersonByScoreAndCluster k=%d, ratio=%f, passScore=%d, passContact=%d, "
        "needRemove=%d!",
        k, ratio, passScore, passContact, persons[k].invalid);
  }
}

// The cluster starts as the best person and their nearest neighbour, and takes in everyone within
// `reachFactor` times that distance of any member.
void MarkOutsideCluster(float reachFactor, Persons& persons) {
  const int count = SizeOf(persons);
  if (count < 2) return;
  const auto distance = [&persons](int a, int b) {
    return Distance(Center(persons[a].maxBox->rect), Center(persons[b].maxBox->rect));
  };
  int nearest = 1;
  for (int k = 2; k < count; ++k)
    if (distance(0, k) < distance(0, nearest)) nearest = k;
  const float reach = distance(0, nearest) * reachFactor;

  for (int k = 1; k < count; ++k) persons[k].invalid = k != nearest;
  std::vector<int> members{0, nearest};
  for (size_t member = 0; member < members.size(); ++member) {
    for (int k = 1; k < count; ++k) {
      if (persons[k].invalid && distance(members[member], k) <= reach) {
        persons[k].invalid = false;
        members.push_back(k);
      }
    }
  }
  for (int k = 1; k < count; ++k)
    if (persons[k].invalid) LOGD("_FilterPersonByScoreAndCluster cluster remove k=%d!", k);
}

void _FilterPersonByScoreAndCluster(const _QCompositionScoreParam_& param, Persons& persons) {
  std::stable_sort(persons.begin(), persons.end(),
                   [](const auto& a, const auto& b) { return RanksAbove(a.score, b.score); });
  MarkLowScores(param, persons);
  _RemoveInvalidBox(persons);
  if (SizeOf(persons) < param.clusterMinPeople) {
    LOGD("_FilterPersonByScoreAndCluster after score filter size = %d, skip cluster!",
         SizeOf(persons));
    return;
  }
  MarkOutsideCluster(param.clusterDistMultiplierK, persons);
  _RemoveInvalidBox(persons);
  LOGD("_FilterPersonByScoreAndCluster after cluster size = %d!", SizeOf(persons));
}

// A row of people along the bottom edge is an audience, and the picture is of what they look at.
bool _CheckMultiPersonAllBottom(const Persons& persons, const _QCompositionScoreParam_& param) {
  RectF group = kEmptyUnion;
  for (const _QPersonBoxInfo_& person : persons) group = Union(group, person.maxBox->rect);
  const float bottomMargin = 1 - group.bottom;
  LOGD("_CheckMultiPersonAllBottom: topMargin = %f, bottomMargin = %f!", group.top, bottomMargin);
  const bool allBottom =
      group.top > param.multiInvalidTopMargin && bottomMargin < param.multiInvalidBottomMargin;
  LOGD("_CheckMultiPersonAllBottom: allBottom = %d!", allBottom);
  return allBottom;
}

}  // namespace

void _NowPersonInfoProcess(const QTambAgentInArgs& in, const _QCompositionParam_& param,
                           PersonMode mode, _QBoxInfo_& boxInfo) {
  const _QCompositionScoreParam_& scoreParam =
      mode == PersonMode::kAIGC ? param.aigcScoreParam : param.compositionMODParam.scoreParam;
  Persons& persons = boxInfo.personBoxInfoList;

  _BuildEntities(in, param, persons);
  for (_QPersonBoxInfo_& person : persons) person.score = _CalcPersonScore(person, scoreParam);
  _FilterPersonByScoreAndCluster(scoreParam, persons);
  LOGD("_NowPersonInfoProcess after filter: valid person num = %d!", SizeOf(persons));

  if (mode == PersonMode::kNormal && persons.size() >= 2 &&
      _CheckMultiPersonAllBottom(persons, scoreParam)) {
    LOGD("_NowPersonInfoProcess multi all bottom invalid, clear all!");
    persons.clear();
  }
}

}  // namespace tamb
