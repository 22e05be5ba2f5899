/*
 * Creates an agent from a script, makes the script's calls on it and compares the answers of two
 * runs. Playback opens a Watch around each call into the library and runs the held threads before
 * closing it, so their allocations fall inside too. Comparison goes from the result code to the
 * text and then to the parsed JSON, with the parts that vary between runs blanked.
 */
#include "playback.h"

#include <algorithm>

#include "stand_in_model.h"
#include "support/agent.h"
#include "support/json_difference.h"

namespace tamb::test {
namespace {

Json::Value Repeatable(const std::string& text) {
  Json::Value json = ParseStrictJson(text);
  // Blanks a member only where it exists, so an answer that lacks it still differs from one that
  // has it. Session ids "a" and "b" both become "" and compare equal.
  if (json.isMember("SessionId")) json["SessionId"] = "";
  if (json.isMember("EventTracking")) json["EventTracking"]["VLMQueryData"] = "";
  return json;
}

}  // namespace

bool operator==(const Answer& a, const Answer& b) { return Difference(a, b).empty(); }

std::string Difference(const Answer& expected, const Answer& actual) {
  if (expected.result != actual.result) {
    return "result: expected " + std::to_string(expected.result) + ", got " +
           std::to_string(actual.result);
  }
  if (expected.text == actual.text) return "";
  const Json::Value expectedJson = Repeatable(expected.text);
  const Json::Value actualJson = Repeatable(actual.text);
  // If either text gives no JSON value, the raw texts are compared.
  if (expectedJson.isNull() || actualJson.isNull())
    return TextDifference(expected.text, actual.text);
  return FirstDifference(expectedJson, actualJson);
}

testing::AssertionResult SameAnswers(const char* actualCode, const char* expectedCode,
                                     const std::vector<Answer>& actual,
                                     const std::vector<Answer>& expected) {
  // Compares the calls that both runs have, so a differing answer is reported before a differing
  // number of answers.
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (const std::string difference = Difference(expected[i], actual[i]); !difference.empty()) {
      return testing::AssertionFailure() << actualCode << " differs from " << expectedCode
                                         << " first at call " << i << ": " << difference;
    }
  }
  if (actual.size() == expected.size()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actualCode << " has " << actual.size() << " answers, "
                                     << expectedCode << " " << expected.size();
}

Playback::Playback(const Script& script) {
  script.SetUp();
  const QTambAgentCreateArgs args = script.CreateArgs();
  // Opened after the script's set-up, whose allocations are the test's own.
  const AllocationProbe::Watch watch;
  threads_.LetOnePass();  // An agent that fails half-way waits for the model's start-up.
  agent_ = orkoTambAgentCreate(&args);
  threads_.Run();
}

Playback::~Playback() {
  // The Watch lives as long as the if statement, so the reset below is not counted.
  if (const AllocationProbe::Watch watch; agent_) orkoTambAgentDestory(agent_);
  stand_in_model::Reset();  // It keeps copies of what it was asked.
}

Answer Playback::Make(const HostCall& call) {
  QTambAgentOutArgs out{};
  int result = kQRetOk;
  {
    // The block closes the Watch before the answer's text is copied, which would otherwise count
    // as an allocation of the library.
    const AllocationProbe::Watch watch;
    result = call(agent_, out);
    threads_.Run();
  }
  return {result, out.outputJsonInfo ? out.outputJsonInfo : ""};
}

std::vector<Answer> Play(const Script& script) {
  Playback playback(script);
  std::vector<Answer> answers;
  for (const HostCall& call : script.calls) answers.push_back(playback.Make(call));
  return answers;
}

}  // namespace tamb::test
