#include "platform/file_ops.h"
#include "utils/text.h"
#include "xml/readers.h"

namespace tamb {
namespace {

// Keeps the phrases from being read at a glance; it is no protection.
constexpr unsigned char kScrambleKey{TAMB_BLACK_LIST_KEY};

// A phrase to a line, with "+" between its parts. The last line only counts with a line break.
void AppendPhrases(const std::string& scrambled, std::vector<std::vector<std::string>>& phrases) {
  std::string line;
  for (const char byte : scrambled) {
    const auto letter = static_cast<char>(byte ^ kScrambleKey);
    if (letter != '\r' && letter != '\n') {
      line += letter;
    } else if (!line.empty()) {
      phrases.push_back(SplitAll(line, '+'));
      line.clear();
    }
  }
}

}  // namespace

void _ParseBlackListFile(ConfigElement thinking, std::vector<std::vector<std::string>>& blackList) {
  std::string path;
  thinking.ReadChild("BlackListFile", "value", path);
  LOGD("BlackListFile = %s", path.c_str());
  if (const auto bytes = qel::FileOps::read(path)) {
    AppendPhrases(*bytes, blackList);
  } else if (!path.empty()) {
    LOGW("BlackListFile open failed!");
  }
  LOGD("thinkingParam.blackList size = %d!", SizeOf(blackList));
}

}  // namespace tamb
