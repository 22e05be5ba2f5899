#include "utils/json_text.h"

#include <sstream>

namespace tamb {

JsonTextReader::JsonTextReader(TrailingText trailing) {
  Json::CharReaderBuilder builder;
  builder["allowTrailingCommas"] = false;
  builder["failIfExtra"] = trailing == TrailingText::kRefused;
  builder["stackLimit"] = kMaxJsonDepth;
  reader_.reset(builder.newCharReader());
}

std::optional<Json::Value> JsonTextReader::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Json::Value value;
  try {
    if (!reader_->parse(text.data(), text.data() + text.size(), &value, nullptr)) {
      return std::nullopt;
    }
  } catch (const Json::Exception&) {  // This is how it reports too deep a nesting.
    return std::nullopt;
  }
  return value;
}

const Json::Value& JsonMember(const Json::Value& object, std::string_view name) {
  const Json::Value* member =
      object.isObject() ? object.find(name.data(), name.data() + name.size()) : nullptr;
  return member ? *member : Json::Value::nullSingleton();
}

std::string StyledJsonText(const Json::Value& value) {
  std::ostringstream text;
  text.exceptions(std::ios::badbit);  // Or running out of memory would just cut the text short.
  Json::StyledStreamWriter("\t").write(text, value);
  return text.str();
}

}  // namespace tamb
