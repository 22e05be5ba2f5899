/*
 * Checks how attribute text is turned into numbers, booleans, relations, ranges and lists, and
 * what happens to the field when the text is absent, empty or malformed. Most tests put one text
 * into a single-attribute element, read it over a known starting value and look at what remains.
 * The starting values are chosen to differ from the expected results, so an untouched field can be
 * told from a converted one. The last tests check the log messages as well.
 */
#include "xml/config_element.h"

#include <tinyxml2.h>

#include <cmath>
#include <limits>
#include <locale>

#include "matchers.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// An element whose attribute "a" holds the text, or is absent for null.
class Element {
 public:
  explicit Element(const char* text) : view_(Make(text)) {}
  const ConfigElement* operator->() const { return &view_; }

 private:
  tinyxml2::XMLElement* Make(const char* text) {
    // The node is never linked into the tree, but the document still owns it and frees it. Its
    // child has no attributes, which the logging test relies on.
    tinyxml2::XMLElement* element = document_.NewElement("Node");
    element->InsertNewChildElement("Child");
    if (text) element->SetAttribute("a", text);
    return element;
  }

  // Must stay declared before the view: members are initialised in this order, and building the
  // view already creates nodes in the document.
  tinyxml2::XMLDocument document_;
  ConfigElement view_;
};

// Returns the field after reading the text over it, so getting the starting value back means that
// nothing was read.
template <typename T>
T ReadOver(T field, const char* text) {
  Element(text)->Read("a", field);
  return field;
}

const char* Shown(const char* text) { return text ? text : "(absent)"; }

TEST(ConfigElement, UnreadableSingleValueKeepsTheDefault) {
  const struct {
    const char* text;
    int32_t integer;
    float real;
  } cases[] = {{nullptr, 7, 7},  {"", 7, 7},      {"abc", 7, 7},   {" -12px", -12, -12},
               {"2.5", 2, 2.5f}, {"010", 10, 10}, {"0x10", 0, 16}, {"4294967296", 7, 4294967296.f}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReadOver<int32_t>(7, c.text), c.integer) << Shown(c.text);
    EXPECT_EQ(ReadOver<float>(7, c.text), c.real) << Shown(c.text);
  }
  EXPECT_EQ(ReadOver<std::string>("x", nullptr), "x");
  // For text an empty attribute is a value and replaces the default; for numbers it is not.
  EXPECT_EQ(ReadOver<std::string>("x", ""), "");
  EXPECT_EQ(ReadOver<std::string>("x", " a b "), " a b ");
}

// A float is what "%f" of scanf reads: the longest start that is or could still grow into a number,
// and no number at all when that start is not one.
TEST(ConfigElement, FloatIsWhatScanfReads) {
  const float inf = std::numeric_limits<float>::infinity();
  // "1.5ex" fails because "1.5e" could still become a number, and the x then breaks it off. In
  // "1.5abc" the a cannot continue the number, so 1.5 stands.
  const struct {
    const char* text;
    float expected;
  } cases[] = {{"0x", 7},           {"-0x", 7},         {"+0X", 7},      {"0xg", 7},
               {"0x.", 7},          {"0x1p", 7},        {"0x1p+", 7},    {"1e", 7},
               {"2.5e-", 7},        {"1.5ex", 7},       {".", 7},        {"-.e1", 7},
               {"infin", 7},        {"nan(", 7},        {"nan(a-b)", 7}, {"0x1p3", 8},
               {"  1.5abc", 1.5},   {"\t-0x10", -16},   {"0x.8", 0.5},   {"0x1.", 1},
               {"1.e2", 100},       {".5.5", 0.5},      {"1e5x", 1e5},   {"inf", inf},
               {"-INFINITY", -inf}, {"infinityx", inf}, {"00x1", 0}};
  for (const auto& c : cases) EXPECT_EQ(ReadOver<float>(7, c.text), c.expected) << c.text;
  // NaN compares unequal even to itself, so it cannot share the table above.
  for (const char* text : {"nan", "-NaN", "nan(12_ab)"})
    EXPECT_TRUE(std::isnan(ReadOver<float>(7, text))) << text;
}

TEST(ConfigElement, BooleanIsAnIntegerOrExactlyTrueOrFalse) {
  for (const char* text : {"true", "1", "-2"}) EXPECT_TRUE(ReadOver(false, text)) << text;
  for (const char* text : {"false", "0"}) EXPECT_FALSE(ReadOver(true, text)) << text;
  // Reading over both starting values shows that the field is kept, not set to a fixed result.
  for (const char* text : {"True", "FALSE", "yes", ""}) {
    EXPECT_TRUE(ReadOver(true, text)) << text;
    EXPECT_FALSE(ReadOver(false, text)) << text;
  }
}

TEST(ConfigElement, ValueAndCodeFallBackSeparately) {
  // Spaces are removed before parsing, so "1 2" becomes 12. Each half that cannot be read takes
  // its own fallback: "x@2" keeps the code 2 but takes the value 9. A third part is ignored.
  const struct {
    const char* text;
    int32_t value, code;
  } cases[] = {{" 3 @ 2 ", 3, 2}, {"1 2", 12, 4},  {"x@2", 9, 2}, {"3@", 3, 4}, {"@", 9, 4},
               {"3@2@1", 3, 2},   {nullptr, 9, 4}, {"", -1, 0},   {"  ", -1, 0}};
  for (const auto& c : cases) {
    // Starts different from the fallback {9, 4}: an absent attribute applies the fallback, whereas
    // an empty or blank one leaves the field alone.
    _QRelationValue_<int32_t> field{-1, 0};
    Element(c.text)->Read("a", field, {9, 4});
    EXPECT_THAT(field, IsRelation(c.value, c.code)) << Shown(c.text);
  }
  // Without a fallback argument the field's own code stays in force.
  EXPECT_THAT(ReadOver(_QRelationValue_<float>{1, 3}, "0.25"), IsRelation(0.25f, 3));
}

