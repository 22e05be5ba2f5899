// The thinking node with the stand-in model, which it loads by name like the real one.
#include <gmock/gmock.h>

#include <cstring>
#include <thread>

#include "stand_in_model.h"
#include "support/sandbox.h"
#include "support/thinking_frame.h"
#include "thinking/thinking_node.h"

namespace tamb::test {
namespace {

namespace model = stand_in_model;
using model::Outcome;
using State = VLMProcessState;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kSceneAnswer[] = "你好\n小猫\n沙发\n侧光\n暖色\n曲线\n安静\n午后的猫";
constexpr int64_t kTimeOut = 1'000'000;

model::Reply Held(std::string text, size_t at = 0) {
  return {std::move(text), Outcome::kSucceed, at};
}

class Turns : public testing::Test, protected ThinkingFrame {
 protected:
  Turns() {
    model::Reset();
    config.splitTag = config.lineBreak = "\n";
    config.splitCount = 7;
    config.runAsyncTimeoutTh = 1;
    config.sceneDescribe = {"fallback scene"};
    config.secondTurnPrompt = "about <card>";
    config.dynamicPromptParam.useDynamicType = 2;
    config.dynamicPromptParam.promptTemplate2 = "describe";
    config.dynamicPromptParam.ability2Prompt.pairs = {{"a", "A"}, {"b", "B"}};
    create.greetingFallbacks = {"fallback greeting"};
    AddCard("a");
    AddCard("b");
    AddCard("tool_18");
    vlmRunSync = false;
  }
  ~Turns() override { model::Reset(); }  // A query that is still held would block the node's end.

  void Create() { node.emplace(create, true); }

  // Each plays one frame, so many microseconds after the last, on a clock that never steps back.
  State FirstTurn(int64_t later = 1) {
    hostTimeStamp = processTimeStamp += later;
    current_interaction_turn = 0;
    streamGreeting = true;
    node->VLMProcess(*this);
    return node->GetProcessState();
  }
  State FollowUp(int32_t card, int64_t later = 1) {
    hostTimeStamp = processTimeStamp += later;
    current_interaction_turn = 1;
    streamGreeting = false;
    bFollowUpVlmFired = card != std::exchange(pickedIndex, card);
    node->VLMFollowUpTurnsProcess(*this);
    return node->GetProcessState();
  }

  void Paint(uint8_t value) {
    std::memset(host->image.data[0], value, 8);
    std::memset(host->image.data[1], value, 4);
  }

  // Lets the held query, the nth, run to its end.
  static void Finish(int nth) {
    model::Release();
    ASSERT_TRUE(model::WaitUntilAnswered(nth));
  }

  const std::vector<std::string>& Answers() const { return node->GetVLMAnswerList(); }

