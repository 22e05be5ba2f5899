#include "utils/json_text.h"

#include <cstring>
#include <new>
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
    // jsoncpp takes a lack of memory inside a real number for a malformed text. A second attempt
    // tells them apart: it succeeds, or runs out of memory where that is not hidden.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (reader_->parse(text.data(), text.data() + text.size(), &value, nullptr)) return value;
    }
  } catch (const Json::Exception& error) {
    // This is how it reports too deep a nesting, and also that malloc failed.
    if (std::strstr(error.what(), "allocate")) throw std::bad_alloc();
  }
  return std::nullopt;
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
