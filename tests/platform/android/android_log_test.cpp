// src/platform/'s Android branch writes the log through Android's log library: Debian's port of it
// here, whose logger this test replaces to see each message.
#include <android/log.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <ostream>

#include "platform/android/system_properties_double.h"
#include "platform/log.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::MatchesRegex;

// Checks that log lines reach Android's log library with the right priority, tag and text, and
// that the sink's level and its property filter them. The fixture installs Capture as the
// library's logger, which stores each line in a global list that the tests read back. Level and
// list are shared by the whole program, so SetUp empties the list and TearDown puts the level
// back.
struct Message {
  int priority;
  std::string tag;
  std::string text;
};

// GoogleTest finds this function by its argument's type and uses it to show messages when an
// expectation fails.
void PrintTo(const Message& message, std::ostream* out) {
  *out << message.priority << " " << message.tag << ": " << message.text;
}

// Global because the log library takes a plain function pointer, which cannot carry a reference to
// the fixture.
std::vector<Message> g_messages;

void Capture(const __android_logger_data* data, const char* text) {
  // The text is copied, as the pointers need not outlive the call. A null tag is replaced because
  // a std::string cannot be built from null.
  g_messages.push_back({data->priority, data->tag ? data->tag : "", text});
}

std::vector<int> Priorities() {
  std::vector<int> priorities;
  for (const Message& message : g_messages) priorities.push_back(message.priority);
  return priorities;
}

// Every message that reaches the log library reaches the test: the library's own filter, which
// keeps only INFO and above by default, lets all through.
class AndroidLog : public testing::Test {
 protected:
  void SetUp() override {
    __android_log_set_logger(Capture);
    // Must be read before the next line overwrites it, or TearDown would restore VERBOSE.
    previousMinimum_ = __android_log_get_minimum_priority();
    __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
    g_messages.clear();
  }

  void TearDown() override {
    sink().setLogLevel(previousLevel_, "");
    __android_log_set_minimum_priority(previousMinimum_);
    __android_log_set_logger(__android_log_stderr_logger);
  }

  static qel::Debugger& sink() { return qel::Default::getDebugger(); }

 private:
  // Read while the fixture is constructed, before a test body can change the level.
  int previousLevel_ = sink().level();
  int previousMinimum_ = ANDROID_LOG_DEFAULT;
};

TEST_F(AndroidLog, EachLevelReachesTheSinkWithItsPriorityAndTag) {
  sink().setLogLevel(5, "");
  LOGV("trace %d", 2);
  LOGD("debug %d", 3);
  LOGI("info %d", 4);
  LOGW("warning %d", 5);
  LOGE("error %d", 6);

  ASSERT_THAT(Priorities(), ElementsAre(ANDROID_LOG_VERBOSE, ANDROID_LOG_DEBUG, ANDROID_LOG_INFO,
                                        ANDROID_LOG_WARN, ANDROID_LOG_ERROR));
  const char* const words[] = {"trace", "debug", "info", "warning", "error"};
  // The number in each line equals its Android priority, VERBOSE being 2 and ERROR 6. So index 0
  // expects "trace 2" and index 4 "error 6".
  for (size_t i = 0; i < g_messages.size(); ++i) {
    EXPECT_EQ(g_messages[i].tag, "QEL_TAMB_AGENT") << words[i];
    EXPECT_THAT(g_messages[i].text,
                MatchesRegex(R"(\[android_log_test\.cpp:[0-9]+\] )" + std::string(words[i]) + " " +
                             std::to_string(i + 2)));
  }
}

TEST_F(AndroidLog, SinkTakesAnyTagAndCutsTheTextTo1023Bytes) {
  // Calling the logger directly skips the macros, so the text has no file and line in front. A
  // positive result means that the line was written, which needs a level of at least 1.
  EXPECT_GT(qel::Default::logger(qel::kLogError, "T", "%s", std::string(2000, 'x').c_str()), 0);
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0].priority, ANDROID_LOG_ERROR);
  EXPECT_EQ(g_messages[0].tag, "T");
  EXPECT_EQ(g_messages[0].text, std::string(1023, 'x'));
}

// Level n lets the n most severe priorities through: level 2 gives 5 and 6, warning and error.
TEST_F(AndroidLog, MessagesFilteredByTheLevelNeverReachTheLogLibrary) {
  const struct {
    int level;
    std::vector<int> priorities;
  } cases[] = {{0, {}}, {1, {6}}, {2, {5, 6}}, {3, {4, 5, 6}}, {4, {3, 4, 5, 6}}};
  for (const auto& c : cases) {
    sink().setLogLevel(c.level, "");
    g_messages.clear();
    // Each argument appends a letter when it is evaluated, so a filtered macro must not evaluate
    // its arguments at all. At level 2 only W and E are added, matching the two priorities.
    std::string evaluated;
    LOGV("%s", (evaluated += 'V').c_str());
    LOGD("%s", (evaluated += 'D').c_str());
    LOGI("%s", (evaluated += 'I').c_str());
    LOGW("%s", (evaluated += 'W').c_str());
    LOGE("%s", (evaluated += 'E').c_str());
    EXPECT_THAT(Priorities(), testing::ElementsAreArray(c.priorities)) << "level " << c.level;
    EXPECT_EQ(evaluated.size(), c.priorities.size()) << "level " << c.level;
  }

  sink().setLogLevel(0, "");
  g_messages.clear();
  // The logger checks the level itself too, and returns 0 for a line it drops.
  EXPECT_EQ(qel::Default::logger(qel::kLogError, "T", "%s", "silenced"), 0);
  EXPECT_THAT(g_messages, IsEmpty());
}

TEST_F(AndroidLog, LevelPropertyWinsOverTheLevelSet) {
  constexpr char kProperty[] = "vendor.orko.tamb_agent.log_level";
  sink().setLogLevel(5, kProperty);
  // The property is not set yet, so the level passed in holds, although the name is asked for.
  EXPECT_EQ(sink().level(), 5);
  EXPECT_THAT(TakeAskedPropertyNames(), testing::Contains(kProperty));

  // The system property counts, not the environment variable of the desk branch.
  setenv("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "5", 1);
  {
    const ScopedSystemProperty errorsOnly(kProperty, "1");
    sink().setLogLevel(5, kProperty);
    EXPECT_EQ(sink().level(), 1);
    LOGW("filtered");
    LOGE("kept");
    EXPECT_THAT(g_messages, ElementsAre(Field(&Message::text, MatchesRegex(".* kept"))));
  }
  unsetenv("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL");

  // A value that is no number leaves the level passed in. The 4 differs from the earlier 5 and 1,
  // so a level left over would show.
  const ScopedSystemProperty unreadable(kProperty, "loud");
  sink().setLogLevel(4, kProperty);
  EXPECT_EQ(sink().level(), 4);
}

}  // namespace
}  // namespace tamb::test