  _QVLMCreateInitParam_ create;
  std::optional<ThinkingNode> node;
};

TEST_F(Turns, BackgroundQueryGreetsEarlyAndWorksOnCopies) {
  create.previewWorkSpace = "/models";
  create.vlmCreateSync = false;
  Create();
  ASSERT_TRUE(model::WaitUntilCreated());
  model::QueueReply({kSceneAnswer, Outcome::kSucceed, 8, 2, true});
  devRotation = 90;
  uiZoomRatio = 2;
  Paint(7);
  EXPECT_EQ(FirstTurn(), State::kRunning);
  Paint(9);
  devRotation = 0;

  ASSERT_TRUE(model::WaitUntilHeld());
  EXPECT_EQ(node->GetGreeting(), "你好");
  EXPECT_FALSE(node->IsVLMReady());
  EXPECT_EQ(FirstTurn(), State::kRunning);
  Finish(1);
  EXPECT_TRUE(node->IsVLMReady());
  EXPECT_EQ(FirstTurn(), State::kDone);
  EXPECT_THAT(Answers(),
              ElementsAre("你好", "小猫", "沙发", "侧光", "暖色", "曲线", "安静", "午后的猫"));
  EXPECT_EQ(node->GetVLMOut(), kSceneAnswer);
  EXPECT_FALSE(node->IsVLMFallback());

  node.reset();
  const model::Calls calls = model::GetCalls();
  EXPECT_EQ(calls.workSpace, "/models");
  const model::Query& query = calls.lastQuery;
  EXPECT_EQ(std::tie(query.prompt, query.rotation, query.uiZoomRatio, query.width, query.height),
            std::tuple("describe", 90, 2.0f, 4, 2));
  EXPECT_EQ(query.picture, std::vector<uint8_t>(12, 7));
  EXPECT_EQ(std::tie(calls.queries, calls.deinits, calls.destroys), std::tuple(1, 1, 1));
}

TEST_F(Turns, SynchronousTurnEndsInItsFirstCallAndDescribesTheScene) {
  vlmRunSync = true;
  config.vlmPrompt = "fixed";
  config.sceneDescribeTag.nameDefault = "default scene";
  const struct {
    int type, language;
    const char *answer, *prompt;
    size_t parts;
    bool fallback;
    const char* scene;
  } cases[] = {{2, 0, kSceneAnswer, "describe", 8, false, "你好"},
               {2, 1, kSceneAnswer, "describe", 8, false, "fallback scene"},
               {2, 0, "too\nshort", "describe", 1, true, "fallback scene"},
               {2, 0, "\n\n\n\n\n\n\n", "describe", 8, false, "default scene"},
               {5, 0, kSceneAnswer, "fixed", 0, false, "default scene"}};  // The last cycle's.
  Create();
  agentState = AgentState::kRecommending;
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    config.dynamicPromptParam.useDynamicType = c.type;
    config.languageType = c.language;
    model::QueueReply({c.answer});
    node->Reset();
    EXPECT_EQ(FirstTurn(), State::kDone);
    node->Process(*this);
    EXPECT_EQ(model::GetCalls().lastQuery.prompt, c.prompt);
    EXPECT_EQ(Answers().size(), c.parts);
    EXPECT_EQ(node->IsVLMFallback(), c.fallback);
    EXPECT_EQ(node->GetSceneDescribe(), c.scene);
  }
}

TEST_F(Turns, AnswersCanBeReadAndEditedButNotResized) {
  vlmRunSync = true;
  Create();
  FirstTurn();
  node->UpdateVLMAnswerList({"two", "parts"});
  EXPECT_EQ(node->GetVLMAnswer(0), "fallback scene");
  node->UpdateVLMAnswerList({"edited"});
  FirstTurn();
  EXPECT_EQ(node->GetVLMAnswer(-1) + node->GetVLMAnswer(0) + node->GetVLMAnswer(1), "edited");
}

TEST_F(Turns, AFailedQueryIsFinal) {
  for (const Outcome outcome : {Outcome::kFail, Outcome::kThrow}) {
    SCOPED_TRACE(outcome == Outcome::kFail ? "fails" : "throws");
    model::Reset();
    Create();
    model::QueueReply({"half an ans", outcome});
    FirstTurn();
    ASSERT_TRUE(model::WaitUntilAnswered(1));
    EXPECT_EQ(FirstTurn(), State::kFailed);
    EXPECT_THAT(Answers(), IsEmpty());
    EXPECT_EQ(node->GetGreeting(), "fallback greeting");

    node->Reset();
    FirstTurn();
    EXPECT_EQ(FirstTurn(), State::kFailed);
    EXPECT_EQ(model::GetCalls().queries, 1);
  }
}

TEST_F(Turns, AFailedStartUpLeavesNoHandleBehind) {
  vlmRunSync = true;
  const struct {
    model::StartUp startUp;
    int destroys;
    size_t parts;
  } cases[] = {{{Outcome::kFail}, 0, 1},
               {{Outcome::kSucceed, Outcome::kFail}, 1, 1},
               {{Outcome::kThrow}, 0, 0},  // The node lets go of the model, so nothing falls back.
               {{Outcome::kSucceed, Outcome::kThrow}, 1, 0}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    model::Reset();
    model::SetStartUp(c.startUp);
    Create();
    EXPECT_TRUE(node->IsVLMReady());
    EXPECT_EQ(FirstTurn(), State::kDone);
    EXPECT_EQ(Answers().size(), c.parts);
    node.reset();
    const model::Calls calls = model::GetCalls();
    EXPECT_EQ(std::tie(calls.queries, calls.deinits, calls.destroys), std::tuple(0, 0, c.destroys));
  }
}

TEST_F(Turns, ATurnBeforeTheModelHasAHandleFallsBackAtOnce) {
  create.vlmCreateSync = false;
  model::SetStartUp({Outcome::kSucceed, Outcome::kSucceed, true});
  Create();
  ASSERT_TRUE(model::WaitUntilHeld());
  EXPECT_TRUE(node->IsVLMReady());
  FirstTurn();
  EXPECT_EQ(FirstTurn(), State::kDone);
  EXPECT_THAT(Answers(), ElementsAre("fallback scene"));

  model::Release();
  ASSERT_TRUE(model::WaitUntilCreated());
  FirstTurn();  // The query is not kept for later.
  node.reset();
  EXPECT_EQ(model::GetCalls().queries, 0);
}

TEST_F(Turns, AQueryRunsOnlyAfterTheModelIsInitialised) {
  create.vlmCreateSync = false;
  for (const Outcome init : {Outcome::kSucceed, Outcome::kFail}) {
    SCOPED_TRACE(init == Outcome::kSucceed ? "initialised" : "not initialised");
    model::Reset();
    model::SetStartUp({Outcome::kSucceed, init, false, true});
    model::QueueReply({kSceneAnswer});
    Create();
    ASSERT_TRUE(model::WaitUntilHeld());
    FirstTurn();
    EXPECT_EQ(FirstTurn(), State::kRunning);
    EXPECT_EQ(model::GetCalls().queries, 0);

    model::Release();
    while (FirstTurn(0) == State::kRunning) std::this_thread::yield();
    const bool works = init == Outcome::kSucceed;
    EXPECT_EQ(node->GetProcessState(), works ? State::kDone : State::kFailed);
    EXPECT_EQ(Answers().size(), works ? 8u : 0u);
    EXPECT_EQ(model::GetCalls().queries, works ? 1 : 0);
  }
}

TEST_F(Turns, ALateAnswerNeverReachesTheCycle) {
  Create();
  model::QueueReply(Held(kSceneAnswer));
  FirstTurn();
  EXPECT_EQ(FirstTurn(kTimeOut - 1), State::kRunning);
  EXPECT_EQ(FirstTurn(1), State::kFailed);
  EXPECT_TRUE(node->IsVLMReady());

  Finish(1);
  EXPECT_EQ(FirstTurn(), State::kFailed);
  EXPECT_THAT(Answers(), IsEmpty());
  EXPECT_EQ(node->GetGreeting(), "");
  EXPECT_EQ(node->GetVLMOut(), "");
}

TEST_F(Turns, AFollowUpEndsTheGreetingEvenWhileItWaits) {
  Create();
  model::QueueReply(Held(kSceneAnswer, 8));
  FirstTurn();
  ASSERT_TRUE(model::WaitUntilHeld());
  EXPECT_EQ(FirstTurn(kTimeOut), State::kFailed);
  EXPECT_EQ(node->GetGreeting(), "你好");
  EXPECT_EQ(FollowUp(0), State::kRunning);
  EXPECT_EQ(node->GetGreeting(), "");
}

TEST_F(Turns, ALaterCycleWaitsForAnOldQueryWithoutTouchingItsPictureOrTakingItsAnswer) {
  Create();
  model::QueueReply(Held("old\n2\n3\n4\n5\n6\n7\n8", 5));
  model::QueueReply(Held(kSceneAnswer));
  Paint(1);
  FirstTurn();
  ASSERT_TRUE(model::WaitUntilHeld());

  node->Reset();
  EXPECT_EQ(node->GetGreeting(), "");
  Paint(2);
  FirstTurn();
  EXPECT_EQ(FirstTurn(kTimeOut - 1), State::kRunning);
  EXPECT_EQ(FirstTurn(1), State::kFailed);

  node->Reset();
  EXPECT_EQ(FirstTurn(), State::kRunning);
  Finish(1);
  EXPECT_THAT(model::GetCalls().lastQuery.picture, Each(1));
  EXPECT_EQ(node->GetGreeting(), "");

  Paint(3);
  EXPECT_EQ(FirstTurn(kTimeOut - 1), State::kRunning);
  EXPECT_EQ(FirstTurn(kTimeOut - 1), State::kRunning);  // Its own query has the whole time.
  Finish(2);
  EXPECT_EQ(FirstTurn(), State::kDone);
  EXPECT_EQ(node->GetVLMOut(), kSceneAnswer);
  EXPECT_THAT(model::GetCalls().lastQuery.picture, Each(3));
}

TEST_F(Turns, AChangeOfCardInMidAnswerGetsItsOwnAnswer) {
  Create();
  model::SetStandingReply("about A", Held("all about A", 4));
  model::SetStandingReply("about B", {"all about B"});
  FollowUp(0);
  ASSERT_TRUE(model::WaitUntilHeld());
  EXPECT_EQ(FollowUp(1), State::kRunning);
  Finish(1);
  EXPECT_EQ(FollowUp(1), State::kRunning);
  EXPECT_THAT(Answers(), IsEmpty());
  ASSERT_TRUE(model::WaitUntilAnswered(2));
  EXPECT_EQ(FollowUp(1), State::kDone);
  EXPECT_THAT(Answers(), ElementsAre("all about B"));

  FollowUp(0);
  FollowUp(1);
  EXPECT_EQ(FollowUp(1, kTimeOut), State::kFailed);
  Finish(3);
  EXPECT_EQ(FollowUp(1), State::kFailed);
  EXPECT_THAT(Answers(), IsEmpty());
}

TEST_F(Turns, ATurnSurvivesBeingFiredAgainAndALookAtAnotherCard) {
  Create();
  model::QueueReply(Held("all about A"));
  FollowUp(0);
  pickedIndex = -1;
  FollowUp(0);
  node->ReuseAnswer("kept text of B");
  EXPECT_THAT(Answers(), ElementsAre("kept text of B"));
  FollowUp(0);
  EXPECT_THAT(Answers(), IsEmpty());
  Finish(1);
  EXPECT_EQ(FollowUp(0), State::kDone);
  EXPECT_THAT(Answers(), ElementsAre("all about A"));
}

TEST_F(Turns, FollowUpsKeepTheCyclesPictureAndFacts) {
  vlmRunSync = true;
  config.secondTurnPrompt = "<city>";
  config.dynamicPromptParam.infoRatio = config.dynamicPromptParam.cityRatio = 1;
  QSystemRawInput place{};
  place.cityName = "杭州";
  pSystemRawInput = &place;
  Create();
  Paint(1);
  FirstTurn();
  place.cityName = "苏州";
  Paint(2);
  FollowUp(0);
  EXPECT_EQ(node->GetDynamicPrompt(), "杭州");
  EXPECT_EQ(model::GetCalls().lastQuery.picture, std::vector<uint8_t>(12, 1));
  node->Reset();
  FollowUp(1);
  EXPECT_EQ(node->GetDynamicPrompt(), "苏州");
  EXPECT_EQ(model::GetCalls().lastQuery.picture, std::vector<uint8_t>(12, 2));
}

TEST_F(Turns, FollowUpAnswersAreScreenedAndPresetsLookedUp) {
  vlmRunSync = true;
  config.blackList = {{"cannot", "help"}};
  config.immediate.prefix.valueList = {"Try this"};
  config.kpxPrompt = "choose <card>";
  config.kpxPresets = {{"Dusk", {1, 2}}};
  Create();
  const std::pair<const char*, const char*> turns[] = {{"I cannot help", "Try this"},
                                                       {"cannot miss", "cannot miss"},
                                                       {"Dusk\nsoft light", "soft light"}};
  for (const auto& [answer, shown] : turns) {
    model::QueueReply({answer});
    FollowUp(pickedIndex + 1);
    EXPECT_THAT(Answers(), ElementsAre(shown)) << answer;
  }
  EXPECT_EQ(model::GetCalls().lastQuery.prompt, "choose <card>");
  EXPECT_THAT(node->GetKpxPresetValue(), ElementsAre(1, 2));

  node->Reset();
  EXPECT_THAT(node->GetKpxPresetValue(), IsEmpty());
  node->FallbackFollowUpTurnsProcess(*this);
  EXPECT_THAT(Answers(), ElementsAre("Try this"));
  EXPECT_EQ(model::GetCalls().queries, 3);
}

TEST_F(Turns, DestructionWaitsForTheRunningQuery) {
  Create();
  model::QueueReply(Held(kSceneAnswer, 3));
  Paint(5);
  FirstTurn();
  ASSERT_TRUE(model::WaitUntilHeld());
  model::Calls atTheEnd;
  std::thread host([&] {
    node.reset();
    atTheEnd = model::GetCalls();
  });
  EXPECT_EQ(model::GetCalls().deinits, 0);
  model::Release();
  host.join();
  EXPECT_EQ(atTheEnd.lastQuery.picture, std::vector<uint8_t>(12, 5));
  EXPECT_EQ(atTheEnd.destroys, 1);
}

TEST_F(Turns, APictureThatCannotBeReadIsNeverRead) {
  vlmRunSync = true;
  uint8_t byte = 0;
  const struct {
    QTambImage picture;
    int queries;
    State nextCycle;
  } cases[] = {{{kQIFormatNV21, 4, 2, {&byte, nullptr}, {4, 4}}, 0, State::kFailed},
               {{kQIFormatNV21, 4, -2, {&byte, &byte}, {4, 4}}, 0, State::kFailed},
               {{kQIFormatNV21, 4, 2, {&byte, &byte}, {4, 0}}, 0, State::kFailed},
               {{kQIFormatNV21, 4, 2, {&byte, &byte}, {3, 4}}, 0, State::kDone},
               {{kQIFormatNV21, 0, 2, {&byte, &byte}, {4, 4}}, 0, State::kDone},
               {{kQIFormatNV21, 65536, 65536, {&byte, &byte}, {65536, 65536}}, 0, State::kDone},
               {{7, 4, 2, {&byte, &byte}, {4, 4}}, 1, State::kDone}};  // The library's to judge.
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& c = cases[row];
    const TempDir dumps;
    create.dumpDir = dumps.path();
    create.openDumpFlag = 8;
    model::Reset();
    Create();
    image = &c.picture;
    FirstTurn();
    EXPECT_EQ(model::GetCalls().queries, c.queries);
    EXPECT_THAT(dumps.List(), IsEmpty());

    node->Reset();
    image = &host->image;
    EXPECT_EQ(FirstTurn(), c.nextCycle);
    EXPECT_EQ(model::GetCalls().lastQuery.picture.size(), c.nextCycle == State::kDone ? 12u : 0u);
  }
}

