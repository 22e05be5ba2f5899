/*
 * Turns each step of a definition into split rules and applies them one after another, each to the
 * words the last one left. A rule marks the delimiters in a word, by character class or pattern,
 * which divides the word into segments. Its behavior then decides which neighbouring segments form
 * one word and whether delimiters are dropped. Words are views, so the text must outlive them.
 */
#include "tokenizer_binding/pre_tokenizer.h"

#include <string>
#include <utility>

#include "tokenizer_binding/unicode.h"

namespace tamb::subword {
namespace {

using Words = std::vector<std::string_view>;

SplitBehavior BehaviorNamed(const std::string& name) {
  if (name == "Removed") return SplitBehavior::kRemoved;
  if (name == "Isolated") return SplitBehavior::kIsolated;
  if (name == "MergedWithPrevious") return SplitBehavior::kMergedWithPrevious;
  if (name == "MergedWithNext") return SplitBehavior::kMergedWithNext;
  if (name == "Contiguous") return SplitBehavior::kContiguous;
  ThrowUnsupported("Split behavior", name);
}

Pattern ReadPattern(const JsonTree& pattern) {
  // If both members are present, "String" wins and "Regex" is not read.
  if (pattern.Find("String")) return {TextOf(pattern, "String"), Pattern::Syntax::kLiteral};
  return {TextOf(pattern, "Regex"), Pattern::Syntax::kRegex};
}

std::vector<Span> FindMatches(const SplitRule& rule, std::string_view text) {
  if (const auto* pattern = std::get_if<Pattern>(&rule.delimiter)) return pattern->FindAll(text);
  const CharacterClass isDelimiter = std::get<CharacterClass>(rule.delimiter);
  std::vector<Span> matches;
  for (size_t position = 0; position < text.size();) {
    const size_t begin = position;
    // NextCharacter moves `position` past the character, so the span covers all its bytes, and
    // each delimiter character is a match of its own.
    if (isDelimiter(NextCharacter(text, position))) matches.push_back({begin, position});
  }
  return matches;
}

struct Segment {
  Span span;
  bool isDelimiter;
};

// The matches and the stretches between them.
std::vector<Segment> SegmentsOf(const SplitRule& rule, std::string_view text) {
  std::vector<Segment> segments;
  size_t done = 0;
  for (const Span& match : FindMatches(rule, text)) {
    // Segments leave no gap: each starts where the one before ended, and AppendWords relies on
    // that. "a--b" cut at "-" gives [0, 1), [1, 2), [2, 3), [3, 4), the middle two being
    // delimiters. `invert` only swaps the flags, not the spans.
    if (done < match.begin) segments.push_back({{done, match.begin}, rule.invert});
    segments.push_back({match, !rule.invert});
    done = match.end;
  }
  if (done < text.size()) segments.push_back({{done, text.size()}, rule.invert});
  return segments;
}

// Looks at two neighbours only; longer groups arise when each pair in a row holds together, as a
// run of delimiters does under kContiguous.
bool StayTogether(SplitBehavior behavior, const Segment& left, const Segment& right) {
  switch (behavior) {
    case SplitBehavior::kMergedWithPrevious:
      return !left.isDelimiter && right.isDelimiter;
    case SplitBehavior::kMergedWithNext:
      return left.isDelimiter && !right.isDelimiter;
    case SplitBehavior::kContiguous:
      return left.isDelimiter == right.isDelimiter;
    default:
      return false;
  }
}

void AppendWords(const SplitRule& rule, std::string_view text, Words& words) {
  const std::vector<Segment> segments = SegmentsOf(rule, text);
  size_t begin = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i];
    // `begin` stays put while a group grows. For "a--b" with kMergedWithPrevious, "a" waits for
    // the first "-", and "a-" is pushed at offset 2; the second "-" and "b" then follow as words
    // of their own.
    if (i + 1 < segments.size() && StayTogether(rule.behavior, segment, segments[i + 1])) continue;
    // kRemoved merges nothing, so the group is this one segment and no other text is lost with it.
    const bool removed = segment.isDelimiter && rule.behavior == SplitBehavior::kRemoved;
    const size_t end = segment.span.end;
    // An empty match makes an empty segment, which can separate its neighbours but is no word
    // itself.
    if (!removed && begin < end) words.push_back(text.substr(begin, end - begin));
    begin = end;
  }
}

}  // namespace

PreTokenizer::PreTokenizer(const JsonTree& component) {
  for (const JsonTree* step : StepsOf(component, "pretokenizers")) {
    const std::string type = TextOf(*step, "type");
    if (type == "BertPreTokenizer") {
      // Two rules for one step: "hi, you" first becomes "hi," and "you", then "hi", "," and "you".
      rules_.push_back({IsWhiteSpace, SplitBehavior::kRemoved, false});
      rules_.push_back({IsPunctuation, SplitBehavior::kIsolated, false});
    } else if (type == "Split") {
      const SplitBehavior behavior = BehaviorNamed(TextOf(*step, "behavior"));
      const bool invert = FlagOf(*step, "invert");
      rules_.push_back({ReadPattern(ObjectOf(*step, "pattern")), behavior, invert});
    } else {
      ThrowUnsupported("pre_tokenizer", type);
    }
  }
}

Words PreTokenizer::Split(std::string_view text) const {
  // Without this, an empty text and no rules would give one empty word.
  if (text.empty()) return {};
  Words words = {text};
  for (const SplitRule& rule : rules_) {
    Words finer;
    // A rule sees each word alone, so a pattern's anchors match at the word's edges, not just at
    // those of the text.
    for (const std::string_view word : words) AppendWords(rule, word, finer);
    words = std::move(finer);
  }
  return words;
}

}  // namespace tamb::subword
