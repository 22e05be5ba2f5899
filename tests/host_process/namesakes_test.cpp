// The shipped library in a host's process that defines names of the library's own exports.
//
// This program links the shipped library, never the library's objects, and exports definitions of
// the tokenizer binding's names, as another tokenizer library in a camera's process may, and of
// orkoTambAgentSetLogLevel. Each of them ends the program: the agent must keep calling its own.
// It also carries the logging front, as another library of the process may: that one the agent is
// to share, sink and logger.

#include <gmock/gmock.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"
#include "platform/debugger.h"
#include "scripted_preview.h"
#include "stand_ins.h"
#include "tokenizer_binding/tokenizers_c.h"

namespace {

[[noreturn]] void Trap(const char* name) {
  std::fprintf(stderr, "The agent called the host's %s in place of its own.\n", name);
  std::abort();
}

}  // namespace

extern "C" {

TokenizerHandle tokenizers_new_from_str(const char*, size_t) { Trap(__func__); }
void tokenizers_encode(TokenizerHandle, const char*, size_t, bool) { Trap(__func__); }
void tokenizers_get_encode_ids(TokenizerHandle, const uint32_t**, size_t*) { Trap(__func__); }
void tokenizers_decode(TokenizerHandle, const uint32_t*, size_t, bool) { Trap(__func__); }
void tokenizers_get_decode_str(TokenizerHandle, const char**, size_t*) { Trap(__func__); }
void tokenizers_free(TokenizerHandle) { Trap(__func__); }
void tokenizer_cleanup(void) { Trap(__func__); }
int orkoTambAgentSetLogLevel(void*, int) { Trap(__func__); }

}  // extern "C"

namespace {

std::atomic<int> hostLoggerCalls{0};

}  // namespace

// The process's logging front, first in the process: its sink, and a logger that counts the lines
// it is given and writes none.
namespace qel::Default {

Debugger& getDebugger() {
  static Debugger sink;
  return sink;
}

int32_t logger(int32_t /*level*/, const char* /*tag*/, const char* /*format*/, ...) {
  ++hostLoggerCalls;
  return 0;
}

}  // namespace qel::Default

namespace {

namespace fs = std::filesystem;
using Agent = std::unique_ptr<void, decltype(&orkoTambAgentDestory)>;

// A copy of the sample configurations with the stand-ins' work space, removed with its contents.
class Workspace {
 public:
  Workspace() {
    std::string name = (fs::temp_directory_path() / "tamb_host_XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    path_ = name;
    fs::copy(SAMPLE_CONFIG_DIR, path_, fs::copy_options::recursive);
    example::SetUpStandIns(path_, "en");
  }
  ~Workspace() { fs::remove_all(path_); }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

Json::Value Process(const Agent& agent, const QTambAgentInArgs& frame) {
  QTambAgentOutArgs out{};
  orkoTambAgentProcess(agent.get(), &frame, &out);
  Json::Value answer;
  Json::Reader().parse(out.outputJsonInfo ? out.outputJsonInfo : "", answer);
  return answer;
}

// The ids of the labels that the embedding matched to the model's answer, sorted, from the first
// frame that tells them; none when no frame does within 20 s of preview.
std::vector<int> FirstEmbeddingHits(const Agent& agent) {
  example::ScriptedPreview preview;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (preview.Seconds() < 20 && std::chrono::steady_clock::now() < deadline) {
    const Json::Value answer = Process(agent, preview.Frame());
    const Json::Value& hits = answer["EventTracking"]["EmbeddingHitIds"];
    if (!hits.isNull()) {
      std::vector<int> ids;
      for (const Json::Value& id : hits) ids.push_back(id.asInt());
      std::sort(ids.begin(), ids.end());
      return ids;
    }
    if (answer["SODDetect"].asBool()) preview.DetectSalientObjects();
    if (answer["GetEchoInfo"].asBool()) preview.SendPreferences(example::PreferenceHistory());
    // As in the example, the clock stands while the agent waits for its background work.
    preview.MoveOn(answer["AgentState"] == "Recognizing" && answer["vlmcreateReady"].asBool());
  }
  return {};
}

TEST(HostProcess, WithNamesakesOfItsExportsStillGetsTheEmbeddingsHitsAndSharesTheLogSink) {
  // The level that Create sets gives way to this property; every line reaches the host's logger.
  setenv("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "5", /*overwrite=*/1);
  const Workspace workspace;
  QTambAgentCreateArgs createArgs{workspace.path().c_str(), "host", workspace.path().c_str(), true,
                                  "en"};
  const Agent agent(orkoTambAgentCreate(&createArgs), orkoTambAgentDestory);
  ASSERT_TRUE(agent);
  EXPECT_EQ(qel::Default::getDebugger().level(), 5) << "Create set a sink other than the process's";
  EXPECT_GT(hostLoggerCalls, 0) << "the agent logged through a front other than the process's";
  const QTambAgentInitArgs initArgs{};
  ASSERT_EQ(orkoTambAgentInit(agent.get(), &initArgs), kQRetOk);
  ASSERT_TRUE(example::WaitForStandInModel());

  // The stand-in's answer names, line by line, the labels "a person", "a park", "soft side light",
  // "warm colours", "curves" and "relaxed" of the sample configuration's embedding ids.
  EXPECT_THAT(FirstEmbeddingHits(agent), testing::ElementsAre(101, 201, 302, 401, 501, 601));
  EXPECT_EQ(orkoTambAgentUninit(agent.get()), kQRetOk);
}

}  // namespace
