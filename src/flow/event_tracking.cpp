// What a recommendation was based on, for the host's statistics.

#include "flow/flow_node.h"
#include "flow/json_values.h"
#include "utils/host_arrays.h"

namespace tamb {
namespace {

template <typename States>
std::vector<int32_t> PositionsOfHits(const States& states) {
  std::vector<int32_t> positions;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i] == 1) positions.push_back(static_cast<int32_t>(i));
  }
  return positions;
}

// Sets the member unless the list or text is empty; then it logs `skipped`.
template <typename List>
void Track(Json::Value& tracking, const char* key, const List& list, const char* skipped) {
  if (list.empty()) {
    LOGD("%s", skipped);
  } else if constexpr (std::is_same_v<List, std::string>) {
    tracking[key] = JsonText(list);
  } else {
    tracking[key] = JsonArray(list);
  }
}

void TrackClassification(const ClsQuintorResultCopy* cache, Json::Value& tracking) {
  if (!cache) {
    LOGD("clsQuintorResultCache_ invalid or empty, skip part1! clsTypeNum = %d", 0);
    return;
  }
  const QClsQuintorResult& result = cache->record();
  const ArrayView hitFlags(result.clsHitFlags, SumOfCounts(result.clsCount, result.clsTypeNum));
  Json::Value groups;
  int64_t offset = 0;
  for (int32_t group = 0; group < result.clsTypeNum; ++group) {
    const int32_t count = std::max(result.clsCount[group], 0);
    const std::vector<int32_t> hits = PositionsOfHits(hitFlags.Slice(offset, count));
    if (!hits.empty()) groups[std::to_string(group)] = JsonArray(hits);
    offset += count;
  }
  if (!groups.isNull()) tracking["ClsQuintorResult"] = std::move(groups);
}

void TrackComposition(int32_t rule, int32_t orientation, const CardList& cards,
                      Json::Value& tracking) {
  tracking["CompositionRule"] = rule;
  if (orientation == 0 || orientation == 180) {
    tracking["Orientation"] = "horizon";
  } else if (orientation == 90 || orientation == 270) {
    tracking["Orientation"] = "vertical";
  } else {
    LOGD("orientation = %d, not in [0,90,180,270], skip part3!", orientation);
  }

  if (rule != kSinglePersonRule) {
    LOGD("compositionRule = %d != 1 or recommendNode null, skip part4!", rule);
    return;
  }
  std::vector<std::string> strategies;
  for (const auto& card : cards) {
    const std::string& name = card->compositionResult.strategyName;
    if (!name.empty()) strategies.push_back(name);
  }
  Track(tracking, "StrategyName", strategies, "strategyList empty, skip part4!");
}

void TrackSystemRawInput(const SystemRawInputCopy* cache, Json::Value& tracking) {
  if (!cache) {
    LOGD("systemRawInputCache_ not valid, skip part6!");
    return;
  }
  const QSystemRawInput& input = cache->record();
  Json::Value& object = tracking["SystemRawInput"];
  object["latitude"] = JsonReal(input.latitude);
  object["longitude"] = JsonReal(input.longitude);
  for (const SystemText& text : kSystemTexts)
    SetUnlessEmpty(object, Json::StaticString(text.name), input.*text.member);
  LOGD("SystemRawInput valid, lat = %lf, lon = %lf", input.latitude, input.longitude);
}

void TrackColorStyles(const CacheNode& cache, const ColorStyleNode& node, Json::Value& tracking) {
  if (cache.GetCacheSize() == 0) {
    LOGD("cachedAiCS empty, skip part7!");
  } else {
    Track(tracking, "CachedAiCSResult", PositionsOfHits(cache.frames()[0].cachedAiCSResult),
          "CachedAiCSResult firstRow has no value==1, skip part7!");
  }
  Track(tracking, "EchoResult", node.GetEchoResultNames(), "echoResult empty, skip part8!");
}

void TrackModel(const ThinkingNode* node, Json::Value& tracking) {
  if (!node) {
    LOGD("thinkingNode is nullptr, skip part9!");
    return;
  }
  Track(tracking, "VLMQueryData", node->GetDynamicPrompt(),
        "vlmDynamicPrompt empty, skip VLMQueryData!");
  Track(tracking, "VLMOut", node->GetVLMOut(), "vlmOut empty, skip VLMOut!");
  tracking["VLMFallback"] = node->IsVLMFallback();
}

}  // namespace

void FlowNode::_UpdateEventTracking(const QTambAgentInArgs& in) {
  LOGD("_UpdateEventTracking start ....");
  Json::Value& tracking = cycle_.eventTracking;
  TrackClassification(cycle_.clsQuintorResultCache_.get(), tracking);
  TrackComposition(compositionNode->GetCompositionRule(), in.orientation,
                   recommendNode->recommendResultList, tracking);
  Track(tracking, "EmbeddingHitIds", cycle_.embeddingHitIds, "embeddingHitIds_ empty, skip part5!");
  TrackSystemRawInput(systemRawInputCache_.get(), tracking);
  TrackColorStyles(*cacheNode, *colorStyleNode, tracking);
  TrackModel(thinkingNode.get(), tracking);
  LOGD("eventTracking = %s", Json::FastWriter().write(tracking).c_str());
  LOGD("_UpdateEventTracking end ....");
}

}  // namespace tamb
