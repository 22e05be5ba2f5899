#include "playback.h"

#include "stand_in_model.h"
#include "support/agent.h"

namespace tamb::test {
namespace {

Json::Value Repeatable(const std::string& text) {
  Json::Value json = ParseStrictJson(text);
  if (json.isMember("SessionId")) json["SessionId"] = "";
  if (json.isMember("EventTracking")) json["EventTracking"]["VLMQueryData"] = "";
  return json;
}

}  // namespace

bool operator==(const Answer& a, const Answer& b) {
  return a.result == b.result && (a.text == b.text || Repeatable(a.text) == Repeatable(b.text));
}

Playback::Playback(const Script& script) {
  script.SetUp();
  const QTambAgentCreateArgs args = script.CreateArgs();
  const AllocationProbe::Watch watch;
  threads_.LetOnePass();  // An agent that fails half-way waits for the model's start-up.
  agent_ = orkoTambAgentCreate(&args);
  threads_.Run();
}

Playback::~Playback() {
  if (const AllocationProbe::Watch watch; agent_) orkoTambAgentDestory(agent_);
  stand_in_model::Reset();  // It keeps copies of what it was asked.
}

Answer Playback::Make(const HostCall& call) {
  QTambAgentOutArgs out{};
  int result = kQRetOk;
  {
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
