// The planner for one person, which builds each crop around the head.
#include <algorithm>
#include <cmath>

#include "composition/planners.h"
#include "composition/proposal.h"
#include "composition/scene_labels.h"
#include "composition/zoom_fields.h"
#include "platform/log.h"
#include "utils/keys.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

#define LOG_PLAN(format, ...) LOGD("_CalculateSinglePersonWithFaceROI: " format, ##__VA_ARGS__)

namespace tamb {
namespace {

// A scene uses this priority to rule a strategy out.
constexpr int32_t kExcludedByScene = -1;
constexpr float kMinYawConfidence = 1e-4f;

// The person as the strategies see them.
struct Figure {
  RectF head;
  RectF halfBody;  // The whole body when no half body was detected.
  // Empty when no whole body was detected; halfBody is then still set.
  OptionalBox body;
  float faceX;
  // Empty when there is no face box or its confidence is practically zero.
  std::optional<float> yaw;
  bool low;  // Squatting or lying.
};

// Judges the pose by the body's height in heads. With a threshold of 4 and a head 0.1 high, a body
// lower than 0.4 may count as squatting.
bool IsLowPose(const RectF& body, float headHeight, const _QBoxInfo_& image,
               const _QCompositionScoreParam_& param) {
  // A short body that reaches the bottom edge is merely cut off.
  const bool squatting = Height(body) < headHeight * param.bodyHeadRatioThresh &&
                         1 - body.bottom > param.bodyBottomMarginThresh;
  // Width and height are compared in pixels, since equal normalised lengths differ on an image
  // that is not square. Excluding a squat does not change the answer; it only keeps the two logged
  // flags apart.
  const bool lying =
      !squatting && Height(body) < headHeight * param.lyingBodyHeadRatioThresh &&
      image.imgW * Width(body) > image.imgH * Height(body) * param.lyingBodyWHRatioThresh;
  LOG_PLAN("isSquatting = %d, isLying = %d!", squatting, lying);
  return squatting || lying;
}

// Measures the first person in the list, which the caller has made sure is not empty. Without a
// head box, or without a body box of either kind, there is nothing to build a crop on.
std::optional<Figure> Measure(const _QBoxInfo_& boxInfo, const _QCompositionScoreParam_& param) {
  const _QPersonBoxInfo_& person = boxInfo.personBoxInfoList.front();
  const OptionalBox& halfBody = Either(person.bodyAFBox, person.bodyBox);
  if (!person.minBox || !halfBody) return std::nullopt;

  Figure figure{};
  figure.head = person.minBox->rect;
  figure.halfBody = halfBody->rect;
  figure.body = person.bodyBox;
  figure.faceX = CenterX(Either(person.faceBox, person.minBox)->rect);
  if (person.faceBox && std::abs(person.faceBox->conf) > kMinYawConfidence)
    figure.yaw = person.yawAngle;
  LOG_PLAN("headAreaRatio = %f, bodyWPx = %f, bodyHPx = %f!", Area(figure.head),
           boxInfo.imgW * Width(figure.halfBody), boxInfo.imgH * Height(figure.halfBody));
  // The whole body is preferred here, because a half body is short in any pose.
  figure.low =
      IsLowPose(Either(person.bodyBox, halfBody)->rect, Height(figure.head), boxInfo, param);
  return figure;
}

void LogStrategy(const _QCropStrategy_& strategy) {
  // Spares the loops below when debug logging is off.
  if (!qel::LogEnabled(qel::kLogDebug)) return;
  LOGD(
      "strategy name=%s, priority=%d, headArea=[%f, %f], hRatio=%f, wRatio=%f, anchorX=%f, "
      "anchorY=%f, anchorYShiftSquat=%f, pitchRecommend=%f",
      strategy.name.c_str(), strategy.priority, strategy.headAreaMin, strategy.headAreaMax,
      strategy.hRatio, strategy.wRatio, strategy.anchorX, strategy.anchorY,
      strategy.anchorYShiftSquat, strategy.pitchRecommend);
  // The range may be left out of the configuration, so its size is checked before its ends are
  // read.
  if (strategy.pitchRange.size() >= 2)
    LOGD("pitchRange=[%f, %f]", strategy.pitchRange[0], strategy.pitchRange[1]);
  for (const _QYawCompensation_& yaw : strategy.yawCompensation)
    LOGD("enableYaw=%d, yaw=[%f, %f], anchorX=%f", strategy.enableYaw, yaw.yawMin, yaw.yawMax,
         yaw.anchorX);
  LOGD("enableLean=%d, anchorX=[%f, %f], enablePos=%d, anchorX=[%f, %f]", strategy.enableLean,
       strategy.lean.anchorXLeft, strategy.lean.anchorXRight, strategy.enablePos,
       strategy.pos.anchorXLeft, strategy.pos.anchorXRight);
  for (const std::string& kind : strategy.protectBoxes) LOGD("protectBox=%s", kind.c_str());
}

// Points into the configuration's strategy list, which must stay in place while candidates are in
// use.
struct Candidate {
  const _QCropStrategy_* strategy;
  std::optional<int32_t> scenePriority;

