/*
 * Compares two texts first as bytes, then as JSON values, and describes the first place where they
 * part. DifferenceAt walks both values together and hands objects and arrays to functions that
 * call it back with a longer path. An empty string means equal at every level, and the first
 * non-empty one is passed up unchanged. Byte offsets are used only when the values show no
 * difference or a text is not JSON.
 */
#include "support/json_difference.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "support/agent.h"

namespace tamb::test {
namespace {

// Long enough for a title or a box, short enough that a card's whole object does not swamp the
// line.
constexpr size_t kShownBytes = 80;

// Cuts at 80 bytes, or earlier if that would split a character: with a three-byte character at
// bytes 79 to 81, the loop steps back from 80 to 79 and drops it whole.
std::string Shortened(std::string text) {
  if (text.size() <= kShownBytes) return text;
  size_t end = kShownBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // Whole UTF-8.
  return text.substr(0, end) + "...";
}

// Gives a single line, with non-ASCII text left readable and not turned into escapes.
std::string Written(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

std::string Shown(const Json::Value& value) { return Shortened(Written(value)); }

const char* KindOf(const Json::Value& value) {
  switch (value.type()) {
    case Json::nullValue:
      return "null";
    case Json::intValue:
      return "int";
    case Json::uintValue:
      return "uint";
    case Json::realValue:
      return "real";
    case Json::stringValue:
      return "string";
    case Json::booleanValue:
      return "boolean";
    case Json::arrayValue:
      return "array";
    case Json::objectValue:
      return "object";
  }
  return "unknown";
}

// Tells whether a key can stand in a path without quotes. The casts are needed because the
// character functions are undefined for most negative values, and a UTF-8 byte is negative where
// char is signed.
bool IsName(const std::string& key) {
  const auto nameChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  return !key.empty() && !std::isdigit(static_cast<unsigned char>(key[0])) &&
         std::all_of(key.begin(), key.end(), nameChar);
}

// Under the path A, the key b gives A.b, while b-c gives A["b-c"], quoted and escaped by the JSON
// writer. At the root, a plain name stands alone.
std::string MemberPath(const std::string& path, const std::string& key) {
  if (!IsName(key)) return path + "[" + Written(Json::Value(key)) + "]";
  return path.empty() ? key : path + "." + key;
}

std::string Differs(const std::string& path, const std::string& expected,
                    const std::string& actual) {
  return (path.empty() ? "the value" : path) + ": expected " + expected + ", got " + actual;
}

// Declared ahead because it and the two functions below call each other.
std::string DifferenceAt(const std::string& path, const Json::Value& expected,
                         const Json::Value& actual);

std::string ObjectDifference(const std::string& path, const Json::Value& expected,
                             const Json::Value& actual) {
  // A sorted union, so a key that either side lacks is met in its turn by name.
  std::set<std::string> keys;
  for (const std::string& key : expected.getMemberNames()) keys.insert(key);
  for (const std::string& key : actual.getMemberNames()) keys.insert(key);
  for (const std::string& key : keys) {
    const std::string at = MemberPath(path, key);
    // Asked before the lookup, because a constant object answers null for a missing key, which
    // would then look like a key that holds null.
    if (!expected.isMember(key)) return Differs(at, "no key", Shown(actual[key]));
    if (!actual.isMember(key)) return Differs(at, Shown(expected[key]), "no key");
    if (std::string found = DifferenceAt(at, expected[key], actual[key]); !found.empty())
      return found;
  }
  return "";
}

std::string ArrayDifference(const std::string& path, const Json::Value& expected,
                            const Json::Value& actual) {
  // Runs to the longer length and compares by position: [1, 2] against [1, 2, 3] stops at index 2
  // with "no element" and 3.
  for (Json::ArrayIndex i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    if (i >= expected.size()) return Differs(at, "no element", Shown(actual[i]));
    if (i >= actual.size()) return Differs(at, Shown(expected[i]), "no element");
    if (std::string found = DifferenceAt(at, expected[i], actual[i]); !found.empty()) return found;
  }
  return "";
}

std::string DifferenceAt(const std::string& path, const Json::Value& expected,
                         const Json::Value& actual) {
  // Kinds come first, so 1 and 1.0 differ as int and real, and the branches below can rely on both
  // sides having the same kind.
  if (expected.type() != actual.type()) {
    return Differs(path, Shown(expected) + " (" + KindOf(expected) + ")",
                   Shown(actual) + " (" + KindOf(actual) + ")");
  }
  if (expected.isObject()) return ObjectDifference(path, expected, actual);
  if (expected.isArray()) return ArrayDifference(path, expected, actual);
  return expected == actual ? "" : Differs(path, Shown(expected), Shown(actual));
}

// Control characters escaped, so that a line feed shows where it stands.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\n') {
      escaped += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // The casts matter where char is signed: UTF-8 bytes would otherwise be negative and land in
      // this branch. A tab becomes \x09, four characters and a terminator, which fit.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The text from shortly before `at`, in single quotes.
std::string Excerpt(const std::string& text, size_t at) {
  // Reached when this text is the beginning of the other one.
  if (at >= text.size()) return "the end of the text";
  const size_t from = at > 20 ? at - 20 : 0;
  // For an offset of 50 the excerpt starts at 30, and leading dots mark the cut.
  return (from > 0 ? "'..." : "'") + Shortened(Escaped(text.substr(from))) + "'";
}

std::string FirstTextDifference(const std::string& expected, const std::string& actual) {
  // Keeps the search inside the shorter text. If that is a prefix of the longer one, the offset is
  // its length.
  const size_t length = std::min(expected.size(), actual.size());
  const size_t at =
      std::mismatch(expected.begin(), expected.begin() + length, actual.begin()).first -
      expected.begin();
  return "offset " + std::to_string(at) + ": expected " + Excerpt(expected, at) + ", got " +
         Excerpt(actual, at);
}

}  // namespace

std::string FirstDifference(const Json::Value& expected, const Json::Value& actual) {
  return DifferenceAt("", expected, actual);
}

std::string TextDifference(const std::string& expected, const std::string& actual) {
  if (actual == expected) return "";
  // Strict JSON has an object or an array at its root, so null means "not JSON".
  const Json::Value expectedJson = ParseStrictJson(expected);
  const Json::Value actualJson = ParseStrictJson(actual);
  const bool expectedParses = !expectedJson.isNull();
  const bool actualParses = !actualJson.isNull();
  std::string note;
  if (expectedParses && actualParses) {
    // Finds nothing for {"a":1} and {"a": 1}, which differ only in spacing, so those go on to the
    // byte offset.
    if (std::string found = FirstDifference(expectedJson, actualJson); !found.empty()) return found;
    note = "(the same JSON, written otherwise) ";
  } else if (expectedParses != actualParses) {
    note = std::string("(only the ") + (expectedParses ? "expected" : "actual") + " text is JSON) ";
  }
  // The note stays empty when neither text is JSON.
  return note + FirstTextDifference(expected, actual);
}

// The actual text comes first here but second in TextDifference, so the two change places in the
// call.
testing::AssertionResult SameJsonText(const char* actualCode, const char* /*expectedCode*/,
                                      const std::string& actual, const std::string& expected) {
  const std::string difference = TextDifference(expected, actual);
  if (difference.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << actualCode << " is not the expected text. First difference: " << difference;
}

}  // namespace tamb::test
