/*
 * Turns a definition's normalizer steps into a flat list of passes over code points, then runs a
 * text through them. The text is decoded once, handed from pass to pass as UTF-32, and encoded
 * again at the end. With no steps it comes out as it went in.
 */
#include "tokenizer_binding/normalizer.h"

#include "tokenizer_binding/unicode.h"

namespace tamb::subword {
namespace {

// Other white space among the control characters, such as a form feed, vanishes and joins words.
std::u32string Clean(const std::u32string& text) {
  std::u32string clean;
  for (const char32_t c : text) {
    const bool spacing = c == '\t' || c == '\n' || c == '\r';
    if (c == kReplacementCharacter || (IsControl(c) && !spacing)) continue;
    clean += IsWhiteSpace(c) ? U' ' : c;
  }
  return clean;
}

std::u32string SetChineseApart(const std::u32string& text) {
  std::u32string spaced;
  for (const char32_t c : text) {
    if (IsChinese(c)) {
      // Neighbours each bring their own spaces, so two such characters in a row end up with two
      // spaces between them.
      spaced += {U' ', c, U' '};
    } else {
      spaced += c;
    }
  }
  return spaced;
}

}  // namespace

Normalizer::Normalizer(const JsonTree& component) {
  for (const JsonTree* step : StepsOf(component, "normalizers")) {
    const std::string type = TextOf(*step, "type");
    if (type != "BertNormalizer") ThrowUnsupported("normalizer", type);
    const bool lowercase = FlagOf(*step, "lowercase");
    // An absent or null setting follows "lowercase"; an explicit one wins.
    const bool stripAccents =
        (*step)["strip_accents"].IsNull() ? lowercase : FlagOf(*step, "strip_accents");

    // The order of these four lines is the order of the passes. Those of a later step are
    // appended, so they work on the output of the earlier step.
    if (FlagOf(*step, "clean_text")) passes_.push_back(Clean);
    if (FlagOf(*step, "handle_chinese_chars")) passes_.push_back(SetChineseApart);
    if (stripAccents) passes_.push_back(WithoutAccents);
    if (lowercase) passes_.push_back(Lowercase);
  }
}

std::string Normalizer::Normalize(std::string_view text) const {
  std::u32string characters;
  for (size_t position = 0; position < text.size();) characters += NextCharacter(text, position);
  for (const Pass pass : passes_) characters = pass(characters);
  std::string normalized;
  for (const char32_t character : characters) AppendUtf8(normalized, character);
  return normalized;
}

}  // namespace tamb::subword
