#include "xml/config_file.h"

#include <algorithm>

#include "platform/file_ops.h"
#include "platform/log.h"
#include "utils/keys.h"

namespace tamb {

std::optional<std::string> ChooseConfigFile(const std::string& xmlPath, std::string_view language) {
  const std::string stem = xmlPath.substr(0, xmlPath.find(kConfigFileStem)) + kConfigFileStem;
  // A language is only a part of the file's name: nothing but a '/' in it could name a folder.
  const auto fileFor = [&](std::string code) {
    std::replace(code.begin(), code.end(), '/', '_');
    return stem + '_' + code + kConfigFileExtension;
  };

  std::string path = fileFor(std::string(language));
  if (!qel::FileOps::exists(path)) {
    LOGD("xmlPathNew = %s not exist, pick default!", path.c_str());
    path = IsChinese(language) ? stem + kConfigFileExtension : fileFor(kEnglish);
  }
  LOGD("xmlPath = %s, xmlPathNew = %s!", xmlPath.c_str(), path.c_str());
  if (!qel::FileOps::exists(path)) {
    LOGE("xmlNode create failed cause xml file not exists!");
    return std::nullopt;
  }
  return path;
}

}  // namespace tamb
