// What the fuzzers have found, cut down to the lines that matter.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "playback.h"
#include "sample_folder.h"
#include "support/agent.h"

namespace tamb::test {
namespace {

TEST(FuzzingFinds, AnInfinitePlaceIsReportedAsNull) {
  const SampleFolder folder;
  // The extra line goes in front of the script, so the place is set before the script's own lines
  // are read.
  const std::vector<Answer> answers =
      Play(folder.Load("system 0 inf 120\n" + ScriptText("still_life")));
  // Takes the first answer that carries the place, as not every call need report it.
  const auto tracked = std::find_if(answers.begin(), answers.end(), [](const Answer& answer) {
    return answer.text.find("SystemRawInput") != answer.text.npos;
  });
  ASSERT_NE(tracked, answers.end());
  const Json::Value place = ParseStrictJson(tracked->text)["EventTracking"]["SystemRawInput"];
  // JSON has no number for infinity. The finite longitude beside it must come through unchanged.
  EXPECT_TRUE(place["latitude"].isNull());
  EXPECT_EQ(place["longitude"], 120.0);
}

}  // namespace
}  // namespace tamb::test
