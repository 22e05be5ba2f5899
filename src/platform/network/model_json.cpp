#include "platform/network/model_json.h"

#include <json/reader.h>

#include <memory>

namespace qel {

Json::Value ParseModelJson(std::string_view text, const std::string& path) {
  Json::CharReaderBuilder builder;
  builder["stackLimit"] = 32;  // The parser recurses, on a thread that is not ours.
  builder["failIfExtra"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  try {
    // Twice, since jsoncpp takes a lack of memory inside a real number for a malformed text.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const bool parsed = reader->parse(text.data(), text.data() + text.size(), &root, nullptr);
      if (parsed && root.isObject()) return root;
    }
  } catch (const Json::Exception& error) {
    throw ModelError(path, error.what());
  }
  throw ModelError(path, "malformed JSON");
}

}  // namespace qel
