#include "tokenizer_binding/decoder.h"

#include <string_view>
#include <utility>

#include "utils/text.h"

namespace tamb::subword {
namespace {

// The format's own list, in its order. It sees one token at a time, so "it ' s" stays apart.
constexpr std::pair<std::string_view, std::string_view> kCleanUps[] = {
    {" .", "."},   {" ?", "?"},     {" !", "!"},    {" ,", ","},
    {" ' ", "'"},  {" n't", "n't"}, {" 'm", "'m"},  {" do not", " don't"},
    {" 's", "'s"}, {" 've", "'ve"}, {" 're", "'re"}};

void CleanUp(std::string& token) {
  for (const auto& [from, to] : kCleanUps) {
    for (size_t at = token.find(from); at != token.npos; at = token.find(from, at + to.size())) {
      token.replace(at, from.size(), to);
    }
  }
}

}  // namespace

Decoder::Decoder(const JsonTree& component) : separator_(component.IsNull() ? " " : "") {
  for (const JsonTree* step : StepsOf(component, "decoders")) {
    const std::string type = TextOf(*step, "type");
    if (type != "WordPiece") ThrowUnsupported("decoder", type);
    const bool cleanUp = FlagOf(*step, "cleanup");
    steps_.push_back({TextOf(*step, "prefix"), cleanUp});
  }
}

std::string Decoder::Join(std::vector<std::string> tokens) const {
  std::string text;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string& token = tokens[i];
    for (const Step& step : steps_) {
      // The first token continues nothing, and so keeps its prefix.
      if (i > 0) {
        token = StartsWith(token, step.continuingPrefix)
                    ? token.substr(step.continuingPrefix.size())
                    : " " + token;
      }
      if (step.cleanUp) CleanUp(token);
    }
    text.append(i > 0 ? separator_ : "").append(token);
  }
  return text;
}

}  // namespace tamb::subword
