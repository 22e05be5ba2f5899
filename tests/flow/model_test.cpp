// The model's first turn, the embedding of its answer, and the follow-up turns.

#include <algorithm>
#include <filesystem>
#include <set>

#include "flow/flow_rig.h"
#include "tiny_workspace/tiny_workspace.h"

namespace tamb::test {
namespace {

namespace model = stand_in_model;

using Model = FlowTest;

// Asked on the third frame and given up half a second later, on the eighth.
constexpr char kTimedOutCycle[] = ".rrrrrrrrrrmR";

// A reply that succeeds but stops after the given number of bytes until model::Release(). With 0
// it stops before any text, which makes the model look hung.
model::Reply HeldAt(size_t bytes, const char* text) {
  return {text, model::Outcome::kSucceed, bytes};
}

// The greeting is the first line of the answer. Twenty bytes cover its 13 characters but not the
// whole answer, so it can be shown while the model is still writing.
TEST_F(Model, SeesTheFrameOnWhichItIsAskedAndGreetsBeforeItHasFinished) {
  config.thinking = kAsyncModel;
  model::QueueReply(HeldAt(20, kSceneAnswer));
  // Rows are 4 pixels wide with 3 bytes of padding, so the second row starts at byte 7 of the
  // first plane.
  frame.Picture(4, 2, /*padding=*/3).Zoom(1.5f)->orientation = 90;
  Start();
  for (uint8_t number = 1; number <= 3; ++number) {
    // Stamps the frame's number on the first pixel of the second row and on the first chroma byte.
    // The picture that reaches the model thus tells which frame it came from.
    frame->image.data[0][7] = frame->image.data[1][0] = number;
    Next();
  }
  // The host's picture changes while the query is under way. The model must keep the one it was
  // given.
  frame.Picture(8, 8);
  ASSERT_TRUE(model::WaitUntilHeld());
  EXPECT_EQ(Still(2), "rr");
  EXPECT_EQ(last["VLMGreeting"], "Good evening.");
  // The two flags part here: the model has been created, but its run is not finished.
  EXPECT_EQ(last["vlmcreateReady"], true);
  EXPECT_EQ(last["vlmRunReady"], false);

  model::Release();
  ASSERT_TRUE(model::WaitUntilAnswered(1));
  EXPECT_EQ(Still(6), "rrrrmR");
  EXPECT_EQ(last["EventTracking"]["VLMOut"], kSceneAnswer);

  const model::Calls calls = model::GetCalls();
  EXPECT_EQ(calls.workSpace, "models");
  EXPECT_EQ(calls.lastQuery.rotation, 90);
  EXPECT_EQ(calls.lastQuery.uiZoomRatio, 1.5f);
  // Eight luma bytes and four chroma bytes, with the padding gone. The stamp moved from byte 7 to
  // byte 4, and its value 3 shows that the third frame was taken.
  EXPECT_THAT(calls.lastQuery.picture,
              testing::ElementsAre(128, 128, 128, 128, 3, 128, 128, 128, 3, 128, 128, 128));
}

TEST_F(Model, ThatHangsCostsEachCycleOneTimeOutAndKeepsItsPicture) {
  config.thinking = kAsyncModel;
  // The late answer has a greeting and seven further lines, so it would be usable in form. Only
  // its lateness keeps it out.
  model::QueueReply(HeldAt(0, "Late\n1\n2\n3\n4\n5\n6\n7"));
  frame.Picture(2, 2);
  Start();
  EXPECT_EQ(Still(13), kTimedOutCycle);
  EXPECT_EQ(OfCards(last), Texts{"food"});
  ASSERT_TRUE(model::WaitUntilHeld());

  // Overwrites the four luma bytes of the 2 by 2 picture while the first query is still held, to
  // show whether the query has its own copy.
  std::fill_n(frame->image.data[0], 4, 7);
  Request(&QTambAgentInArgs::resetAgent);
  // Request() has already processed the first frame of the new cycle, so its '.' is put in front
  // of the twelve that follow.
  EXPECT_EQ("." + Still(12), kTimedOutCycle);
  // The second cycle waited out its own time limit without asking, because the model was still
  // busy with the first question.
  EXPECT_EQ(Queries(), 1);

  model::Release();
  ASSERT_TRUE(model::WaitUntilAnswered(1));
  // Four luma and two chroma bytes, all 128: the first query kept the picture from before the
  // overwrite.
  EXPECT_EQ(model::GetCalls().lastQuery.picture, std::vector<uint8_t>(6, 128));
  EXPECT_THAT(Next().text, Not(HasSubstr("Late")));

  Request(&QTambAgentInArgs::resetAgent);
  // With the frame of the reset this makes three, and the third frame is the one on which the
  // model is asked.
  Still(2);
  ASSERT_TRUE(model::WaitUntilAnswered(2));
  EXPECT_EQ(RunTo()["VLMGreeting"], "Good evening.");
  // The new cycle's query shows the current picture, so the copy is made anew for each question.
  EXPECT_EQ(model::GetCalls().lastQuery.picture[0], 7);
}

TEST_F(Model, BusyWithTheLastCycleIsAskedAsSoonAsItIsFree) {
  config.thinking = kAsyncModel;
  model::QueueReply(HeldAt(0, "Late\n1\n2\n3\n4\n5\n6\n7"));
  Start();
  Still(3);
  ASSERT_TRUE(model::WaitUntilHeld());
  Request(&QTambAgentInArgs::resetAgent);
  // The new cycle is past its third frame, but its question has to wait while the model is held.
  EXPECT_EQ(Still(4), "rrrr");
  EXPECT_EQ(last["vlmcreateReady"], false);

  model::Release();
  ASSERT_TRUE(model::WaitUntilAnswered(1));
  // This frame finds the model free and sends the waiting question, whose answer is the second
  // one.
  Next();
  ASSERT_TRUE(model::WaitUntilAnswered(2));
  EXPECT_EQ(Still(6), "rrrrmR");
  // The answer to the cycle that was reset must not stand in for this cycle's own.
  EXPECT_EQ(last["EventTracking"]["VLMOut"], kSceneAnswer);
}

TEST_F(Model, RulesOutCardsByItsWordsAndFallbackCardsFillTheGap) {
  // The food card is allowed only if the answer contains the word "harsh". The standing answer
  // lacks it, so food drops out and the one appended card, film, takes its place.
  config.root = R"(<AbilityCSPostProcessParam>
    <UseBlackWhite value='1'/>
    <BlackWhiteParam key_id='food'><White value='harsh'/></BlackWhiteParam>
    <CSAppendParam use='1' nums='1' color_style='film' ability='default' weights='1'/>
  </AbilityCSPostProcessParam>)";
  Start();
  EXPECT_EQ(OfCards(RunTo(), "RecommendColorStyle"), Texts{"film"});