TEST(ConfigElement, ListWithoutACodeMeansInList) {
  const struct {
    const char* text;
    Ints numbers;
    int32_t numberCode;
    Texts names;
    int32_t nameCode;
  } cases[] = {{"1, 2@6", {1, 2}, 6, {"1", "2"}, 6},
               {"1,2", {1, 2}, 5, {"1", "2"}, 5},
               {"1@x", {1}, 5, {"1"}, 0},
               {"1@", {1}, 5, {"1"}, 0},
               {"@6", {}, 6, {}, 6},
               {"", {}, 0, {}, 0},
               {nullptr, {}, 0, {}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.text));
    EXPECT_THAT(ReadOver(_QRelationValue_<Ints>{}, c.text), IsRelation(c.numbers, c.numberCode));
    EXPECT_THAT(ReadOver(_QRelationValue_<Texts>{}, c.text), IsRelation(c.names, c.nameCode));
  }
}

TEST(ConfigElement, RangeHasBothEndsUnlessItsAttributeIsEmpty) {
  const struct {
    const char* text;
    Floats expected;
  } cases[] = {{"2 : 3", {2, 3}}, {"0.5", {0.5f, 200}}, {":3", {1, 3}},
               {"x:y", {1, 200}}, {nullptr, {1, 200}},  {"", {}}};
  for (const auto& c : cases) {
    Floats range{1, 200};
    Element(c.text)->ReadRange("a", range);
    EXPECT_EQ(range, c.expected) << Shown(c.text);
  }
}

TEST(ConfigElement, NumberListEndsAtAForeignCharacter) {
  const struct {
    const char* text;
    Ints expected;
    bool error;
  } cases[] = {{"1, 2,3", {1, 2, 3}, false},
               {",1,,2,", {1, 2}, false},
               {"1 2", {1, 2}, false},
               {"", {}, false},
               {"1;2", {1}, true},
               {"1.5,2", {1}, true},
               {"a,1", {}, true}};
  LogCapture log;
  for (const auto& c : cases) {
    Ints list;
    Element(c.text)->ReadList("a", list);
    EXPECT_EQ(list, c.expected) << c.text;
    const bool logged =
        log.Take().find("_StringToNumberVector failed casue not ,.") != std::string::npos;
    EXPECT_EQ(logged, c.error) << c.text;
  }
}

TEST(ConfigElement, NumbersIgnoreTheHostsLocale) {
  struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so it needs no delete.
  const std::locale previous = std::locale::global(std::locale(std::locale(), new DecimalComma));
  Floats list;
  // With a decimal comma in force, a reader that followed the global locale could take "1,5" for
  // one and a half.
  Element("1,5,2.5")->ReadList("a", list);
  // Restored before the expectation, so later tests and output do not inherit the comma.
  std::locale::global(previous);
  EXPECT_EQ(list, (Floats{1, 5, 2.5f}));
}

TEST(ConfigElement, TextListStopsSplittingAtAnEmptyPiece) {
  const struct {
    const char* text;
    Texts expected;
  } cases[] = {{"a, b", {"a", " b"}}, {"a,", {"a", ""}}, {"a,,b,c", {"a", ",b,c"}},
               {",a", {",a"}},        {"", {}},          {nullptr, {}}};
  for (const auto& c : cases) {
    Texts list;
    Element(c.text)->ReadList("a", list);
    EXPECT_EQ(list, c.expected) << Shown(c.text);
  }
}

TEST(ConfigElement, ReadsOfAChildLogWhatIsMissing) {
  const Element node(nullptr);
  LogCapture log;
  int32_t number = 1;
  node->ReadChild("Child", "value", number);
  // The child exists but lacks the attribute, so both the node and the attribute are named in the
  // log.
  EXPECT_THAT(log.Take(), testing::AllOf(HasSubstr("_ParseNodeAttrTemplate Child."),
                                         HasSubstr("_ParseAttrTemplate value.")));
  node->ReadChild("Other", "value", number, 5);
  // The child itself is missing, so the fallback replaces the 1.
  EXPECT_EQ(number, 5);
  // This holds only if taking the log also empties it, since the earlier read had written that
  // very message.
  EXPECT_THAT(log.Take(), Not(HasSubstr("_ParseAttrTemplate")));

  _QRelationValue_<float> threshold;
  node->ReadChild("Other", "value", threshold, {2, kLess});
  EXPECT_THAT(threshold, IsRelation(2.f, kLess));
  EXPECT_THAT(log.Take(), HasSubstr("No suck node of Other!"));

  Texts texts;
  node->ReadChildList("Other", "value", texts);
  EXPECT_THAT(log.Take(), HasSubstr("No key of Other"));
}

TEST(ConfigElement, LogsAListWithItsSize) {
  LogCapture log;
  LogList("zooms", Floats{0.6f, 2});
  EXPECT_THAT(log.Take(), HasSubstr("zooms: 0.6, 2, size = 2"));
  LogList("names", Texts{});
  EXPECT_THAT(log.Take(), HasSubstr("names has no element!"));
}

}  // namespace
}  // namespace tamb::test
