// What the host and the properties switch: the recommenders, the ranker, the dumps and the log.

#include <filesystem>
#include <sstream>

#include "flow/flow_rig.h"

namespace tamb::test {
namespace {

using Settings = FlowTest;
using Dumps = FlowTest;
using Log = FlowTest;

// Each card as "mode/colour style/spot light", with a star for a composition.
std::string Summary(const Output& output) {
  std::string summary;
  for (const Json::Value& card : output["RecommendResults"]) {
    summary += (summary.empty() ? "" : " ") + card["AgnetAbility"].asString() + "/" +
               card["RecommendColorStyle"].asString() + "/" + card["SpotLight"].asString() +
               (card["NeedGuiding"].asBool() ? "*" : "");
  }
  return summary;
}

// Each case runs with the property set and, where the host has a flag for the same recommender,
// again with that flag cleared. Both runs must give the same cards. Closing the colour styles also
// takes the spot light off the night card, and closing the abilities leaves one card in the
// default mode.
TEST_F(Settings, EachRecommenderIsClosedByItsPropertyOrByTheHost) {
  const struct {
    const char* property;
    bool QTambAgentInArgs::*permission;
    const char* cards;
  } cases[] = {
      {"VENDOR_MBT_TAMBAGENT_CLOSEVLM", nullptr, "tool_03//* night/vivid/starry food//"},
      {"VENDOR_MBT_TAMBAGENT_CLOSECOMPOSITION", nullptr, "tool_03// night/vivid/starry food//"},
      {"VENDOR_MBT_TAMBAGENT_CLOSECOLORSTYLE", &QTambAgentInArgs::recommendStyleCls,
       "tool_03//* night// food//"},
      {"VENDOR_MBT_TAMBAGENT_CLOSEABILITY", &QTambAgentInArgs::recommendAbility, "default/vivid/"},
      {"VENDOR_MBT_TAMBAGENT_CLOSERECOMMEND", nullptr, ""}};
  ShowPerson();
  frame.Scene(kNightScene, 0.9f).ColorStyle(kVividStyle, 0.9f);
  for (const auto& c : cases) {
    {
      // Its scope ends before the host's flag is tried. Otherwise the property would still close
      // the recommender and the second run would prove nothing about the flag.
      const ScopedProperty closed(c.property, "1");
      Start();
      EXPECT_EQ(Summary(RunTo()), c.cards) << c.property;
    }
    if (!c.permission) continue;
    frame.args().*c.permission = false;
    Start();
    EXPECT_EQ(Summary(RunTo()), c.cards) << "the host's twin of " << c.property;
    // The next case expects this recommender to be open again.
    frame.args().*c.permission = true;
  }
}

// The cards drawn from the table when none is left come whichever recommenders are closed.
TEST_F(Settings, ClosedRecommendersStillLeaveTheDrawnCardsWhenNoCardIsLeft) {
  // The table has a single row, so the draw can give only the film style in the default mode and
  // the expected text is fixed.
  config.root = R"(<AbilityCSPostProcessParam>
    <CSAppendParam use='1' nums='1' color_style='film' ability='default' weights='1'/>
  </AbilityCSPostProcessParam>)";
  const struct {
    const char* property;
    bool food;  // A scene that calls for a mode.
    const char* cards;
  } cases[] = {{"VENDOR_MBT_TAMBAGENT_CLOSERECOMMEND", true, "default/film/"},
               {"VENDOR_MBT_TAMBAGENT_CLOSECOLORSTYLE", false, "default/film/"},
               {"VENDOR_MBT_TAMBAGENT_CLOSECOLORSTYLE", true, "food//"}};
  for (const auto& c : cases) {
    const ScopedProperty closed(c.property, "1");
    // The last argument decides whether food calls for a mode. With 1 and only the colour styles
    // closed, the food card itself is left and nothing is drawn.
    frame.Scene(kFoodScene, 0.9f, c.food ? 1 : 0);
    Start();
    // Drawn cards must not show up early: the answer in "Recommending" has no list yet, and only
    // the answer of the following RunTo holds them.
    EXPECT_FALSE(RunTo("Recommending").Has("RecommendResults")) << c.property << " food " << c.food;
    EXPECT_EQ(Summary(RunTo()), c.cards) << c.property << " food " << c.food;
  }
}

// The property names mode, style and spot light in that order, and its "star" comes out as
// "starry". No scene is set here that would suggest the night mode.
TEST_F(Settings, AForcedCardReplacesAllOthers) {
  const ScopedProperty enabled("VENDOR_MBT_TAMBAGENT_ENABLEFORCECARD", "1");
  const ScopedProperty card("VENDOR_MBT_TAMBAGENT_FORCECARD", "night,film,star");
  Start();
  EXPECT_EQ(Summary(RunTo()), "night/film/starry");
}

TEST_F(Settings, PreferencesRankTheStylesOfTheCycleThatWasSentThem) {
  config.root = "<Echo run='true'/>";
  frame.Scene(kFoodScene, 0, 0).Scene(kNightScene, 0.9f).ColorStyle(kVividStyle, 0.9f);
  // Runs one full cycle from a reset. The history goes with a single frame and the pointer is
  // cleared right after it, so a later cycle cannot be ranked by preferences it was not sent.
  const auto runCycle = [&](const char* history) {
    Request(&QTambAgentInArgs::resetAgent);
    frame->echoHeatState = history;
    Next();
    frame->echoHeatState = nullptr;
    return Summary(RunTo());
  };
  // The content is itself JSON held in a string, which is why its inner quotes are escaped.
  const char* likesFilm =
      R"({"moduleResults": [{"moduleType": "CAMERA", "items": [{"content": "{)"
      R"(\"H_global\": {\"Film\": 1}, \"H_scene\": {}, \"positive_count\": {\"Film\": 3}}"}]}]})";
  Start();
  EXPECT_EQ(runCycle(likesFilm), "night/film/starry");
  EXPECT_EQ(last["RecommendResults"][0]["FromEcho"], true);
  EXPECT_EQ(TextOf(last["AIScene"]), "[3]");
  EXPECT_EQ(TextOf(last["EventTracking"]["EchoResult"]), R"(["Film"])");

  // The detected vivid style is back although the cycle before preferred film, so preferences do
  // not outlive their cycle.
  EXPECT_EQ(runCycle(nullptr), "night/vivid/starry");
  EXPECT_THAT(last.text, Not(HasSubstr("Echo")));
  // With the switch off, even a cycle that is sent the history keeps the vivid style.
  agent->SetSwitch(kQParamRunEcho, 0);
  EXPECT_EQ(runCycle(likesFilm), "night/vivid/starry");
}