  // The scene's priority, when it gives one, replaces the strategy's own.
  int32_t priority() const { return scenePriority.value_or(strategy->priority); }
};

// Replaces priorities with those the scene lists for this orientation and then removes the
// strategies it rules out. An unknown scene changes nothing.
void ApplyScenePriorities(const std::string& scene, bool horizontal,
                          const _QCompositionFactorConf_& conf,
                          std::vector<Candidate>& candidates) {
  const auto known = conf.sceneLevelPriority.find(scene);
  if (known == conf.sceneLevelPriority.end()) {
    LOG_PLAN("scene=%s not in sceneLevelPriority, keep default priority!", scene.c_str());
    return;
  }
  const auto& priorities = horizontal ? known->second.H : known->second.V;
  for (auto& [strategy, scenePriority] : candidates) {
    const auto entry = priorities.find(strategy->name);
    // A strategy that the scene does not mention keeps its own priority and stays in the list.
    if (entry == priorities.end()) continue;
    scenePriority = entry->second;
    LOG_PLAN("scene=%s override strategy=%s priority %d -> %d!", scene.c_str(),
             strategy->name.c_str(), strategy->priority, entry->second);
  }

  const auto excluded = [&scene](const Candidate& candidate) {
    // An empty scenePriority never equals -1, so a strategy whose own priority is -1 is not
    // removed here; it merely sorts early.
    if (candidate.scenePriority != kExcludedByScene) return false;
    LOG_PLAN("scene=%s exclude strategy=%s (priority=-1)!", scene.c_str(),
             candidate.strategy->name.c_str());
    return true;
  };
  const int before = SizeOf(candidates);
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), excluded),
                   candidates.end());
  if (SizeOf(candidates) < before)
    LOG_PLAN("scene=%s excluded %d strategies by priority=-1, remain=%d!", scene.c_str(),
             before - SizeOf(candidates), SizeOf(candidates));
}

// The strategies for a head of this size, in the order in which the scene prefers them.
std::vector<Candidate> SelectStrategies(const std::vector<_QCropStrategy_>& strategies,
                                        float headArea, const std::string& scene, bool horizontal,
                                        const _QCompositionFactorConf_& conf) {
  LOGD("use cropStrategies%s", horizontal ? "H" : "V");
  LOGD("headAreaRatio = %lf", headArea);
  std::vector<Candidate> candidates;
  for (const _QCropStrategy_& strategy : strategies) {
    LogStrategy(strategy);
    // Both ends are inclusive, so a head area on a shared border, or in overlapping ranges,
    // selects several strategies.
    if (strategy.headAreaMin <= headArea && headArea <= strategy.headAreaMax)
      candidates.push_back({&strategy, std::nullopt});
  }
  // This has to come before the sort, which reads the priorities it sets.
  if (!scene.empty()) ApplyScenePriorities(scene, horizontal, conf, candidates);
  // The lowest number comes first, and equal ones keep their configured order. With A=2, B=1 and
  // C=2, a scene that sets C to 0 gives C, B, A.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.priority() < b.priority(); });
  return candidates;
}

// Leaves room on the side that the person looks to.
std::optional<float> YawAnchor(const _QCropStrategy_& strategy, const Figure& figure) {
  if (!strategy.enableYaw || !figure.yaw) return std::nullopt;
  // The first range that contains the yaw decides, so the order of overlapping ranges matters.
  for (const auto& [yawMin, yawMax, anchorX] : strategy.yawCompensation) {
    LOGD("faceYaw is %lf yawMin %lf yawMax %lf, trigger", *figure.yaw, yawMin, yawMax);
    if (yawMin <= *figure.yaw && *figure.yaw <= yawMax) return anchorX;
  }
  return std::nullopt;
}

// Both offsets are 0.5 for a person who stands straight.
std::optional<float> LeanAnchor(const _QCropStrategy_& strategy, const Figure& figure) {
  if (!strategy.enableLean || !figure.body) return std::nullopt;
  // With a half body centred at 0.55, a whole body at 0.5 and a face at 0.6, both offsets are
  // 0.55. When the half body is only a copy of the whole one, this offset is exactly 0.5.
  const float torso = CenterX(figure.halfBody) - CenterX(figure.body->rect) + 0.5f;
  const float head = figure.faceX - CenterX(figure.halfBody) + 0.5f;
  const BodyLeanCompensation& lean = strategy.lean;
  // Torso and head must both lean the same way; if just one of them does, no lean is reported. The
  // right side is tested first.
  if (IsInClosedRange(lean.bodyRightRange, torso) && IsInClosedRange(lean.headRightRange, head))
    return lean.anchorXRight;
  if (IsInClosedRange(lean.bodyLeftRange, torso) && IsInClosedRange(lean.headLeftRange, head))
    return lean.anchorXLeft;
  return std::nullopt;
}