  // The fourth line now says "harsh", so food passes the rule and no appended card is needed.
  model::QueueReply({"Hi\n1\n2\nharsh\n4\n5\n6\n7"});
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), Texts{"food"});
}

TEST_F(Model, ThatFailsOrThrowsCostsOnlyItsTexts) {
  using model::Outcome;
  // Two kinds of failure at three places make six runs: creating the model, initialising it after
  // a successful creation, and answering once start-up has gone well.
  for (const Outcome outcome : {Outcome::kFail, Outcome::kThrow}) {
    for (const model::StartUp startUp :
         {model::StartUp{outcome}, {Outcome::kSucceed, outcome}, {}}) {
      SCOPED_TRACE(testing::Message() << "outcome " << static_cast<int>(outcome)
                                      << ", start-up outcomes " << static_cast<int>(startUp.create)
                                      << " and " << static_cast<int>(startUp.init));
      model::SetStartUp(startUp);
      model::SetStandingReply("Scene", {"", outcome});
      Start();
      // The cycle takes no longer than usual, and the title from the configuration remains.
      EXPECT_EQ(Still(8), kPlainCycle);
      EXPECT_EQ(OfCards(last, "Title"), Texts{"Food mode"});
      EXPECT_FALSE(last["EventTracking"].isMember("VLMOut"));
    }
  }
}

