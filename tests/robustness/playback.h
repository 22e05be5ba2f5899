// Plays a script through the C interface, the same way every time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_injection.h"
#include "script.h"

namespace tamb::test {

struct Answer {
  int result = kQRetOk;
  std::string text;  // Empty unless the call was a frame.

  bool HasCards() const { return text.find(R"("RecommendResults":[{)") != text.npos; }
};

// But for "SessionId" and the prompt, which differ from run to run by design.
bool operator==(const Answer& a, const Answer& b);

// What differs, as support/json_difference.h shows it; empty when the answers are equal. Texts that
// are not both JSON must be equal to the character.
std::string Difference(const Answer& expected, const Answer& actual);

// For EXPECT_PRED_FORMAT2: the same answers, call by call. A failure names the first call whose
// answer differs, and where.
testing::AssertionResult SameAnswers(const char* actualCode, const char* expectedCode,
                                     const std::vector<Answer>& actual,
                                     const std::vector<Answer>& expected);

// The background work that a call starts is done before the call returns here. An AllocationProbe
// sees the library's allocations, and none of the test's.
class Playback {
 public:
  explicit Playback(const Script& script);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  bool created() const { return agent_; }
  Answer Make(const HostCall& call);

 private:
  HeldThreads threads_;
  void* agent_ = nullptr;
};

// The answers to all of a script's calls.
std::vector<Answer> Play(const Script& script);

}  // namespace tamb::test
