// A tokenizer's definition and, as a second part, a text for it.

#include <cstdint>
#include <memory>
#include <vector>

#include "harness.h"
#include "orko_tamb_agent.h"
#include "tokenizer_binding/tokenizers_c.h"

namespace tamb::fuzz {
namespace {

// Encodes the text, decodes the ids it gave together with some made from its raw bytes, and
// encodes the decoded string once more. `count` first holds the number of ids and then the length
// of that string.
void RoundTrip(TokenizerHandle tokenizer, std::string_view text, bool specialTokens) {
  tokenizers_encode(tokenizer, text.data(), text.size(), specialTokens);
  const uint32_t* first = nullptr;
  size_t count = 0;
  tokenizers_get_encode_ids(tokenizer, &first, &count);

  std::vector<uint32_t> ids(first, first + count);
  // A '7' adds id 7, while a '/' gives -1 and so 4294967295.
  for (const char byte : text) ids.push_back(static_cast<uint32_t>(byte - '0'));  // Unknown too.
  tokenizers_decode(tokenizer, ids.data(), ids.size(), specialTokens);
  const char* decoded = nullptr;
  tokenizers_get_decode_str(tokenizer, &decoded, &count);
  tokenizers_encode(tokenizer, decoded, count, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orkoTambAgentSetLogLevel(nullptr, 0);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Afterwards `text` holds what follows the separator.
  const std::string_view definition = TakeUntil(text, kPartSeparator);

  const std::unique_ptr<void, decltype(&tokenizers_free)> tokenizer(
      tokenizers_new_from_str(definition.data(), definition.size()), tokenizers_free);
  // Both runs share one tokenizer, so the second starts from whatever the first left in it.
  RoundTrip(tokenizer.get(), text, false);
  RoundTrip(tokenizer.get(), text, true);
  return 0;
}

}  // namespace tamb::fuzz