TEST_F(Model, NeedsTheConsentOfHostConfigurationAndProperty) {
  // True if the cycle runs as usual without a greeting and the model has not even been created.
  // Each refusal below is lifted before the next one is tried, so a single gate has to suffice.
  const auto runsWithoutModel = [&] {
    Start();
    return Still(8) == kPlainCycle && !last.Has("VLMGreeting") && model::GetCalls().creates == 0;
  };
  args.useVLM = false;
  EXPECT_TRUE(runsWithoutModel());
  args.useVLM = true;
  config.thinking = "<UseVlm value='0'/>";
  EXPECT_TRUE(runsWithoutModel());
  config.thinking = "";
  const ScopedProperty closed("VENDOR_MBT_TAMBAGENT_CLOSEVLM", "1");
  EXPECT_TRUE(runsWithoutModel());
}

TEST_F(Model, IsNeverShownAPreviewThatMakesNoPicture) {
  // One byte stands behind each plane that is not null, so copying even a single row would read
  // past it.
  uint8_t pixel = 0;
  uint8_t* const p = &pixel;
  // In order: no luma, no chroma, negative height, zero width, negative chroma stride, strides
  // shorter than a row, a size whose byte count overflows 32 bits, and a format other than NV21.
  const QTambImage images[] = {{kQIFormatNV21, 64, 64, {nullptr, p}, {64, 64}},
                               {kQIFormatNV21, 64, 64, {p, nullptr}, {64, 64}},
                               {kQIFormatNV21, 64, -64, {p, p}, {64, 64}},
                               {kQIFormatNV21, 0, 64, {p, p}, {64, 64}},
                               {kQIFormatNV21, 64, 64, {p, p}, {64, -64}},
                               {kQIFormatNV21, 64, 64, {p, p}, {8, 8}},
                               {kQIFormatNV21, 2, INT32_MAX, {p, p}, {INT32_MAX, INT32_MAX}},
                               {kQIFormatNV21 + 1, 64, 64, {p, p}, {64, 64}}};
  config.root = R"(<StableConfig op_type='1'>
    <Recognizing><SmoothCondition w_size='1' s_type='2' s_th='1@1'/></Recognizing>
    <UnStable2Stable><SmoothCondition w_size='1' s_type='2' s_th='1@1'/></UnStable2Stable>
  </StableConfig>)";  // Still, whatever the picture's height makes of the motion vectors.
  for (const QTambImage& image : images) {
    frame->image = image;
    Start();
    // The cycle must run its usual course although there is no picture to show. The pointer
    // difference gives the row number in a failure message.
    EXPECT_EQ(Still(6), "rrrrmR") << &image - images;
    EXPECT_THAT(model::GetCalls().lastQuery.picture, testing::IsEmpty()) << &image - images;
  }
}

// Sets up an embedding workspace that knows two words for each of six parts of the answer, and ids
// for some of them. The constructor also starts the agent, so tests begin with one that is ready.
struct Embedding : FlowTest {
  Embedding() {
    tiny::WriteWorkspace(dir.path(), {{"主体", {"cake", "dog"}},
                                      {"背景", {"table", "sea"}},
                                      {"光影", {"soft", "harsh"}},
                                      {"色彩", {"warm", "grey"}},
                                      {"线条", {"curves", "grid"}},
                                      {"氛围", {"cosy", "wild"}}});
    // "grid" has no id, and "cake" has two.
    config.root = R"(<embedding>
      <AtmosphereTag><Value id='60' name='cosy'/><Value id='61' name='cake'/></AtmosphereTag>
      <SubjectTag><Value id='10' name='cake'/><Value id='11' name='dog'/></SubjectTag>
      <BackgroundTag><Value id='20' name='table'/></BackgroundTag>
      <LightShadowTag><Value id='30' name='soft'/></LightShadowTag>
      <ColorTag><Value id='40' name='warm'/></ColorTag>
      <LineTag><Value id='50' name='curves'/></LineTag>
    </embedding>)";
    // Each mode depends on one subject id, so the card shown tells which word was matched: 10 is
    // cake and gives dessert, 11 is dog and gives pet.
    config.modes = R"(
      <Ability key_id='dessert'><Condition><EmbeddingCondition vlm_cls='10'/></Condition></Ability>
      <Ability key_id='pet'><Condition><EmbeddingCondition vlm_cls='11'/></Condition></Ability>)";
    Start();
  }

  // Reads the ids from the last frame as JSON text, which is "null" when the frame has none.
  std::string HitIds() const { return TextOf(last["EventTracking"]["EmbeddingHitIds"]); }
};

