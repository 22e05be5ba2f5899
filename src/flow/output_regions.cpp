#include "flow/output_regions.h"

#include <algorithm>
#include <cmath>

#include "flow/json_values.h"
#include "utils/numeric.h"
#include "utils/rect.h"
#include "xml/composition_condition.h"

namespace tamb {
namespace {

using Card = _QRecommendNodeResult_;
using SendLimit = _QRelationValue_<int32_t>;

constexpr int32_t kMaxSendCount = 10000;

// Writes regions into an array in the sensor's orientation, each only once.
class RegionList {
 public:
  RegionList(const _QCompositionAIParam_& param, int32_t orientation, Json::Value& array)
      : param_(param), orientation_(orientation), array_(array) {}

  // Answers the region's position.
  int32_t Add(const RectF& upright) {
    const RectF region = InverseRotateRectF(upright, orientation_);
    if (const int32_t same = _FindSameRoiIndex(region); same >= 0) return same;

    Json::Value& sides = array_.append(Json::arrayValue);
    for (const float side : {region.left, region.right, region.top, region.bottom})
      sides.append(JsonReal(side));
    return static_cast<int32_t>(array_.size()) - 1;
  }

 private:
  int32_t _FindSameRoiIndex(const RectF& region) const {
    for (Json::ArrayIndex i = 0; i < array_.size(); ++i) {
      const auto distance = [&](int side, float to) {
        return std::abs(array_[i][side].asFloat() - to);
      };
      if (param_.lSame.Holds(distance(0, region.left)) &&
          param_.rSame.Holds(distance(1, region.right)) &&
          param_.tSame.Holds(distance(2, region.top)) &&
          param_.bSame.Holds(distance(3, region.bottom)))
        return static_cast<int32_t>(i);
    }
    return -1;
  }

  const _QCompositionAIParam_& param_;
  const int32_t orientation_;
  Json::Value& array_;
};

bool IsLive(const Card& card, int32_t sendCount, const SendLimit& limit) {
  return card.compositionBoxConidtion && !limit.Holds(sendCount);
}

struct Classifier {
  const char* key;
  const char* logName;
  SendLimit _QCompositionAIParam_::*limit;
  int32_t Card::*sendCount;
  int32_t Card::*resultIndex;
};

constexpr Classifier kClassifiers[] = {
    {"AiSceneDetectROI", "aiScene", &_QCompositionAIParam_::aiSceneTime, &Card::aiSceneSendCount,
     &Card::aiSceneResultIndex},
    {"AiCSDetectROI", "aiCS", &_QCompositionAIParam_::aiCSTime, &Card::aiCSSendCount,
     &Card::aiCSResultIndex}};

// The whole image comes first. Only a creative crop is classified on its own.
void RequestClassification(const Classifier& classifier, const CardList& cards,
                           const _QCompositionAIParam_& param, int32_t orientation,
                           Json::Value& composition) {
  const auto isLive = [&](const std::shared_ptr<Card>& card) {
    return IsLive(*card, (*card).*classifier.sendCount, param.*classifier.limit);
  };
  if (std::none_of(cards.begin(), cards.end(), isLive)) return;

  RegionList regions(param, orientation, composition[classifier.key]);
  regions.Add(kWholeImage);
  for (const auto& card : cards) {
    int32_t& index = (*card).*classifier.resultIndex;
    int32_t& sendCount = (*card).*classifier.sendCount;
    if (isLive(card)) {
      const bool creative = card->compositionBoxConidtion->compositionType == kCreativeComposition;
      index = regions.Add(creative ? card->compositionResult.compositionBox : kWholeImage);
    }
    IncreaseSaturated(sendCount, kMaxSendCount);
    LOGD("%sResultIndex = %d, %sSendCount = %d!", classifier.logName, index, classifier.logName,
         sendCount);
  }
}

bool RequestComposition(const CardList& cards, const _QCompositionAIParam_& param,
                        int32_t orientation, Json::Value& composition) {
  const SendLimit& limit = param.aiCompositionTime;
  LOGD("_PrepareAiCompData in, list size = %zu, aiCompositionTime = %d!", cards.size(),
       limit.value);
  const bool hasComposition = std::any_of(cards.begin(), cards.end(), [&](const auto& card) {
    const int32_t sendCount = card->compositionResult.compositionSendCount;
    LOGD("  result check: compositionSendCount = %d, sendOK = %d, compositionBoxConidtion = %d!",
         sendCount, limit.Holds(sendCount), card->compositionBoxConidtion != nullptr);
    return IsLive(*card, sendCount, limit);
  });
  LOGD("_PrepareAiCompData hasComposition = %d!", hasComposition);
  if (!hasComposition) return false;

  RegionList regions(param, orientation, composition["RunCompositionROI"_key]);
  for (const auto& card : cards) {
    _QCompositionNodeResult_& result = card->compositionResult;
    if (IsLive(*card, result.compositionSendCount, limit))
      result.compositionIndex = regions.Add(result.compositionBox);
    IncreaseSaturated(result.compositionSendCount, kMaxSendCount);
    LOGD(
        "compositionIndex = %d, compositionSendCount = %d, aiCompositionTime = %d, "
        "compositionBoxConidtion = %d, hasComposition = %d!",
        result.compositionIndex, result.compositionSendCount, limit.value,
        card->compositionBoxConidtion != nullptr, hasComposition);
  }
  return true;
}

}  // namespace

bool RequestCardRegions(const CardList& cards, const _QCompositionAIParam_& param,
                        int32_t orientation, Json::Value& composition) {
  for (const Classifier& classifier : kClassifiers)
    RequestClassification(classifier, cards, param, orientation, composition);
  const bool hasComposition = RequestComposition(cards, param, orientation, composition);
  RequestWholeImageComposition(composition);
  return hasComposition;
}

// Integers, unlike the cards' regions.
void RequestWholeImageComposition(Json::Value& composition) {
  composition["RunCompositionROI"_key].append(JsonArray<int32_t>({0, 1, 0, 1}));
}

}  // namespace tamb
