#include <cerrno>

#include "platform/number_text.h"
#include "utils/text.h"
#include "xml/readers.h"
#include "xml/value_syntax.h"

namespace tamb {
namespace {

// Unlike in an attribute's list, a bad number is skipped and the rest still count.
std::vector<float> PresetNumbers(const char* name, const char* text) {
  std::vector<float> numbers;
  for (const std::string& piece : SplitTerminated(text, ',')) {
    errno = 0;
    const std::optional<float> number = qel::LeadingFloat(piece.c_str());
    if (number && errno != ERANGE) {
      numbers.push_back(*number);
    } else {
      LOGW("[presets] name=%s parse float failed: %s", name, piece.c_str());
    }
  }
  return numbers;
}

void ReadPresets(ConfigElement section, std::map<std::string, std::vector<float>>& presets) {
  const ConfigElement list = section.Child("presets");
  if (!list) {
    LOGD("[presets] no <presets> node found.");
    return;
  }
  for (const ConfigElement node : list.Children("preset")) {
    const char* name = OrEmpty(node.Attribute("name"));
    if (!*name || !*node.Text()) continue;
    const std::vector<float>& numbers = presets[name] = PresetNumbers(name, node.Text());
    LOGD("[presets] name=%s values=%zu", name, numbers.size());
  }
  LOGD("[presets] total %zu presets parsed.", presets.size());
}

}  // namespace

void _ParseKPXConfig(ConfigElement root, _QThinkingParam_& thinking) {
  const ConfigElement section = root.Child("KPXConfig");
  if (!section) {
    LOGD("[KPXConfig] no <KPXConfig> node found.");
    return;
  }
  section.ReadChild("KPXPrompt", "value", thinking.kpxPrompt);
  LOGD("[KPXConfig] kpxPrompt = %s!", thinking.kpxPrompt.c_str());
  section.ReadChild("KPXFallBackOut", "value", thinking.kpxFallBackOut);
  LOGD("[KPXConfig] kpxFallBackOut = %s!", thinking.kpxFallBackOut.c_str());
  ReadPresets(section, thinking.kpxPresets);
}

}  // namespace tamb