TEST_F(Embedding, HitsChangeTheCardsOfEachCycle) {
  EXPECT_EQ(OfCards(RunTo()), (Texts{"dessert", "food"}));
  // The ids stand in the order subject, atmosphere, background, light, colour, line, which is not
  // the order of the configuration. Cake's other id, 61, is missing because it is listed under the
  // atmosphere and cake was the subject.
  EXPECT_EQ(HitIds(), "[10,60,20,30,40,50]");

  // One line per part between the greeting and the end. "grid" matches a word but has no id, so
  // the list below has five ids and none for the line.
  model::QueueReply({"Hi\ndog\ntable\nsoft\nwarm\ngrid\ncosy\nend"});
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), (Texts{"pet", "food"}));
  EXPECT_EQ(HitIds(), "[11,60,20,30,40]");
}

TEST_F(Embedding, OfACycleThatWasResetReachesNoCard) {
  // Three frames are enough for the first cycle to put its question, whose answer would lead to
  // the dessert card.
  Still(3);
  // The new cycle speaks of a dog. Dessert next to pet would mean that hits of the old cycle had
  // leaked through.
  model::QueueReply({"Hi\ndog\ntable\nsoft\nwarm\ngrid\ncosy\nend"});
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), (Texts{"pet", "food"}));
}

TEST_F(Embedding, IsNotWaitedForWhenTheAnswerHasTooFewParts) {
  // Two lines cannot fill the parts that the embedding needs, so the cycle goes on at its usual
  // pace and marks the answer as a fallback.
  model::QueueReply({"Good evening.\ncake"});
  EXPECT_EQ(Still(8), kPlainCycle);
  EXPECT_EQ(HitIds(), "null");
  EXPECT_EQ(last["EventTracking"]["VLMFallback"], true);
}

TEST_F(Embedding, RunsOnlyBetweenInitAndUninit) {
  EXPECT_EQ(orkoTambAgentUninit(agent->handle()), kQRetOk);
  // Frames are still served after Uninit, but without hits, which leaves just the food card.
  EXPECT_EQ(Still(8), kPlainCycle);
  EXPECT_EQ(OfCards(last), Texts{"food"});

  EXPECT_EQ(agent->Init(), kQRetOk);
  EXPECT_EQ(agent->Init(), kQRetOk) << "a second Init changes nothing";
  // The reset begins a new cycle, whose answer can then be embedded again.
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), (Texts{"dessert", "food"}));
}

// The file that each open descriptor of the process names.
std::multiset<std::string> OpenFiles() {
  // A multiset, because several descriptors may name the same file and each has to be counted.
  std::multiset<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor can close between the listing and the reading of its link. With an error code
    // that yields an empty path instead of an exception.
    std::error_code gone;
    files.insert(std::filesystem::read_symlink(entry.path(), gone).string());
  }
  return files;
}

// The descriptors open now that were not open `before`. The listing's own descriptor is in both.
Texts OpenedSince(const std::multiset<std::string>& before) {
  Texts opened;
  std::multiset<std::string> now = OpenFiles();
  // set_difference needs sorted ranges, which a multiset provides, and it respects repetition: a
  // file open once before and three times now is reported twice.
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                      std::back_inserter(opened));
  return opened;
}

TEST_F(Embedding, AndTheModelLeaveNoDescriptorOpenOnceTheirAgentIsDestroyed) {
  // The fixture has already started an agent, and the count must begin without its descriptors.
  agent.reset();
  const std::multiset<std::string> before = OpenFiles();
  // The cards are checked in each round, since a model or embedding that never ran would have
  // nothing to leave open.
  for (int round = 0; round < 3; ++round) {
    Start();
    ASSERT_EQ(OfCards(RunTo()), (Texts{"dessert", "food"})) << "round " << round;
    agent.reset();
  }
  EXPECT_THAT(OpenedSince(before), testing::IsEmpty());
}

// Night is card 0 and food is card 1. Their questions get different standing answers, so a text
// shown under the wrong card is noticed.
struct FollowUp : FlowTest {
  FollowUp() {
    model::SetStandingReply("Why", {"It is dark"});
    model::SetStandingReply("Why food?", {"It looks tasty"});
    frame.Scene(kNightScene, 0.9f);
  }