// Keeps a person on the side where the user has put them.
std::optional<float> PositionAnchor(const _QCropStrategy_& strategy, const Figure& figure) {
  if (!strategy.enablePos) return std::nullopt;
  const float x = CenterX(figure.halfBody);
  // The right range wins if the two ranges overlap.
  if (IsInClosedRange(strategy.pos.relXRightRange, x)) return strategy.pos.anchorXRight;
  if (IsInClosedRange(strategy.pos.relXLeftRange, x)) return strategy.pos.anchorXLeft;
  return std::nullopt;
}

// Sizes the crop from the half body's width and the head's height, then places it so that the
// head's centre falls on the anchor. The crop may reach beyond the image; ApplyStrategy judges
// that later.
Crop CropAroundHead(const _QCropStrategy_& strategy, const Figure& figure,
                    const _QBoxInfo_& image) {
  const auto byYaw = YawAnchor(strategy, figure);
  LOG_PLAN("strategy=%s, headAreaRatio = %lf", strategy.name.c_str(), Area(figure.head));
  const auto byLean = byYaw ? std::nullopt : LeanAnchor(strategy, figure);
  // Yaw outranks lean, lean outranks position, and the strategy's own anchor is the last resort. A
  // source is not consulted once a stronger one has answered, so at most one of the logged
  // triggers is set.
  const auto byPosition = byYaw || byLean ? std::nullopt : PositionAnchor(strategy, figure);
  const float anchorX = byYaw.value_or(byLean.value_or(byPosition.value_or(strategy.anchorX)));
  const float anchorY = strategy.anchorY + (figure.low ? strategy.anchorYShiftSquat : 0);

  // On a 3000 by 4000 image, a half body 0.3 wide with wRatio 1.5 needs 1350 pixels, and a head
  // 0.1 high with hRatio 5 needs 2000. The height decides: 1500 by 2000, or 0.5 by 0.5 of the
  // image.
  const CropSize size = SizeCrop(image, image.imgW * Width(figure.halfBody) * strategy.wRatio,
                                 image.imgH * Height(figure.head) * strategy.hRatio);
  const float width = size.widthPx / image.imgW;
  const float height = size.heightPx / image.imgH;
  LOG_PLAN(
      "strategy=%s, cropWNorm=%f, cropHNorm=%f, anchorX=%f, anchorY=%f, scaleRatio=%f, "
      "yawTriggered=%d,leanTriggered=%d,posTriggered=%d!",
      strategy.name.c_str(), width, height, anchorX, anchorY, size.scaleRatio, byYaw.has_value(),
      byLean.has_value(), byPosition.has_value());

  // With that size, a head centred at (0.5, 0.3) and anchors of 0.5 and 0.3, the crop starts at
  // (0.25, 0.15) and ends at (0.75, 0.65).
  const float left = CenterX(figure.head) - anchorX * width;
  const float top = CenterY(figure.head) - anchorY * height;
  return {{left, top, left + width, top + height}, size, {anchorX, anchorY}};
}

// A crop that has to grow keeps the zoom of its planned size; strategies may be tuned to that.
void ProtectBoxes(const std::vector<std::string>& kinds, const Figure& figure, RectF& crop) {
  std::optional<RectF> boxes;
  // The first box is united with itself, so the union does not start from an empty rectangle at
  // the origin.
  const auto add = [&boxes](const RectF& box) { boxes = Union(boxes.value_or(box), box); };
  for (const std::string& kind : kinds) {
    // A strategy may ask for the whole body although none was detected; that request is passed
    // over.
    if (kind == kBodyBox && figure.body) add(figure.body->rect);
    if (kind == kHalfBodyBox) add(figure.halfBody);
    // The face kind protects the head box, which is present for every figure.
    if (kind == kFaceBox) add(figure.head);
  }
  // With nothing to protect, the crop stays where the anchor put it.
  if (!boxes) return;
  const bool adjusted = _EnsureCropContainsBoxes(crop, *boxes);
  LOG_PLAN("protect adjusted = %d!", adjusted);
}