TEST_F(Turns, InputIsDumpedOnlyWithTheModelInputBitOfTheDumpFlag) {
  vlmRunSync = true;
  const struct {
    int32_t flag;
    size_t files;
  } cases[] = {{1, 0}, {4, 0}, {5, 0}, {8, 1}, {13, 1}};
  for (const auto& [flag, files] : cases) {
    const TempDir dumps;
    create.dumpDir = dumps.path();
    create.openDumpFlag = flag;
    model::Reset();
    Create();
    FirstTurn();
    EXPECT_EQ(model::GetCalls().queries, 1) << flag;
    EXPECT_THAT(dumps.List(), AllOf(SizeIs(files), Each(EndsWith("_vlmIn.nv21")))) << flag;
  }
}

TEST_F(Turns, InputDumpHoldsTheRowsAndStaysInItsFolder) {
  vlmRunSync = true;
  const TempDir dumps;
  dumps.Write("__/keep", "");
  create.dumpDir = dumps.path();
  create.caseName = "../case";
  create.openDumpFlag = 8;
  Create();
  FirstTurn();
  node->Reset();  // The second picture is larger than the first.

  std::string luma = "abcd....efgh....ijkl....", chroma = "VUVU........";
  const auto bytes = [](std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); };
  host->image = {kQIFormatNV21, 4, 3, {bytes(luma), bytes(chroma)}, {8, 8}};
  devRotation = 270;
  uiZoomRatio = 1.5;
  FirstTurn(41);
  EXPECT_EQ(dumps.Read("__/case_4x3x18_4x3_ro270_uiZoom1.500000_42_vlmIn.nv21"),
            "abcdefghijklVUVU");
}

}  // namespace
}  // namespace tamb::test
