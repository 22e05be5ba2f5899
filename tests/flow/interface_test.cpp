// The C functions themselves, and agents that could be created only in part.

#include <dlfcn.h>

#include <string>

#include "flow/flow_rig.h"

// C linkage keeps the name unmangled, so that it links with a function compiled as C. An empty
// text means that the host found nothing wrong.
extern "C" const char* RunHostInC(const QTambAgentCreateArgs* createArgs);

namespace tamb::test {
namespace {

using Interface = FlowTest;

// The line expected for a frame that failed. The sentence stands in both ErrorMsg and Thinking and
// is inserted without escaping, so it must contain no quote or backslash.
std::string ErrorFrame(const std::string& sentence) {
  return R"({"AgentState":"Unstable","ErrorMsg":")" + sentence +
         R"(","PickedIndex":-1,"RecommendResultNum":0,"Thinking":")" + sentence +
         R"(","vlmRunReady":false,"vlmcreateReady":false})"
         "\n";
}

// This program also links the library's objects. The version record shares one with every function,
// so it tells which copy is being tested.
TEST_F(Interface, IsThatOfTheShippedLibrary) {
  // dladdr names the loaded object that contains an address and returns 0 if there is none. The
  // version record lies inside the library, so its address gives the library's file.
  Dl_info owner{};
  ASSERT_NE(dladdr(orkoTambAgentGetVersion(), &owner), 0);
  EXPECT_THAT(owner.dli_fname, testing::EndsWith("/" SHIPPED_LIBRARY));
}

// The soname, the CMake package and the pkg-config file take their version from the build.
TEST_F(Interface, ReportsTheVersionThatItIsInstalledAs) {
  const QTambAgentVersion& version = *orkoTambAgentGetVersion();
  const std::string numbers = std::to_string(version.major) + "." + std::to_string(version.minor) +
                              "." + std::to_string(version.revision) + "." +
                              std::to_string(version.build);
  EXPECT_EQ(numbers, PACKAGE_VERSION);
  EXPECT_STREQ(version.versionText, "liborko_tamb_agent.so V" PACKAGE_VERSION);
}

TEST_F(Interface, ServesAHostWrittenInC) {
  // The host creates its agent itself from args, without Start(), so the configuration has to be
  // in the folder beforehand.
  dir.Write("TambAgentConfig.xml", ConfigXml(config));
  EXPECT_STREQ(RunHostInC(&args), "");
  const stand_in_model::Calls calls = stand_in_model::GetCalls();
  // One deinit and one destroy show that the host's teardown reaches the model exactly once.
  EXPECT_EQ(calls.deinits, 1);
  EXPECT_EQ(calls.destroys, 1);
}

TEST_F(Interface, RefusesNullArgumentsAndNamesTheCheck) {
  Start();
  // A valid handle lets each call below have a single null argument, so a refusal can come only
  // from that argument.
  void* const handle = agent->handle();
  int32_t value = 0;
  const QTambAgentInitArgs init{};
  QTambAgentOutArgs out{};
  LogCapture log(/*level=*/1);
  // Take() also empties the capture, so each call is matched with its own log line and not with
  // one left by an earlier call.
  const auto expectRefused = [&](int result, const std::string& check) {
    EXPECT_EQ(result, kQRetInvalidParam) << check;
    EXPECT_THAT(log.Take(), testing::EndsWith("] check cond '" + check + "' failed!\n"));
  };
  // Both functions have the same signature, so one loop can call them through a pointer.
  for (const auto call : {orkoTambAgentSetParam, orkoTambAgentGetParam}) {
    expectRefused(call(nullptr, kQParamUnused, &value), "handle && pValue");
    expectRefused(call(handle, kQParamUnused, nullptr), "handle && pValue");
  }
  expectRefused(orkoTambAgentInit(nullptr, &init), "handle && pInitArgs");
  expectRefused(orkoTambAgentInit(handle, nullptr), "handle && pInitArgs");
  const char* process = "handle && pInArgs && pOutArgs";
  expectRefused(orkoTambAgentProcess(nullptr, &frame.args(), &out), process);
  expectRefused(orkoTambAgentProcess(handle, nullptr, &out), process);
  expectRefused(orkoTambAgentProcess(handle, &frame.args(), nullptr), process);
  // A refused call leaves the output arguments as they were, here null from their initialisation.
  EXPECT_EQ(out.outputJsonInfo, nullptr);
  expectRefused(orkoTambAgentAbort(nullptr), "handle");
  expectRefused(orkoTambAgentUninit(nullptr), "handle");

  // Create has no result code to return, so null is its only sign of failure besides the log.
  EXPECT_EQ(orkoTambAgentCreate(nullptr), nullptr);
  EXPECT_THAT(log.Take(), HasSubstr("] check cond 'pCreateArgs' failed!"));
  // Destroying null is logged and otherwise does nothing. Its message differs from that of the
  // checks above.
  orkoTambAgentDestory(nullptr);
  EXPECT_THAT(log.Take(), HasSubstr("] handle is nullptr!"));
}

