/*
 * Splits a word into vocabulary ids from left to right, taking the longest match each time. The
 * constructor fills the maps between tokens and ids and records the longest token's size, which
 * bounds the search. Encode lets _AppendPieces add ids directly and takes them back if the word
 * cannot be completed.
 */
#include "tokenizer_binding/word_piece.h"

#include <algorithm>

#include "tokenizer_binding/unicode.h"

namespace tamb::subword {
namespace {

// Older definitions name no type; their members tell.
std::string TypeOf(const JsonTree& model) {
  if (model.Find("type")) return TextOf(model, "type");
  return model.Find("merges") ? "BPE" : "WordPiece";
}

size_t CountCharacters(std::string_view text) {
  return text.size() - std::count_if(text.begin(), text.end(), IsContinuationByte);
}

}  // namespace

WordPiece::WordPiece(const JsonTree& model) {
  if (const std::string type = TypeOf(model); type != "WordPiece") ThrowUnsupported("model", type);
  unknownToken_ = TextOf(model, "unk_token");
  continuingPrefix_ = TextOf(model, "continuing_subword_prefix");
  maxWordCharacters_ = NumberOf(model, "max_input_chars_per_word");

  const std::vector<JsonTree>& vocabulary = ObjectOf(model, "vocab").children;
  ids_.reserve(vocabulary.size());
  tokens_.reserve(vocabulary.size());
  for (const JsonTree& entry : vocabulary) {
    // The reference is to the stored key, whose address survives rehashing, so tokens_ can point
    // at it. A repeated token keeps its first id.
    const auto& [token, id] = *ids_.emplace(entry.key, AsNumber(entry, "vocab")).first;
    tokens_[id] = &token;
    longestTokenSize_ = std::max(longestTokenSize_, token.size());
  }
}

void WordPiece::Encode(std::string_view word, std::vector<uint32_t>& ids) const {
  const size_t before = ids.size();
  // The limit counts characters, not bytes. A failed attempt may leave pieces behind, which the
  // resize below removes: 5 ids grown to 7 go back to 5 before the unknown one is added.
  if (CountCharacters(word) <= maxWordCharacters_ && _AppendPieces(word, ids)) return;
  const std::optional<uint32_t> unknown = IdOf(unknownToken_);
  if (!unknown) throw TokenizerError("the vocabulary lacks its unk_token '" + unknownToken_ + "'");
  ids.resize(before);
  ids.push_back(*unknown);
}

std::optional<uint32_t> WordPiece::IdOf(const std::string& token) const {
  const auto found = ids_.find(token);
  return found == ids_.end() ? std::nullopt : std::optional(found->second);
}

const std::string* WordPiece::TokenOf(uint32_t id) const {
  const auto found = tokens_.find(id);
  return found == tokens_.end() ? nullptr : found->second;
}

// Shortens byte by byte: a candidate that ends inside a character is in no vocabulary.
bool WordPiece::_AppendPieces(std::string_view word, std::vector<uint32_t>& ids) const {
  std::string candidate;
  for (std::string_view prefix; !word.empty(); prefix = continuingPrefix_) {
    // No longer candidate could match. If "play" and "##ing" are the whole vocabulary and "##" is
    // the prefix, "playing" starts as "playi", shrinks to "play", and then "##ing" matches.
    candidate.assign(prefix).append(word.substr(0, longestTokenSize_));
    std::optional<uint32_t> id;
    while (candidate.size() > prefix.size() && !(id = IdOf(candidate))) candidate.pop_back();
    if (!id) return false;
    ids.push_back(*id);
    // The prefix is not part of the word: "##ing" uses up 5 - 2 = 3 bytes. A bare prefix is never
    // looked up, so each piece uses at least one byte and the loop ends.
    word.remove_prefix(candidate.size() - prefix.size());
  }
  return true;
}

}  // namespace tamb::subword