  // Processes exactly one frame with the given pick and turn and returns its Thinking as JSON
  // text, "null" if there is none. Calling it repeatedly therefore also lets time pass.
  std::string Ask(int32_t card, int32_t turn = 1) {
    frame.Pick(card)->current_interaction_turn = turn;
    return TextOf(Next()["Thinking"]);
  }

  // A cycle of a person at night, whose first card guides, with nothing picked and the model asked
  // in the background. Gives the number of queries before it.
  int StartPersonCycle() {
    config.thinking = kAsyncModel;
    ShowPerson();
    frame.Pick(-1)->current_interaction_turn = 0;
    // Taken before the start, so the cycle's own scene question is before + 1 and the first
    // follow-up is before + 2.
    const int before = Queries();
    Start();
    Still(3);
    EXPECT_TRUE(model::WaitUntilAnswered(before + 1));
    EXPECT_EQ(OfCards(RunTo()), (Texts{"tool_03", "night", "food"}));
    EXPECT_EQ(last["RecommendResults"][0]["AlgNeedGuiding"], true);
    return before;
  }
};

TEST_F(FollowUp, AsksTheModelOnceForEachCardOfACycle) {
  Start();
  ASSERT_EQ(OfCards(RunTo()), (Texts{"night", "food"}));
  // With turn 0 a pick is just a pick: no question goes out and no text appears.
  EXPECT_EQ(Ask(1, /*turn=*/0), "null");
  EXPECT_EQ(Queries(), 1);

  // Switching between the cards and moving on to turn 2 must both be served from the answers
  // already given. The total is three queries: the scene and one for each card.
  const int32_t turns[] = {1, 1, 2};
  for (size_t i = 0; i < std::size(turns); ++i) {
    EXPECT_EQ(Ask(1, turns[i]), R"({"CardCOD":"It looks tasty","CardID":1})") << "row " << i;
    EXPECT_EQ(Ask(0, turns[i]), R"({"CardCOD":"It is dark","CardID":0})") << "row " << i;
  }
  EXPECT_FALSE(last.Has("VLMGreeting")) << "a follow-up answer is no greeting";
  EXPECT_EQ(Queries(), 3);

  frame->current_interaction_turn = 0;
  Request(&QTambAgentInArgs::resetAgent);
  RunTo();
  // The reset forgot the old answers, so card 0 is asked again and takes the queued reply before
  // the standing one.
  model::QueueReply({"It is darker"});
  EXPECT_EQ(Ask(0), R"({"CardCOD":"It is darker","CardID":0})");
}

TEST_F(FollowUp, PickedOnAFrameThatBeginsNoTurnTakesNoOtherText) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "a frame that is refused" : "a frame that only guides");
    // Asks on a frame that cannot begin a turn, either because its classes are missing or because
    // it only guides. Both fields are put back afterwards so that the next Ask() is an ordinary
    // frame.
    const auto askInVain = [&](int32_t card) {
      frame->onlyProcessGuiding = !refused;
      frame->aiSceneResult.aiSceneTimes = refused ? 0 : 1;
      const std::string thinking = Ask(card);
      frame->onlyProcessGuiding = false;
      frame->aiSceneResult.aiSceneTimes = 1;
      return thinking;
    };
    // The round before ended in turn 1, which would otherwise be in force from the first frame.
    frame->current_interaction_turn = 0;
    Start();
    RunTo();
    EXPECT_EQ(askInVain(0), R"({"CardCOD":"","CardID":0})") << "not the greeting";
    EXPECT_EQ(Ask(0), R"({"CardCOD":"It is dark","CardID":0})");
    // Card 1 has no answer yet, so its text is empty and not that of card 0, which was shown a
    // frame earlier.
    EXPECT_EQ(askInVain(1), R"({"CardCOD":"","CardID":1})");
    EXPECT_EQ(Ask(1), R"({"CardCOD":"It looks tasty","CardID":1})");
    // An answer that the card already has is shown even on such a frame. Only a new question needs
    // a frame that begins a turn.
    EXPECT_EQ(askInVain(0), R"({"CardCOD":"It is dark","CardID":0})");
  }
}