// Any key is taken, known or not, but not without a value.
TEST_F(Interface, SetParamTakesAnyKeyWithAValue) {
  Start();
  int32_t on = 1;
  const struct {
    int key;
    void* value;
    int result;
  } cases[] = {{999, &on, kQRetOk},
               {999, nullptr, kQRetInvalidParam},
               {kQParamRunEcho, nullptr, kQRetInvalidParam},
               {kQParamDumpDir, nullptr, kQRetInvalidParam}};
  for (const auto& c : cases)
    EXPECT_EQ(orkoTambAgentSetParam(agent->handle(), c.key, c.value), c.result)
        << c.key << (c.value ? " with a value" : " without");
}

TEST_F(Interface, WithoutAConfigurationEveryFrameFails) {
  // Three ways to have no configuration: a folder without the file, a file whose XML is never
  // closed, and no folder at all. The folders must outlive the agents, which are given pointers
  // into their paths.
  const TempDir empty, broken;
  broken.Write("TambAgentConfig.xml", "<Config><Thinking>");
  for (const char* folder :
       {empty.path().c_str(), broken.path().c_str(), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(folder ? folder : "no folder");
    args.xmlPath = folder;
    Start();
    // The second frame must fail like the first: without a configuration the error is lasting,
    // unlike that of a missing model name, which costs a single frame.
    for (int i = 0; i < 2; ++i) {
      EXPECT_PRED_FORMAT2(SameJsonText, Next().text,
                          ErrorFrame("FlowNode envDetectNode is nullptr!"))
          << "frame " << i;
      EXPECT_EQ(last.result, kQRetInvalidParam) << "frame " << i;
    }
  }
}

TEST_F(Interface, SaysOnceWhyItHasNoConfiguration) {
  const ScopedProperty unset("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "");
  const TempDir empty, broken;
  broken.Write("TambAgentConfig.xml", "<Config><Thinking>");
  const struct {
    const TempDir& folder;
    const char* line;
  } cases[] = {{empty, "] xmlNode create failed cause xml file not exists!\n"},
               {broken, "] xmlNode create failed!\n"}};
  LogCapture log;
  for (const auto& c : cases) {
    args.xmlPath = c.folder.path().c_str();
    // The agent is only created and no frame is processed, so the line must come from creation
    // itself.
    agent.emplace(args);
    const std::string text = log.Take();
    size_t count = 0;
    // Searching on from one past each match counts repetitions too, so a line logged twice fails
    // the test.
    for (size_t at = text.find(c.line); at != text.npos; at = text.find(c.line, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << c.line;
  }
}

TEST_F(Interface, WithoutTheModelsNamesOneFrameFailsAndTheCardsHaveNoTexts) {
  // Kept whole so that each round starts from complete arguments and lacks just the one member
  // under test.
  const QTambAgentCreateArgs complete = args;
  for (const auto& [member, name] :
       {std::pair{&QTambAgentCreateArgs::previewWorkSpace, "previewWorkSpace"},
        std::pair{&QTambAgentCreateArgs::caseName, "caseName"}}) {
    SCOPED_TRACE(name);
    args = complete;
    args.*member = nullptr;
    // No pick and turn 0, also after the first round, which ends with a card picked in turn 1.
    frame.Pick(-1)->current_interaction_turn = 0;
    Start();
    EXPECT_PRED_FORMAT2(SameJsonText, Next().text,
                        ErrorFrame(std::string("ThinkingNode create failed cause pCreateArgs->") +
                                   name + " is nullptr!"));
    EXPECT_EQ(last.result, kQRetInvalidParam);
    // The failed frame does not count: the eight frames after it give the whole plain cycle from
    // its beginning.
    EXPECT_EQ(Still(8), kPlainCycle);
    EXPECT_EQ(last.result, kQRetOk);

    frame.Pick(0)->current_interaction_turn = 1;
    // The card is still offered, but its title is empty, and the follow-up turn brings no
    // Thinking.
    EXPECT_EQ(OfCards(Next(), "Title"), Texts{""});
    EXPECT_THAT(last.text, HasNoneOf("Thinking", "SceneDescribe", "Greeting"));
    EXPECT_EQ(Request(&QTambAgentInArgs::resetAgent).State(), "Unstable");
  }
}

TEST_F(Interface, AgentsKeepTheirOwnLanguageAndState) {
  // Two files with different texts lie in one folder. The agent made with the fixture's own
  // language reads this one, and the one made with "fr" reads the _en file.
  dir.Write("TambAgentConfig.xml", ConfigXml(config));
  config.thinking = "<Unstable describe='Keep steady'/>";
  dir.Write("TambAgentConfig_en.xml", ConfigXml(config));
  agent.emplace(args);
  args.systemLanguage = "fr";
  Agent other(args);

  EXPECT_EQ(Next()["SceneDescribe"], "Hold still");
  RunTo();
  // The second agent is on its first frame while the first has already reached its cards. If they
  // shared state or language, one of the two expectations here would fail.
  EXPECT_EQ(other.Process(frame)["SceneDescribe"], "Keep steady");
  EXPECT_EQ(Next().State(), "Recommended");
}

}  // namespace
}  // namespace tamb::test
