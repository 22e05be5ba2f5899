/*
 * Captures what the log macros write and checks the level filter, the line's layout and cut, and
 * the override by property. A property is looked up in upper case with its dots turned to
 * underscores, so "test.log_level" finds TEST_LOG_LEVEL.
 */
#include "platform/log.h"

#include <gmock/gmock.h>

#include "platform/properties.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::ContainsRegex;

TEST(Log, LevelAdmitsMessagesFromTheTop) {
  const struct {
    int level;
    const char* letters;
  } cases[] = {{0, ""}, {1, "E"}, {3, "IWE"}, {4, "DIWE"}, {5, "VDIWE"}};
  for (const auto& c : cases) {
    LogCapture log(c.level);
    std::string evaluated;
    // The text grows inside the argument, so it also shows that a macro held back by the level
    // leaves its arguments unevaluated: at level 3, V and D add nothing.
    LOGV("%s", (evaluated += 'V').c_str());
    LOGD("%s", (evaluated += 'D').c_str());
    LOGI("%s", (evaluated += 'I').c_str());
    LOGW("%s", (evaluated += 'W').c_str());
    LOGE("%s", (evaluated += 'E').c_str());
    const std::string text = log.Take();
    EXPECT_EQ(evaluated, c.letters) << "level " << c.level;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(evaluated.size()))
        << "level " << c.level;
  }
}

TEST(Log, LineNamesTagAndFileAndIsCutTo1023Bytes) {
  LogCapture log;
  LOGW("zoom = %d", 3);
  EXPECT_THAT(log.Take(), ContainsRegex(R"(^W QEL_TAMB_AGENT: \[log_test.cpp:[0-9]+\] zoom = 3)"));

  // The cut counts the message alone: level, tag and newline come on top of the 1023.
  qel::Default::logger(qel::kLogError, "T", "%s", std::string(2000, 'x').c_str());
  EXPECT_EQ(log.Take(), "E T: " + std::string(1023, 'x') + "\n");
}

TEST(Log, PropertyOverridesTheLevel) {
  qel::Debugger sink;
  EXPECT_EQ(sink.level(), 3);
  sink.setLogLevel(4, "test.log_level");
  EXPECT_EQ(sink.level(), 4);

  const ScopedProperty silence("TEST_LOG_LEVEL", "0");
  sink.setLogLevel(4, "test.log_level");
  EXPECT_EQ(sink.level(), 0);
}

TEST(Properties, FallBackWhenUnsetOrUnreadable) {
  const ScopedProperty number("VENDOR_TEST_NUMBER", "2.5"), word("VENDOR_TEST_WORD", "on");
  // 2.5 is a number, so the int reading cuts it to 2 instead of falling back to 7; "on" is not,
  // and gives 7.
  EXPECT_EQ(qel::getIntProperty("vendor.Test.number", 7), 2);
  EXPECT_EQ(qel::getFloatProperty("vendor.Test.number", 7), 2.5f);
  EXPECT_EQ(qel::getStringProperty("vendor.test.word", "off"), "on");
  EXPECT_EQ(qel::getIntProperty("vendor.test.word", 7), 7);
  EXPECT_EQ(qel::getFloatProperty("vendor.test.unset", 7), 7);
  EXPECT_EQ(qel::getStringProperty("vendor.test.unset", "off"), "off");
}

}  // namespace
}  // namespace tamb::test
