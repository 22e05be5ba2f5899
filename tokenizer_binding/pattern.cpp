/*
 * Compiles expressions with Oniguruma and finds their matches under fixed limits. A mutex guards
 * the engine's global state, and a count of compiled patterns tells when that state may be
 * released. Compiling, freeing and releasing take the mutex; searching does not, since each
 * FindAll has its own region and limits.
 */
#include "tokenizer_binding/pattern.h"

#include <oniguruma.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "tokenizer_binding/definition.h"
#include "tokenizer_binding/unicode.h"

namespace tamb::subword {
namespace {

// The engine recurses into every group, class and repeat, on a stack that is the host's.
constexpr int kMaxNestingMarks = 200;
constexpr size_t kMaxExpressionSize = 4096;

// They bound the time and the memory of one search.
constexpr unsigned long kMaxRetries = 10'000'000;
constexpr unsigned kMaxBacktrackEntries = 1'000'000;

// The engine's set-up and release are global and not thread-safe.
std::mutex engineMutex;
size_t livePatterns = 0;

const OnigUChar* Bytes(const char* text) { return reinterpret_cast<const OnigUChar*>(text); }

[[noreturn]] void ThrowEngineError(int code, OnigErrorInfo details = {}) {
  OnigUChar message[ONIG_MAX_ERROR_MESSAGE_LEN];
  onig_error_code_to_str(message, code, &details);
  throw TokenizerError(std::string("Split pattern: ") + reinterpret_cast<const char*>(message));
}

class Search {
 public:
  Search(OnigRegex regex, std::string_view text) : regex_(regex), text_(text) {
    // Both members are allocated by their initializers, before this body runs, and the engine
    // reports a failed allocation as null.
    if (!region_ || !limits_) throw std::bad_alloc();
    onig_set_retry_limit_in_search_of_match_param(limits_.get(), kMaxRetries);
    onig_set_match_stack_limit_size_of_match_param(limits_.get(), kMaxBacktrackEntries);
  }

  bool Find(size_t from, Span& match) {
    const OnigUChar* begin = Bytes(text_.data());
    const OnigUChar* end = begin + text_.size();
    // The engine gets the whole text with an offset, not the rest of the text, so look-behind and
    // anchors still see what comes before `from`.
    const int code = onig_search_with_param(regex_, begin, end, begin + from, end, region_.get(),
                                            ONIG_OPTION_NONE, limits_.get());
    if (code == ONIG_MISMATCH) return false;
    if (code < 0) ThrowEngineError(code);
    // \K can move a match's start anywhere.
    match.end = std::clamp<size_t>(region_->end[0], from, text_.size());
    // Clamped after the end, which is its upper bound, so begin <= end holds and no match reaches
    // back before `from`.
    match.begin = std::clamp<size_t>(region_->beg[0], from, match.end);
    return true;
  }

 private:
  OnigRegex regex_;
  std::string_view text_;
  std::unique_ptr<OnigRegion, void (*)(OnigRegion*)> region_{
      onig_region_new(), [](OnigRegion* region) { onig_region_free(region, 1); }};
  std::unique_ptr<OnigMatchParam, void (*)(OnigMatchParam*)> limits_{onig_new_match_param(),
                                                                     onig_free_match_param};
};

}  // namespace

Pattern::Pattern(std::string_view expression, Syntax syntax) {
  // Counts characters without parsing, so escaped ones count too: "(a+)*" has three marks, and so
  // has "\(\+\*".
  const auto mayNest = [](char c) { return std::strchr("([{*+?", c) != nullptr; };
  if (expression.size() > kMaxExpressionSize ||
      std::count_if(expression.begin(), expression.end(), mayNest) > kMaxNestingMarks) {
    throw TokenizerError("Split pattern: too complex");
  }
  const std::lock_guard lock(engineMutex);
  OnigEncoding encoding = ONIG_ENCODING_UTF8;
  if (const int code = onig_initialize(&encoding, 1); code != ONIG_NORMAL) ThrowEngineError(code);

  const OnigUChar* begin = Bytes(expression.data());
  OnigRegex regex = nullptr;
  OnigErrorInfo details = {};
  const int code =
      onig_new(&regex, begin, begin + expression.size(), ONIG_OPTION_NONE, encoding,
               syntax == Syntax::kRegex ? ONIG_SYNTAX_ONIGURUMA : ONIG_SYNTAX_ASIS, &details);
  if (code != ONIG_NORMAL) ThrowEngineError(code, details);
  // The lock is still held here, and the releaser takes the same one. That works because regex_
  // was empty, so reset() frees nothing. A failed compilation throws before this point and is not
  // counted.
  regex_.reset(regex);
  ++livePatterns;
}

void Pattern::Releaser::operator()(re_pattern_buffer* regex) const {
  const std::lock_guard lock(engineMutex);
  onig_free(regex);
  --livePatterns;
}

std::vector<Span> Pattern::FindAll(std::string_view text) const {
  Search search(regex_.get(), text);
  std::vector<Span> matches;
  Span match = {};
  // A match is kept if it ends beyond the last one kept; otherwise the search moves on by one
  // character. For "a*" in "baa", [0, 0) is kept, then found again, so `from` becomes 1. Next [1,
  // 3) is kept, and the empty match at 3 ends the loop.
  for (size_t from = 0; search.Find(from, match);) {
    if (matches.empty() || match.end > matches.back().end) {
      matches.push_back(match);
      from = match.end;
    } else if (from < text.size()) {
      NextCharacter(text, from);
    } else {
      break;
    }
  }
  return matches;
}

void ReleasePatternEngine() {
  const std::lock_guard lock(engineMutex);
  // Checked under the lock, so no pattern can be compiled between the test and the release.
  if (livePatterns == 0) onig_end();
}

}  // namespace tamb::subword