TEST_F(FollowUp, ThatGaveNoTextIsAskedAgainInTheNextTurn) {
  Start();
  RunTo();
  model::SetStandingReply("Why", {""});
  // Four frames of one turn, with the model's empty answer shown as an empty text under the right
  // card.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Ask(0), R"({"CardCOD":"","CardID":0})") << "frame " << i;

  model::SetStandingReply("Why", {"It is dark"});
  // The model would answer now, but this turn has used up its question, so the text stays empty.
  EXPECT_EQ(Ask(0), R"({"CardCOD":"","CardID":0})");
  Ask(0, /*turn=*/2);  // A new turn is noted at the end of its first frame.
  EXPECT_EQ(Ask(0, 2), R"({"CardCOD":"It is dark","CardID":0})");
}

TEST_F(FollowUp, InTheBackgroundShowsAnEmptyTextUntilTheAnswerIsWhole) {
  config.thinking = kAsyncModel;
  Start();
  Still(3);
  ASSERT_TRUE(model::WaitUntilAnswered(1));
  RunTo();

  // Held after "It is". Unlike the greeting, a follow-up text must not appear in part.
  model::QueueReply(HeldAt(5, "It is dark"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Ask(0), R"({"CardCOD":"","CardID":0})") << "frame " << i;
  model::Release();
  ASSERT_TRUE(model::WaitUntilAnswered(2));
  EXPECT_EQ(Ask(0), R"({"CardCOD":"It is dark","CardID":0})");
  // One query for the scene and one for the card: the frames spent waiting did not ask again.
  EXPECT_EQ(Queries(), 2);
}

// A card that guides runs the guidance in place of the state machine, and a new turn on it is a new
// turn all the same. A failed query is the model's last, so after one no text comes.
TEST_F(FollowUp, OfAGuidedCardIsAskedAgainInANewTurnAfterATurnThatGaveNoText) {
  using model::Outcome;
  constexpr char kNoText[] = R"({"CardCOD":"","CardID":0})";
  // How the first question is lost. It decides when the held reply is released: on the third frame
  // of the turn, after the time-out, or only once the next turn has begun.
  enum Lost { kAnsweredLate, kStillUnanswered, kAnsweredNothing, kFailed };
  const struct {
    const char* name;
    Lost lost;
    model::Reply reply;
  } ends[] = {{"answered after its time-out", kAnsweredLate, HeldAt(0, "Too late")},
              {"still unanswered", kStillUnanswered, HeldAt(0, "Too late")},
              {"answered with nothing", kAnsweredNothing, HeldAt(0, "")},
              {"failed", kFailed, {"", Outcome::kFail, 0}}};
  for (const auto& end : ends) {
    for (const bool unpicked : {false, true}) {
      // Lets go of the card by picking none, or by keeping it with turn 0.
      SCOPED_TRACE(testing::Message()
                   << "the lost turn " << end.name << ", " << (unpicked ? "unpicked" : "turn 0"));
      StartPersonCycle();

      // Each reply is held until a frame has seen the model busy.
      const int asked = Queries();
      // All four replies are held at byte 0, the failing one too, so that WaitUntilHeld() below
      // works for each of them.
      model::QueueReply(end.reply);
      EXPECT_EQ(Ask(0), kNoText);
      ASSERT_TRUE(model::WaitUntilHeld());
      // Six more frames after the one that asked, which takes the turn past the half second after
      // which the model is given up.
      for (int i = 1; i < 7; ++i) {
        if (i == 2 && (end.lost == kAnsweredNothing || end.lost == kFailed)) {
          model::Release();
          ASSERT_TRUE(model::WaitUntilAnswered(asked + 1));
        }
        EXPECT_EQ(Ask(0), kNoText) << "frame " << i;
      }
      EXPECT_TRUE(last.Has("GuidingThinking"));
      // The answer comes when the turn has already given up on it, and must not be shown in the
      // next turn either.
      if (end.lost == kAnsweredLate) {
        model::Release();
        ASSERT_TRUE(model::WaitUntilAnswered(asked + 1));
      }
      if (unpicked) {
        frame.Pick(-1)->current_interaction_turn = 0;
        Next();
      } else {
        Ask(0, /*turn=*/0);
      }

      const bool answers = end.lost != kFailed;
      // Nothing is queued after a failure, since no second question will take it.
      if (answers) model::QueueReply(HeldAt(0, "You stand well"));
      EXPECT_EQ(Ask(0), kNoText);
      // The new turn began while the old question was still out. Its answer, "Too late", is
      // discarded, and the next frame sends the new question.
      if (end.lost == kStillUnanswered) {
        model::Release();
        ASSERT_TRUE(model::WaitUntilAnswered(asked + 1));
        EXPECT_EQ(Ask(0), kNoText) << "asked as soon as the model is free";
      }
      if (answers) {
        ASSERT_TRUE(model::WaitUntilHeld());
        EXPECT_EQ(Ask(0), kNoText);
        model::Release();
        ASSERT_TRUE(model::WaitUntilAnswered(asked + 2));
      }
      EXPECT_EQ(Ask(0), answers ? R"({"CardCOD":"You stand well","CardID":0})" : kNoText);
      EXPECT_TRUE(last.Has("GuidingThinking"));
      // The lost question plus the new one, or the lost one alone if it failed.
      EXPECT_EQ(Queries(), asked + (answers ? 2 : 1));
    }
  }
}

// The host picks a card and begins a turn on one frame; the model answers before the next.
TEST_F(FollowUp, IsAskedOnceForAPickThatBringsItsTurn) {
  for (const int32_t card : {0, 1}) {
    SCOPED_TRACE(card == 0 ? "a guided card" : "a card that is not guided");
    const int before = StartPersonCycle();

    model::QueueReply({"Quick"});  // Then the standing "It is dark".
    Ask(card);
    ASSERT_TRUE(model::WaitUntilAnswered(before + 2));
    // Three more frames in the same turn. A second question would bring "It is dark" in place of
    // "Quick" and raise the count.
    for (int i = 0; i < 3; ++i) Ask(card);
    EXPECT_EQ(last["Thinking"]["CardCOD"], "Quick");
    EXPECT_EQ(Queries(), before + 2);
    // Only card 0 guides, so both ways of handling a turn are covered.
    EXPECT_EQ(last.Has("GuidingThinking"), card == 0);
  }
}

// A turn begun while the model is busy asks once the model is free, on a frame that may bring the
// next turn already; that question serves the new turn too.
TEST_F(FollowUp, AQuestionThatWaitedForTheModelServesTheTurnThatItGoesOutIn) {
  for (const int32_t card : {0, 1}) {
    SCOPED_TRACE(card == 0 ? "a guided card" : "a card that is not guided");
    const int before = StartPersonCycle();

    model::QueueReply(HeldAt(0, "First"));
    // This question is held, which keeps the model busy while turn 2 begins.
    Ask(card, 1);
    ASSERT_TRUE(model::WaitUntilHeld());
    // The turn is noted at the end of this frame, so it takes a second frame of turn 2 to find the
    // question due and the model busy.
    Ask(card, 2);
    Ask(card, 2);  // Its question waits for the model.
    model::Release();
    ASSERT_TRUE(model::WaitUntilAnswered(before + 2));

    model::QueueReply(HeldAt(0, "Third"));
    Ask(card, 3);  // The waiting question goes out.
    ASSERT_TRUE(model::WaitUntilHeld());
    Ask(card, 3);
    model::Release();
    ASSERT_TRUE(model::WaitUntilAnswered(before + 3));
    // Turn 3 must settle for the answer to the question that turn 2 left waiting.
    for (int i = 0; i < 3; ++i) {
      Ask(card, 3);
      EXPECT_EQ(last["Thinking"]["CardCOD"], "Third") << "frame " << i;
    }
    // The scene, turn 1 and the waiting question. A fourth query would mean that turn 3 had asked
    // for itself.
    EXPECT_EQ(Queries(), before + 3);
  }
}

TEST_F(FollowUp, ThePresetCardAsksByItself) {
  // The first line of the answer names a preset, here calm, whose numbers go to the card. The rest
  // of the answer is the card's text.
  config.root = R"(<KPXConfig><KPXPrompt value='Preset?'/>
    <presets><preset name='calm'>0.5,-2</preset></presets>
  </KPXConfig>)";
  model::SetStandingReply("Preset?", {"calm\nSoft colours"});
  frame.Scene(kPresetScene, 0.9f);
  Start();
  ASSERT_EQ(OfCards(RunTo()), (Texts{"night", "food", "tool_18"}));
  // Reads the last frame when called, so the same card can be checked before and after the answer.
  const auto presetOf = [&](int card) {
    return TextOf(last["RecommendResults"][card]["KPXParams"]);
  };
  EXPECT_EQ(presetOf(2), "null");

  // Turn 0 asks nothing for other cards, but picking this one sends its question. Thinking stays
  // absent, because the host has begun no turn.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Ask(2, /*turn=*/0), "null") << "frame " << i;
  EXPECT_EQ(presetOf(2), "[0.5,-2.0]");
  // The numbers belong to the preset card alone and must not reach its neighbours.
  EXPECT_EQ(presetOf(1), "null");
  EXPECT_EQ(Queries(), 2);

  // The answer that is already there serves the host's turn.
  EXPECT_EQ(Ask(2), R"({"CardCOD":"Soft colours","CardID":2})");
  EXPECT_EQ(Queries(), 2);
}