TEST_F(Dumps, HoldEachFramesArgumentsAnswerAndPictureInTheHostsFolder) {
  const TempDir dumps;
  const ScopedProperty flags("VENDOR_MBT_TAMBAGENT_DUMP", "5");
  Start();
  agent->SetDumpDir(dumps.path());
  // The padding must not reach the dump: a 4x2 NV21 picture is 8 luma and 4 chroma bytes, the 12
  // bytes expected at the end of the test.
  frame.Picture(4, 2, /*padding=*/2);
  // The answer is kept now because the next frame brings another, while the first dump must hold
  // this one.
  const std::string answer = Next().text;
  frame.NoSubjects()->aiSceneResult.aiSceneTimes = 0;  // A frame that is skipped is dumped too.
  Next();

  // Frames are stamped 100000 apart and the stamp becomes the reqId. Only the first frame has
  // subjects, so only its files end in "_sod".
  const Texts names = {"case_CameraAgentParams_reqId1100000_sod.json",
                       "case_CameraAgentParams_reqId1200000.json",
                       "case_cameraAgent_4x2_format18_fn0_reqId1100000_in_0_sod.nv21",
                       "case_cameraAgent_4x2_format18_fn0_reqId1200000_in_0.nv21"};
  ASSERT_EQ(dumps.List(), names);
  const Json::Value dump = ParseStrictJson(dumps.Read(names[0]));
  EXPECT_EQ(dump["QTambAgentCreateArgs"]["previewWorkSpace"], "models");
  EXPECT_TRUE(dump.isMember("QTambAgentInitArgs"));
  EXPECT_EQ(dump["QTambAgentInArgs"]["timeStamp"], "1100000");
  ASSERT_TRUE(dump["QTambAgentOutArgs"]["outputJsonInfo"].isString());
  EXPECT_PRED_FORMAT2(SameJsonText, dump["QTambAgentOutArgs"]["outputJsonInfo"].asString(), answer);
  EXPECT_EQ(dumps.Read(names[2]), std::string(12, '\x80'));
}

