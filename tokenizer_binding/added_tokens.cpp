/*
 * Cuts a text into added tokens and the ordinary stretches between them. The constructor gives
 * each token its id and puts it into one of two lists, according to whether it is looked for
 * before or after normalization. Split then walks through the text from left to right and takes
 * the first token in the list that matches, so the lists have to be sorted longest first. The
 * stretches it returns are views into the caller's text, which must outlive them.
 */
#include "tokenizer_binding/added_tokens.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"
#include "tokenizer_binding/pattern.h"
#include "tokenizer_binding/unicode.h"
#include "utils/text.h"

namespace tamb::subword {
namespace {

// The format does not trust the ids that stand in "added_tokens": a token has its id in the
// vocabulary, or else the next one after the vocabulary and the tokens before it.
class IdCounter {
 public:
  explicit IdCounter(const WordPiece& model) : model_(model), next_(model.size()) {}

  // Content that comes up again keeps its first id, since emplace does not overwrite. With a
  // vocabulary of 100 entries, a token known there as 5 gets 5 and leaves the next free id at 100;
  // an unknown one then gets 100 and raises it to 101.
  uint32_t IdFor(const std::string& content) {
    const uint32_t id = given_.emplace(content, model_.IdOf(content).value_or(next_)).first->second;
    next_ = std::max(next_, id + 1);
    return id;
  }

 private:
  const WordPiece& model_;
  uint32_t next_;
  std::unordered_map<std::string, uint32_t> given_;
};

// The sort is stable, so patterns of equal length stay in the order they had before.
void SortLongestFirst(std::vector<AddedToken>& tokens) {
  std::stable_sort(tokens.begin(), tokens.end(), [](const AddedToken& a, const AddedToken& b) {
    return a.pattern.size() > b.pattern.size();
  });
}

// The bounds are tested first, so a match at the start or end of the text has no neighbour on that
// side. The span is a copy, and the helpers may move its ends freely.
bool TouchesWord(std::string_view text, Span span) {
  return (span.begin > 0 && IsWordCharacter(PreviousCharacter(text, span.begin))) ||
         (span.end < text.size() && IsWordCharacter(NextCharacter(text, span.end)));
}

// The span with the white space that the token takes along. The text before `done` is taken.
Span WithStrippedSpace(const AddedToken& token, std::string_view text, Span span, size_t done) {
  if (token.leftStrip) {
    // PreviousCharacter moves `at` back by one character. The span follows only after that
    // character has proved to be white space.
    for (size_t at = span.begin; at > done && IsWhiteSpace(PreviousCharacter(text, at));) {
      span.begin = at;
    }
    // The search goes on after a match itself, not after the space stripped behind it, so a later
    // match can begin before `done`.
    span.begin = std::max(span.begin, done);
  }
  if (token.rightStrip) {
    span.end = std::max(span.end, done);
    for (size_t at = span.end; at < text.size() && IsWhiteSpace(NextCharacter(text, at));) {
      span.end = at;
    }
  }
  return span;
}

std::vector<TextPart> Split(const std::vector<AddedToken>& tokens, std::string_view text) {
  std::vector<TextPart> parts;
  size_t done = 0;
  for (size_t position = 0; position < text.size();) {
    const std::string_view rest = text.substr(position);
    const auto token = std::find_if(tokens.begin(), tokens.end(), [&](const AddedToken& candidate) {
      return StartsWith(rest, candidate.pattern);
    });
    if (token == tokens.end()) {
      // Called only to move the position on by one whole character, so that a search never starts
      // in the middle of one.
      NextCharacter(text, position);
      continue;
    }
    // A match inside a word is dropped, and hides any shorter token that it covers.
    const Span match = {position, position + token->pattern.size()};
    position = match.end;
    if (token->singleWord && TouchesWord(text, match)) continue;

    const Span taken = WithStrippedSpace(*token, text, match, done);
    // With a left-stripping [X], "a [X] b" gives "a", the token and " b": the match at 2 to 5
    // grows to 1 to 5, and the text before and after it becomes ordinary parts.
    if (done < taken.begin) parts.push_back({std::nullopt, text.substr(done, taken.begin - done)});
    // Nothing is left of a token whose whole span had already been taken as white space.
    if (taken.begin < taken.end) parts.push_back({token->id, {}});
    done = taken.end;
  }
  if (done < text.size()) parts.push_back({std::nullopt, text.substr(done)});
  return parts;
}

}  // namespace

AddedTokens::AddedTokens(const JsonTree& definition, const WordPiece& model,
                         const Normalizer& normalizer) {
  if (definition["added_tokens"].IsNull()) return;
  IdCounter counter(model);
  for (const JsonTree& entry : ListOf(definition, "added_tokens")) {
    const std::string content = TextOf(entry, "content");
    if (content.empty()) continue;
    const uint32_t id = counter.IdFor(content);
    // A differing id in the definition is only reported; the computed one is used.
    if (const uint32_t stated = NumberOf(entry, "id"); stated != id) {
      LOGW("added token '%s' gets the id %u, not %u", content.c_str(), id, stated);
    }
    tokens_[id] = content;
    if (FlagOf(entry, "special")) special_.insert(content);

    const bool normalized = FlagOf(entry, "normalized");
    // A pattern that is searched in normalized text has to be normalized in the same way, or it
    // would not be found there.
    AddedToken token = {normalized ? normalizer.Normalize(content) : content, id,
                        FlagOf(entry, "single_word"), FlagOf(entry, "lstrip"),
                        FlagOf(entry, "rstrip")};
    // Normalizing can leave nothing. An empty pattern would match everywhere without moving the
    // position, and Split would not end. The token can still be looked up by its id.
    if (!token.pattern.empty()) (normalized ? normalized_ : raw_).push_back(std::move(token));
  }
  // Where two tokens normalize to the same pattern, a special one wins.
  std::stable_partition(normalized_.begin(), normalized_.end(),
                        [&](const AddedToken& token) { return IsSpecial(tokens_[token.id]); });
  // Sorting comes after the partition and keeps its order among equal lengths, so a special token
  // still stands before an ordinary one with the same pattern.
  SortLongestFirst(raw_);
  SortLongestFirst(normalized_);
}

std::vector<TextPart> AddedTokens::SplitRaw(std::string_view text) const {
  return Split(raw_, text);
}

std::vector<TextPart> AddedTokens::SplitNormalized(std::string_view text) const {
  return Split(normalized_, text);
}

// Returns null for an unknown id. The pointer leads into the object's own map and is valid only as
// long as the object.
const std::string* AddedTokens::TokenOf(uint32_t id) const {
  const auto found = tokens_.find(id);
  return found == tokens_.end() ? nullptr : &found->second;
}

}  // namespace tamb::subword