TEST_F(FollowUp, TheGeneratedImageCardAsksTheCloudAndNeverTheModel) {
  ShowPerson();
  // The person, the class in group 0 and the host's consent to uploading are set together before
  // the agent starts.
  frame.ClassGroup(0, {1}, {0.9f})->bSupportCloudUpload = true;
  Start();
  Next();
  frame->clsQuintorResult = {};  // The composition reads the agent's copy.
  Still(4);
  EXPECT_FALSE(last.Has("CloudAlgo"));
  // The request appears on the sixth frame and on that one alone, so the host is not told twice to
  // call the cloud.
  EXPECT_EQ(TextOf(Next()["CloudAlgo"]), "[0,1,0,0,0,0,0,0,0,0]");
  EXPECT_FALSE(Next().Has("CloudAlgo"));

  ASSERT_EQ(OfCards(Next()), (Texts{"tool_03", "night", "food", "tool_19"}));
  EXPECT_EQ(Ask(3), R"({"CardCOD":"Painted for you","CardID":3})");
  // The scene question is the only one: this card's text does not come from the model.
  EXPECT_EQ(Queries(), 1);

  frame->current_interaction_turn = 0;
  Request(&QTambAgentInArgs::resetAgent);
  EXPECT_EQ(OfCards(RunTo()), (Texts{"tool_03", "night", "food"}))
      << "the copy went with the cycle";
}