// A case name may name folders below the dump folder, but no step out of it.
TEST_F(Dumps, OfACaseGoIntoItsFoldersAndNeverOutOfTheDumpFolder) {
  const ScopedProperty flags("VENDOR_MBT_TAMBAGENT_DUMP", "9");
  const struct {
    const char* caseName;
    // Only a path step that is exactly ".." becomes "__". Names that merely contain dots, such as
    // "a..b" and "...", stay as they are.
    const char* path;
  } cases[] = {{"front/portrait", "front/portrait"},
               {"../case", "__/case"},
               {"a/../b", "a/__/b"},
               {"..", "__"},
               {"x/..", "x/__"},
               {"./a..b/.../", "./a..b/.../"}};
  const TempDir outside;
  const std::string dumps = outside.path() + "/dumps";
  outside.Write("dumps/front/kept", "");
  for (const auto& c : cases) {
    args.caseName = c.caseName;
    Start();
    agent->SetDumpDir(dumps);
    LogCapture log;
    Still(3);
    const std::string folder = std::string("/data/vendor/camera/tamb_agent_dump/") + c.path;
    // The model's folder hangs below a fixed path and not below the one given to SetDumpDir, yet
    // the case name is rewritten in the same way for both.
    EXPECT_EQ(stand_in_model::GetCalls().dumpDir, folder) << c.caseName;
    const std::string picture =
        "Dump vlm yuv image to file " + folder + "/" + c.path + "_1000x1000";
    EXPECT_NE(log.Take().find(picture), std::string::npos) << picture;
  }
  // Had "../case" been followed, an entry would stand beside "dumps" here.
  EXPECT_EQ(outside.List(), Texts{"dumps"});
  // The clock runs on over the restarts. Each case shows three frames, so the first ends at
  // 1300000 and the fourth, "..", at 2200000. Its "__" followed by the separator gives three
  // underscores.
  for (const char* file : {"/front/portrait_CameraAgentParams_reqId1300000_sod.json",
                           "/___CameraAgentParams_reqId2200000_sod.json"})
    EXPECT_TRUE(std::filesystem::exists(dumps + file)) << file;
}

TEST_F(Dumps, OfUserDataNeedNoPropertyAndArePruned) {
  const TempDir dumps;
  // The frame keeps only a pointer to this text, so the string has to outlive the frames shown
  // below.
  const std::string folder = dumps.path() + "/";
  config.root = "<CacheConfig userdata_max_num='2'/>";
  Start();
  agent->SetDumpDir(dumps.path());
  frame->userData = R"({"likes": 3})";
  frame->userDataDumpDir = folder.c_str();
  Still(5);
  // Five frames are stamped 1100000 to 1500000. With a maximum of 2 in the configuration, the
  // newest three files are found.
  ASSERT_EQ(dumps.List(), (Texts{"1300000.json", "1400000.json", "1500000.json"}));
  EXPECT_EQ(ParseStrictJson(dumps.Read("1500000.json"))["likes"], 3);
}

TEST_F(Log, LevelIsSetByCreateThenByTheHostAndOverruledByTheProperty) {
  // Drops what was logged before, so that the returned text comes from this abort alone.
  const auto logOfAbort = [&](LogCapture& log) {
    log.Take();
    orkoTambAgentAbort(agent->handle());
    return log.Take();
  };
  const ScopedProperty unset("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "");
  // Starting from level 0 shows that the lines below appear because Create raised the level to 4.
  LogCapture log(/*level=*/0);
  Start();
  EXPECT_THAT(log.Take(),
              HasSubstr("] logLevel 4 version liborko_tamb_agent.so V1.5.6.10 Compiled"));
  EXPECT_THAT(logOfAbort(log), HasSubstr("] FlowNode Abort ....\n"));

  // The level belongs to no single agent, so a null handle is accepted. Level 3 keeps the info
  // line with the time cost and drops the FlowNode line that level 4 let through.
  EXPECT_EQ(orkoTambAgentSetLogLevel(nullptr, 3), kQRetOk);
  EXPECT_THAT(logOfAbort(log),
              testing::AllOf(testing::StartsWith("I QEL_TAMB_AGENT: [orko_tamb_agent.cpp:"),
                             HasSubstr("] orkoTambAgentAbort total timecost "),
                             Not(HasSubstr("FlowNode"))));

  // The property has to be in place before the level is set. Its 0 then beats the 5 asked for and
  // nothing is logged.
  const ScopedProperty silent("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "0");
  orkoTambAgentSetLogLevel(nullptr, 5);
  EXPECT_EQ(logOfAbort(log), "");
}

TEST_F(Log, HoldsALongAnswerWholeInPiecesThatEndAtABrace) {
  frame.Scene(kNightScene, 0.9f);
  Start();
  RunTo("Recommending");
  // Capturing starts only now, so the log holds the pieces of the next answer and not those of
  // earlier frames.
  LogCapture log;
  ASSERT_GT(Next().text.size(), 1024u);

  const std::string marker = "] _PrepareReturnData = ";
  Texts pieces;
  std::istringstream lines(log.Take());
  for (std::string line; std::getline(lines, line);) {
    if (const size_t at = line.find(marker); at != line.npos)
      pieces.push_back(line.substr(at + marker.size()));
  }
  ASSERT_GE(pieces.size(), 2u);
  // The first piece runs up to and including the first closing brace at offset 350 or later. A
  // brace at offset 400 would give a piece of 401 characters.
  EXPECT_EQ(pieces[0].size(), last.text.find('}', 350) + 1);
  std::string whole;
  for (const std::string& piece : pieces) whole += piece;
  // The answer ends in a line feed that the joined pieces lack, so it is added before comparing.
  EXPECT_PRED_FORMAT2(SameJsonText, whole + "\n", last.text);
}

}  // namespace
}  // namespace tamb::test
