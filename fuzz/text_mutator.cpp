// Every fuzzer's input is text. Changing random bytes mostly just breaks its syntax, so these
// mutations change whole numbers, values and lines as well.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// clang-format off
constexpr const char* kEdgeNumbers[] = {
    "0", "1", "2", "3", "4", "7", "10", "11", "64", "65", "90", "180", "270", "401", "1000", "65536",
    "-1", "-2", "-90", "0.001", "0.1", "0.3", "0.5", "0.9", "1.5", "-0.5", "1e-40", "1e10", "3e38",
    "-3e38", "1e999", "nan", "inf", "-inf", "1073741824", "2147483647", "-2147483648", "4294967295",
    "9223372036854775807", "-9223372036854775808"};
// clang-format on

struct Span {
  size_t at = 0;
  size_t length = 0;
};

class Mutator {
 public:
  Mutator(std::string& text, unsigned seed) : text_(text), random_(seed) {}

  size_t Below(size_t limit) { return random_() % limit; }

  void Mutate() {
    switch (Below(9)) {
      case 0:
        return Replace(AnyLine(), "");
      case 1:
        return Replace({AnyLine().at, 0}, Text(AnyLine()));
      case 2:
        return Replace(AnyQuoted(), Below(3) == 0 ? "" : Text(AnyQuoted()));
      case 3:
        return Replace(AnyNumber(), Text(AnyNumber()));
      case 4:
        return Replace(AnyNumber(), std::to_string(Below(Below(2) == 0 ? 16 : 1500)));
      default:
        return Replace(AnyNumber(), kEdgeNumbers[Below(std::size(kEdgeNumbers))]);
    }
  }

 private:
  size_t Anywhere() { return Below(text_.size() + 1); }
  size_t Clamp(size_t at) const { return std::min(at, text_.size()); }
  Span Between(size_t begin, size_t end) const { return {Clamp(begin), Clamp(end) - Clamp(begin)}; }
  std::string Text(Span span) const { return text_.substr(span.at, span.length); }
  void Replace(Span span, const std::string& with) { text_.replace(span.at, span.length, with); }

  // Empty where the line is only the start or the end of an XML element.
  Span AnyLine() {
    const size_t begin = text_.rfind('\n', Anywhere()) + 1;
    const Span line = Between(begin, Clamp(text_.find('\n', begin)) + 1);
    const std::string text = Text(line);
    const bool halfAnElement = text[0] == '<' && (text[1] == '/' || text.find('/') == text.npos);
    return halfAnElement ? Span{line.at, 0} : line;
  }

  // The inside of the next quotes that open an XML attribute or a JSON value.
  Span AnyQuoted() {
    const size_t from = Anywhere();
    const size_t begin = Clamp(std::min(text_.find("=\"", from), text_.find(":\"", from))) + 2;
    return Between(begin, text_.find('"', begin));
  }

  // A digit at the end of a name does not.
  bool BeginsNumber(size_t at) const {
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text_[index]); };
    return std::isdigit(byte(at)) && (at == 0 || !std::isalnum(byte(at - 1)));
  }

  Span AnyNumber() {
    constexpr char kNumeric[] = "0123456789.-";
    size_t digit = Anywhere();
    while (digit < text_.size() && !BeginsNumber(digit)) ++digit;
    return Between(text_.find_last_not_of(kNumeric, digit) + 1,
                   text_.find_first_not_of(kNumeric, digit + 1));
  }

  std::string& text_;
  std::minstd_rand random_;
};

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  std::string text(data, data + size);
  Mutator mutator(text, seed);
  if (mutator.Below(4) == 0) return LLVMFuzzerMutate(data, size, maxSize);

  // A run is slow, so a long input is worth many changes at once.
  for (size_t count = 1 + mutator.Below(2 + size / 1000); count > 0; --count) mutator.Mutate();
  return text.copy(reinterpret_cast<char*>(data), maxSize);
}