TEST_F(FollowUp, OnlyChineseGetsTheModelsWords) {
  // The cast gives the braced list a single element type, since a bare nullptr would not be
  // deduced as a const char*. A null language counts as Chinese here.
  for (const char* language : {"zh", "zh_CN", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(testing::Message() << "language '" << (language ? language : "(none)") << "'");
    args.systemLanguage = language;
    // Ask() left the turn at 1 in the round before, and the new agent should start without one.
    frame->current_interaction_turn = 0;
    Start();
    EXPECT_EQ(RunTo()["VLMGreeting"], "Good evening.");
    EXPECT_EQ(Ask(1), R"({"CardCOD":"It looks tasty","CardID":1})");
  }
  for (const char* language : {"en", "zh_TW"}) {
    SCOPED_TRACE(language);
    const int asked = Queries();
    args.systemLanguage = language;
    frame->current_interaction_turn = 0;
    Start();
    // In these languages the scene texts come from the configuration, one for recognising and one
    // for recommending, and each stays in place on the frame after the state is reached.
    EXPECT_EQ(RunTo("Recognizing")["SceneDescribe"], "Looking");
    EXPECT_EQ(Next()["SceneDescribe"], "Looking");
    EXPECT_EQ(RunTo("Recommending")["SceneDescribe"], "Good evening");
    EXPECT_EQ(Next()["SceneDescribe"], "Good evening");
    EXPECT_FALSE(last.Has("VLMGreeting"));
    // Put together from the configuration's texts, without a question to the model.
    EXPECT_EQ(Ask(1), R"({"CardCOD":"Try Food : tasty","CardID":1})");
    // The scene question is still asked, since its answer serves more than the texts, but the card
    // adds no second one.
    EXPECT_EQ(Queries(), asked + 1);
  }
}

}  // namespace
}  // namespace tamb::test
