// A regular expression, through Oniguruma.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

struct re_pattern_buffer;

namespace tamb::subword {

// The bytes [begin, end) of a text.
struct Span {
  size_t begin;
  size_t end;
};

class Pattern {
 public:
  enum class Syntax { kLiteral, kRegex };

  // Throws TokenizerError for an expression that does not compile.
  Pattern(std::string_view expression, Syntax syntax);

  // The matches from left to right, empty ones included unless they touch the match before. Throws
  // TokenizerError when a search backtracks beyond reason.
  std::vector<Span> FindAll(std::string_view text) const;

 private:
  struct Releaser {
    void operator()(re_pattern_buffer* regex) const;
  };
  std::unique_ptr<re_pattern_buffer, Releaser> regex_;
};

// Releases the engine's global state unless a Pattern is alive. The next Pattern sets it up again.
void ReleasePatternEngine();

}  // namespace tamb::subword
