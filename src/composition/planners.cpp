// The planners that build a crop around one box: a group, a salient object, a stretched-out person.
#include "composition/planners.h"

#include "composition/proposal.h"
#include "composition/zoom_fields.h"
#include "platform/log.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

namespace tamb {
namespace {

// Whether little enough of the crop lies outside the image. `label` opens the log lines.
bool PassesPadTest(const char* label, const Crop& crop, const PlanInput& input) {
  const std::optional<float> pad = PadAreaRatio(crop.box);
  if (!pad) return true;
  const float maxPad = input.param.compositionMODParam.maxCropPadAreaRatio;
  LOGD("%s padAreaRatio=%f threshold=%f", label, *pad, maxPad);
  const bool tooLarge = *pad > maxPad;
  if (tooLarge) LOGD("%s skipped, padAreaRatio too large!", label);
  return !tooLarge;
}

constexpr char kFullBodyLabel[] = "_CalculateDoublePersonWithFaceROI: fullbody";
constexpr char kHalfBodyLabel[] = "_CalculateDoublePersonWithFaceROI: halfbody";

struct GroupCrop {
  const char* label;
  const Framing* framing;
  Crop crop;
};

// The crop around one box of every person; nothing when someone lacks that box.
template <typename BoxOf>
std::optional<GroupCrop> CropGroup(const char* label, const Framing& framing,
                                   const _QBoxInfo_& boxInfo, BoxOf boxOf) {
  RectF group = kEmptyUnion;
  for (const _QPersonBoxInfo_& person : boxInfo.personBoxInfoList) {
    const OptionalBox box = boxOf(person);
    if (!box) return std::nullopt;
    group = Union(group, box->rect);
  }
  LOGD("%s MBB cx=%f cy=%f wPx=%f hPx=%f", label, CenterX(group), CenterY(group),
       Width(group) * boxInfo.imgW, Height(group) * boxInfo.imgH);
  return GroupCrop{label, &framing, CropAround(group, boxInfo, framing)};
}

bool IsTooSimilar(const CropSize& half, const CropSize& full, float threshold) {
  const float fullArea = full.widthPx * full.heightPx;
  const float ratio = half.widthPx * half.heightPx / fullArea;
  const bool similar = fullArea > 0 && ratio >= threshold;
  if (similar)
    LOGD("%s skipped, too similar to fullbody (ratio=%f thresh=%f)", kHalfBodyLabel, ratio,
         threshold);
  return similar;
}

// The usable crops, the full body first; nothing when the group cannot be framed at all.
std::optional<std::vector<GroupCrop>> GroupCrops(const PlanInput& input) {
  const _QMultiPersonParam_& param = input.param.compositionMODParam.multiPersonParam;
  std::vector<GroupCrop> crops;
  const auto offer = [&](const GroupCrop& group) {
    LOGD("%s roi(l,r,t,b)=[%f,%f,%f,%f] scaleRatio=%f", group.label, LRTB(group.crop.box),
         group.crop.size.scaleRatio);
    if (PassesPadTest(group.label, group.crop, input)) crops.push_back(group);
  };

  const auto full =
      CropGroup(kFullBodyLabel, param.fullBody, input.boxInfo,
                [](const auto& person) { return Either(person.bodyBox, person.bodyAFBox); });
  if (!full) {
    LOGD("_CalculateDoublePersonWithFaceROI: some person has no body box, skip!");
    return std::nullopt;
  }
  offer(*full);

  const auto half = CropGroup(kHalfBodyLabel, param.halfBody, input.boxInfo,
                              [](const auto& person) { return person.bodyAFBox; });
  if (half && !IsTooSimilar(half->crop.size, full->crop.size, param.halfbodyAreaSimThresh))
    offer(*half);
  return crops;
}

std::optional<float> GroupTargetPitch(const PlanInput& input) {
  const _QMultiPersonParam_& param = input.param.compositionMODParam.multiPersonParam;
  const float pitch = _CalcCurrentPitch(input.in);
  const float zoom = input.in.uiZoomRatio;
  std::optional<float> target;
  if (IsInClosedRange(param.pitchRange, pitch))
    target =
        param.pitchRecommend / (input.param.headTrackParam.bPitchDivByZoom && zoom > 0 ? zoom : 1);
  LOGD(
      "_CalculateDoublePersonWithFaceROI: currentPitch=%f, multiPitchInRange=%d, "
      "multiTargetPitch=%f!",
      pitch, target.has_value(), target.value_or(0));
  return target;
}

}  // namespace

ProposalList _CalculateDoublePersonWithFaceROI(const PlanInput& input) {
  if (input.boxInfo.personBoxInfoList.size() < 2 || !input.boxInfo.HasImage()) return {};
  const std::optional<float> targetPitch = GroupTargetPitch(input);

  // Guidance follows one head for the whole group.
  const OptionalBox head = LargestBox(input.boxInfo, &_QPersonBoxInfo_::minBox);
  LOGD("_CalculateDoublePersonWithFaceROI: repHeadBox nullptr=%d, repHeadArea=%f!", !head,
       head ? Area(head->rect) : 0);

  const auto crops = GroupCrops(input);
  if (!crops) return {};
  const int32_t limit = CropLimit(SizeOf(*crops), input.param.compositionMODParam.maxCropNum);
  LOGD("_CalculateDoublePersonWithFaceROI: results=%d, limitN=%d", SizeOf(*crops), limit);

  ProposalList proposals;
  for (int slot = 0; slot < limit; ++slot) {
    const auto& [label, framing, crop] = (*crops)[slot];
    auto& proposal = proposals.emplace_back(NewProposal(kMultiPersonRule, framing->name, crop));
    if (head && LocateHead(head->rect, proposal)) proposal.headAreaRatio = Area(head->rect);
    proposal.needGuiding = head.has_value();
    proposal.hasTargetPitch = targetPitch.has_value();
    proposal.targetPitch = targetPitch.value_or(0);
    LOGD(
        "%s roi(l,r,t,b)=[%f,%f,%f,%f] -> slot[%d] compositionName=%s hasHeadCenterInCrop=%d "
        "headAreaRatio=%f hasTargetPitch=%d targetPitch=%f needGuiding=%d",
        label, LRTB(crop.box), slot, framing->name.c_str(), proposal.hasHeadCenterInCrop,
        proposal.headAreaRatio, proposal.hasTargetPitch, proposal.targetPitch,
        proposal.needGuiding);
  }
  return _AddZoomFields(input, std::move(proposals));
}

ProposalList _CalculateSaliencyROI(const PlanInput& input) {
  if (input.boxInfo.sodBoxInfoList.empty() || !input.boxInfo.HasImage()) return {};
  const _QSaliencyParam_& param = input.param.compositionSODParam.saliencyParam;
  const RectF& object = input.boxInfo.sodBoxInfoList.front().outterBox.rect;

  const bool offCenter = param.centerXRange.size() >= 2 && param.centerYRange.size() >= 2 &&
                         !(IsInClosedRange(param.centerXRange, CenterX(object)) &&
                           IsInClosedRange(param.centerYRange, CenterY(object)));
  LOGD("_CalculateSaliencyROI: salBox(l,r,t,b)=[%f,%f,%f,%f] area=%f cx=%f cy=%f centerInvalid=%d!",
       LRTB(object), Area(object), CenterX(object), CenterY(object), offCenter);
  if (offCenter) return {};

  const Crop crop = CropAround(object, input.boxInfo, param.framing);
  if (!PassesPadTest("_CalculateSaliencyROI:", crop, input)) return {};

  const std::string& name = param.framing.name;
  LOGD("_CalculateSaliencyROI: roi(l,r,t,b)=[%f,%f,%f,%f] scaleRatio=%f compositionName=%s!",
       LRTB(crop.box), crop.size.scaleRatio, name.c_str());
  LOGD(
      "_CalculateSaliencyROI: roi(l,r,t,b)=[%f,%f,%f,%f] -> slot[%d] compositionName=%s "
      "centerInvalid=%d!",
      LRTB(crop.box), 0, name.c_str(), offCenter);
  return _AddZoomFields(input, {NewProposal(kSaliencyRule, name, crop)});
}

ProposalList _CalculateFallbackLikeROI(const PlanInput& input) {
  const _QBoxInfo_& boxInfo = input.boxInfo;
  if (boxInfo.personBoxInfoList.empty() || !boxInfo.HasImage()) return {};
  const _QPersonBoxInfo_& person = boxInfo.personBoxInfoList.front();
  const OptionalBox& bodyBox = Either(person.maxBox, Either(person.bodyBox, person.bodyAFBox));
  const OptionalBox& headBox = Either(person.minBox, person.faceBox);
  if (!bodyBox) return {};

  const _QFallbackParam_& framing = input.param.compositionMODParam.fallbackParam;
  const RectF& body = bodyBox->rect;
  const RectF head = headBox ? headBox->rect : RectF{};
  LOGD(
      "_CalculateFallbackLikeROI: bodyBox(l,r,t,b)=[%f,%f,%f,%f] mbbWPx=%f mbbHPx=%f cx=%f cy=%f "
      "expandScale=%f anchorX=%f anchorY=%f hasHeadBox=%d headCx=%f headCy=%f headAreaRatio=%f!",
      LRTB(body), Width(body) * boxInfo.imgW, Height(body) * boxInfo.imgH, CenterX(body),
      CenterY(body), framing.expandScale, framing.anchorX, framing.anchorY, headBox.has_value(),
      CenterX(head), CenterY(head), Area(head));

  const Crop crop = CropAround(body, boxInfo, framing);
  if (!PassesPadTest("_CalculateFallbackLikeROI:", crop, input)) return {};

  _QCompositionNodeResult_ proposal = NewProposal(kFallbackPoseRule, framing.name, crop);
  proposal.headAreaRatio = Area(head);
  if (headBox && LocateHead(head, proposal))
    LOGD("_CalculateFallbackLikeROI: headCenterInCrop(x,y)=[%f,%f]!", proposal.headCenterInCrop.x,
         proposal.headCenterInCrop.y);
  LOGD("_CalculateFallbackLikeROI: roi(l,r,t,b)=[%f,%f,%f,%f] scaleRatio=%f compositionName=%s!",
       LRTB(crop.box), crop.size.scaleRatio, framing.name.c_str());
  LOGD(
      "_CalculateFallbackLikeROI: roi(l,r,t,b)=[%f,%f,%f,%f] -> slot[%d] compositionName=%s "
      "hasHeadCenterInCrop=%d headAreaRatio=%f!",
      LRTB(crop.box), 0, framing.name.c_str(), proposal.hasHeadCenterInCrop,
      proposal.headAreaRatio);
  return _AddZoomFields(input, {proposal});
}

}  // namespace tamb
