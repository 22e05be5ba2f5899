#include "flow/picked_result.h"

#include "platform/log.h"
#include "utils/text.h"

namespace tamb {
namespace {

// jsoncpp's own tests would also take 2.0.
bool IsInteger(const Json::Value& value) {
  return value.type() == Json::intValue || value.type() == Json::uintValue;
}

}  // namespace

PickedResult::Pick PickedResult::Parse(std::string_view text) {
  const std::optional<Json::Value> root = reader_.Parse(text);
  if (!root || !root->isObject() || root->empty()) return {};

  const Json::Value& own = JsonMember(*root, "Index");
  const Json::Value& index =
      IsInteger(own) ? own : JsonMember(JsonMember(*root, "RecommendComposition"), "Index");
  if (IsInteger(index) && !index.isInt()) return {};
  return {IsInteger(index) ? index.asInt() : -1, !root->isMember("Index")};
}

void PickedResult::Read(const char* text) {
  if (text_ != OrEmpty(text)) {
    const Pick pick = Parse(OrEmpty(text));
    text_ = OrEmpty(text);
    pick_ = pick;
  }

  if (!text) {
    LOGD("pInArgs->pickedRecommendResult is nulptr, so empty!");
  } else if (text_.empty()) {
    LOGD("tmpData is empty!");
  } else if (pick_.lacksIndexMember) {
    LOGD("pickedResult has no member of %s!", "Index");
  }
  LOGD("pickedResult index = %d", index());
}

}  // namespace tamb
