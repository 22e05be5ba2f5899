#include "scripted_host.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "stand_ins.h"

namespace tamb::fuzz {
namespace {

// How many scripts got how far, told at exit: fuzzing that never gets cards proves little.
class Reach {
 public:
  ~Reach() {
    for (const Stage& stage : stages_) std::printf("reached %s: %ld\n", stage.name, stage.scripts);
  }

  void BeginScript() { ++script_; }

  void Note(const char* output) {
    for (Stage& stage : stages_) {
      if (stage.lastScript == script_ || !std::strstr(output, stage.sign)) continue;
      stage.lastScript = script_;
      ++stage.scripts;
    }
  }

 private:
  struct Stage {
    const char* name;
    const char* sign;
    long scripts = 0;
    long lastScript = 0;
  };

  long script_ = 0;
  Stage stages_[4] = {{"Recommended", R"("AgentState":"Recommended")"},
                      {"a follow-up answer", R"("CardCOD")"},
                      {"guidance", R"("TargetPoint")"},
                      {"guidance's success", R"("GuidingThinkingType":5)"}};  // As in the samples.
} reach;

nlink_t ThreadCount() {
  struct stat tasks {};
  stat("/proc/self/task", &tasks);
  return tasks.st_nlink;
}

// Lets the work that a call starts come to its end, so that a find can be played again.
template <typename Call>
void CallAndSettle(Call call) {
  const nlink_t threads = ThreadCount();
  call();
  while (ThreadCount() > threads) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

}  // namespace

ScriptedHost::ScriptedHost(const test::Script& script, std::optional<std::string_view> config) {
  static std::once_flag once;
  std::call_once(once, example::SetUpStandIns, ScratchFolder(), "zh");
  const std::string file = script.english ? "/TambAgentConfig_en.xml" : "/TambAgentConfig.xml";
  WriteFile(ScratchFolder() + file, config.value_or(ReadFile(SAMPLE_CONFIGS + file)));

  script.SetUp();
  const QTambAgentCreateArgs args = script.CreateArgs();
  CallAndSettle([&] { agent_ = orkoTambAgentCreate(&args); });
  Require(agent_, "Create failed");
}

ScriptedHost::~ScriptedHost() { orkoTambAgentDestory(agent_); }

void ScriptedHost::Play(test::Script& script) {
  static const bool show = std::getenv("FUZZ_SHOW");
  script.SetUp();
  reach.BeginScript();
  for (test::HostCall& call : script.calls) {
    QTambAgentOutArgs out{};
    // There is no lack of memory here, so a failure is an exception that nobody meant.
    CallAndSettle([&] { Require(std::exchange(call, {})(agent_, out) != kQRetFailed, "failed"); });
    const char* json = out.outputJsonInfo;
    if (!json) continue;
    Require(nlohmann::json::accept(json), "not JSON in UTF-8", json);
    reach.Note(json);
    if (show) std::fputs(json, stdout);
  }
}

}  // namespace tamb::fuzz