// Builds one strategy's proposal, or nothing when too much of its crop lies outside the image. A
// refusal affects this strategy alone.
std::optional<_QCompositionNodeResult_> ApplyStrategy(const _QCropStrategy_& strategy,
                                                      const Figure& figure,
                                                      const PlanInput& input) {
  const char* name = strategy.name.c_str();
  Crop crop = CropAroundHead(strategy, figure, input.boxInfo);
  // The boxes are protected before the proposal is made, so that it carries the final crop, and
  // the head position and the padding test refer to the same one. Only the box changes: the size
  // and the anchor keep their planned values.
  ProtectBoxes(strategy.protectBoxes, figure, crop.box);

  _QCompositionNodeResult_ proposal = NewProposal(kSinglePersonRule, strategy.name, crop);
  proposal.strategyName = strategy.name;
  proposal.headAreaRatio = Area(figure.head);
  if (LocateHead(figure.head, proposal))
    LOG_PLAN("headCenterInCrop(x,y)=[%f,%f]!", proposal.headCenterInCrop.x,
             proposal.headCenterInCrop.y);

  // Outside the range the user means the angle, and is not asked to change it.
  const float pitch = _CalcCurrentPitch(input.in);
  proposal.hasTargetPitch = IsInClosedRange(strategy.pitchRange, pitch);
  if (proposal.hasTargetPitch) proposal.targetPitch = strategy.pitchRecommend;
  LOG_PLAN("currentPitch=%f, pitchInRange=%d, targetPitch=%f!", pitch, proposal.hasTargetPitch,
           strategy.pitchRecommend);

  if (const std::optional<float> pad = PadAreaRatio(crop.box)) {
    const float maxPad = input.param.compositionMODParam.maxCropPadAreaRatio;
    LOG_PLAN("strategy=%s, padAreaRatio=%f, threshold=%f!", name, *pad, maxPad);
    // A ratio of 0.25 against a limit of 0.2 drops the crop, while one equal to the limit passes.
    // A crop that is not finite has an infinite ratio and fails any finite limit.
    if (*pad > maxPad) {
      LOG_PLAN("strategy=%s skipped, padAreaRatio too large!", name);
      return std::nullopt;
    }
  }
  LOG_PLAN("strategy=%s, anchorX=%f, compositionName=%s!", name, crop.anchor.x, name);
  return proposal;
}

}  // namespace

// Runs the whole plan: name the scene, measure the person, select and order the strategies, build
// their crops, cut the list to the limit and add the zoom. Any missing input ends it with an empty
// list.
ProposalList _CalculateSinglePersonWithFaceROI(const PlanInput& input,
                                               const QClsQuintorResult* cachedClassification) {
  // Measure takes the first person without asking, and SizeCrop divides by the image's sides, so
  // both are checked up front.
  if (input.boxInfo.personBoxInfoList.empty() || !input.boxInfo.HasImage()) return {};
  const _QCompositionMODParam_& param = input.param.compositionMODParam;
  const _QCompositionFactorConf_& conf = param.compositionFactorConf;

  // The label may come back empty, in which case SelectStrategies goes by the strategies' own
  // priorities.
  const std::string scene = _GetTopSceneLabel(_MapClassificationToLabels(
      _GetCompositionFactorClassification(input.in, cachedClassification, conf), conf));
  LOG_PLAN("V15 composition factor classification done, currentScene=%s!", scene.c_str());

  const std::optional<Figure> figure = Measure(input.boxInfo, param.scoreParam);
  if (!figure) return {};

  // The orientation picks both the strategy list and, further on, the scene's matching set of
  // priorities.
  const bool horizontal = IsHorizontal(input.in.orientation);
  const auto& strategies = horizontal ? param.cropStrategiesH : param.cropStrategiesV;
  if (strategies.empty()) {
    LOG_PLAN("no crop strategies configured!");
    return {};
  }

  ProposalList proposals;
  // The proposals keep the order of the candidates, so the one the scene prefers most comes first.
  for (const Candidate& candidate :
       SelectStrategies(strategies, Area(figure->head), scene, horizontal, conf))
    if (auto proposal = ApplyStrategy(*candidate.strategy, *figure, input))
      proposals.push_back(std::move(*proposal));

  // The limit is applied after the padding test, so a refused strategy does not use up a slot and
  // the next one moves up.
  const int32_t limit = CropLimit(SizeOf(proposals), param.maxCropNum);
  LOG_PLAN("strategyResults=%d, limitN=%d!", SizeOf(proposals), limit);
  // Cutting the end of the list drops the least preferred proposals.
  proposals.resize(limit);
  for (int slot = 0; slot < limit; ++slot)
    LOG_PLAN("strategy=%s roi(l,r,t,b)=[%f,%f,%f,%f] -> slot[%d] , compositionName %s set!",
             proposals[slot].strategyName.c_str(), LRTB(proposals[slot].compositionBox), slot,
             proposals[slot].compositionName.c_str());
  // The zoom is worked out last, for just the proposals that are kept.
  return _AddZoomFields(input, std::move(proposals));
}

}  // namespace tamb
