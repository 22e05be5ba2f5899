#include "xml/value_syntax.h"

#include <locale>
#include <sstream>

#include "platform/log.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Neither follows the host's locale nor mistakes a failed allocation for bad input.
std::istringstream NumberStream(std::string_view text) {
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  stream.exceptions(std::ios::badbit);
  return stream;
}

}  // namespace

template <typename Number>
std::optional<Number> LeadingNumber(std::string_view text) {
  Number number{};
  if (NumberStream(text) >> number) return number;
  // A failed stream leaves 0, unless the number was too large.
  if (number != 0) LOGW("Number %s is out of range, skipped!", std::string(text).c_str());
  return std::nullopt;
}

template <typename Number>
void _StringToNumberVector(std::string_view text, std::vector<Number>& list) {
  std::istringstream stream = NumberStream(text);
  while (true) {
    for (Number number{}; stream >> number;) list.push_back(number);
    if (stream.eof()) return;
    stream.clear();
    if (stream.get() != ',') {
      LOGE("_StringToNumberVector failed casue not %c.", ',');
      return;
    }
  }
}

template std::optional<int32_t> LeadingNumber(std::string_view);
template std::optional<float> LeadingNumber(std::string_view);
template void _StringToNumberVector(std::string_view, std::vector<int32_t>&);
template void _StringToNumberVector(std::string_view, std::vector<float>&);

void SplitList(std::string_view text, std::vector<std::string>& list, char separator) {
  if (text.empty()) return;
  for (size_t end = text.find(separator); end != text.npos && end > 0; end = text.find(separator)) {
    list.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  list.emplace_back(text);
}

std::vector<std::string> SplitTerminated(std::string_view text, char separator) {
  std::vector<std::string> pieces = SplitAll(text, separator);
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace tamb
