// An agent as a host holds it: through the C interface alone.
#pragma once

#include <json/json.h>

#include <string>

#include "orko_tamb_agent.h"

namespace tamb::test {

// What one frame answered.
struct Output {
  int result = kQRetOk;
  std::string text;
  Json::Value json;  // Null unless the text is strict JSON.

  const Json::Value& operator[](const char* key) const { return json[key]; }
  bool Has(const char* key) const { return json.isMember(key); }
  std::string State() const { return json["AgentState"].asString(); }
};

inline Json::Value ParseStrictJson(const std::string& text) {
  Json::Value value;
  return Json::Reader(Json::Features::strictMode()).parse(text, value) ? value : Json::Value();
}

// Created and initialised for a scope.
class Agent {
 public:
  explicit Agent(const QTambAgentCreateArgs& args) : handle_(orkoTambAgentCreate(&args)) { Init(); }
  ~Agent() {
    orkoTambAgentUninit(handle_);
    orkoTambAgentDestory(handle_);
  }
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  void* handle() const { return handle_; }

  int Init() {
    const QTambAgentInitArgs args{};
    return orkoTambAgentInit(handle_, &args);
  }

  int SetSwitch(int key, int32_t value) { return orkoTambAgentSetParam(handle_, key, &value); }
  int SetDumpDir(std::string dir) {
    return orkoTambAgentSetParam(handle_, kQParamDumpDir, dir.data());
  }

  // Copies the agent's text, so no other thread may process on this agent meanwhile.
  Output Process(const QTambAgentInArgs& in) {
    QTambAgentOutArgs out{};
    const int result = orkoTambAgentProcess(handle_, &in, &out);
    const std::string text = out.outputJsonInfo ? out.outputJsonInfo : "";
    return {result, text, ParseStrictJson(text)};
  }

 private:
  void* const handle_;
};

}  // namespace tamb::test
