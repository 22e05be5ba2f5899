/*
 * Sends frames through the dumping node and checks the files it leaves in a temporary folder, by
 * name and by content. One fixture builds a node, serializes the arguments of a single frame and
 * then dumps it, with a property choosing which files are written. The other calls DumpUserData
 * alone, which stores a JSON text under the frame's time stamp and prunes older files beside it.
 * Failures are read from the log.
 */
#include "base/args_serialization_node.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/frame_builder.h"
#include "support/sandbox.h"
#include "utils/json_text.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class FrameDump : public testing::Test {
 protected:
  FrameDump() { frame.Picture(4, 2, /*padding=*/4)->timeStamp = 42; }

  // A fresh agent's first frame, dumped into `folder` below the sandbox.
  void Run(const char* property, bool hasComposition = false, const char* caseName = "case",
           const std::string& folder = "") {
    const ScopedProperty dump("VENDOR_MBT_TAMBAGENT_DUMP", property);
    DumpInfoNode settings;
    TambAgentArgsSerializationNode node(settings, {"/etc/camera", caseName, nullptr, true, "en"});
    // The folder is set after the node is built, yet the dumps land there, so the node has to see
    // later changes to settings.
    settings.dumpDir = dir.path() + folder;
    node.Serialize(QTambAgentInitArgs{7});
    node.Serialize(frame, QTambAgentOutArgs{"{}"});
    node.DumpFrame(frame, hasComposition);
  }

  TempDir dir;
  FrameBuilder frame;
};

TEST_F(FrameDump, EachDumpHasItsOwnBit) {
  Run("");
  // 10 is 8 + 2, so neither the argument bit (1) nor the picture bit (4) is set.
  Run("10");
  EXPECT_THAT(dir.List(), IsEmpty());
  Run("4");
  const char* picture = "case_cameraAgent_4x2_format18_fn0_reqId42_in_0.nv21";
  ASSERT_THAT(dir.List(), ElementsAre(picture));
  // NV21 takes 4 * 2 luma bytes and half as many for colour, 12 in all. The padding asked for in
  // the constructor must not reach the file.
  EXPECT_EQ(dir.Read(picture), std::string(12, '\x80'));
}

TEST_F(FrameDump, TheArgumentFileHoldsAllFourRecords) {
  Run("1");
  ASSERT_THAT(dir.List(), ElementsAre("case_CameraAgentParams_reqId42.json"));
  const std::string text = dir.Read(dir.List()[0]);
  EXPECT_THAT(text, HasSubstr("\n\t\"QTambAgentInitArgs\" : {},\n"));

  Json::Value dump = ParseJsonText(text).value();
  EXPECT_EQ(dump["QTambAgentInArgs"]["timeStamp"], "42");
  EXPECT_EQ(dump["QTambAgentOutArgs"]["outputJsonInfo"], "{}");
  EXPECT_EQ(dump["QTambAgentCreateArgs"], ParseJsonText(R"({"xmlPath": "/etc/camera",
      "caseName": "case", "previewWorkSpace": "", "useVLM": true, "systemLanguage": "en"})")
                                              .value());
}

TEST_F(FrameDump, NamesMarkACompositionBeforeSalientObjects) {
  frame.Salient({});
  Run("5", /*hasComposition=*/false);
  // Salient objects are still present, so the composition mark replaces theirs. Only DumpFrame is
  // told of the composition, so neither file name can be settled before that call.
  Run("5", /*hasComposition=*/true);
  EXPECT_THAT(dir.List(),
              ElementsAre("case_CameraAgentParams_reqId42_compostion.json",
                          "case_CameraAgentParams_reqId42_sod.json",
                          "case_cameraAgent_4x2_format18_fn0_reqId42_in_0_compostion.nv21",
                          "case_cameraAgent_4x2_format18_fn0_reqId42_in_0_sod.nv21"));
}

TEST_F(FrameDump, TheCaseNameCannotLeadOutOfTheFolder) {
  // The two dots of the case name become underscores but its slash stays, so the folder __ has to
  // exist beforehand. The JSON keeps the name unchanged.
  dir.Write("dumps/__/keep", "");
  Run("1", false, "../up", "/dumps");
  EXPECT_THAT(dir.List(), ElementsAre("dumps"));
  EXPECT_THAT(dir.Read("dumps/__/up_CameraAgentParams_reqId42.json"), HasSubstr("\"../up\""));
}

TEST_F(FrameDump, AMissingFolderIsReportedAndNotCreated) {
  LogCapture log;
  Run("5", false, nullptr, "/missing");
  EXPECT_THAT(log.Take(), HasSubstr("Failed to open file " + dir.path() +
                                    "/missing/_CameraAgentParams_reqId42.json"));
  EXPECT_THAT(dir.List(), IsEmpty());
}

class UserData : public testing::Test {
 protected:
  void Store(const char* text, int32_t keepCount) {
    QTambAgentInArgs in{};
    in.timeStamp = 400;
    in.userData = text;
    in.userDataDumpDir = folder.c_str();
    TambAgentArgsSerializationNode::DumpUserData(in, keepCount);
  }

  TempDir dir;
  // Declared after dir, which it reads while being initialised.
  std::string folder = dir.path() + "/";
};

TEST_F(UserData, IsRestyledWithItsCommentsIntoAFolderThatIsMadeForIt) {
  folder += "a/b";
  Store("// note\n{\"b\":1,\"a\":\"x\"}", 1);
  EXPECT_EQ(dir.Read("a/b/400.json"), "// note\n{\n\t\"a\" : \"x\",\n\t\"b\" : 1\n}\n");
}

TEST_F(UserData, PruningKeepsTheLastJsonNamesInByteOrder) {
  for (const char* name : {"100.json", "200.json", "30.json", "0json", "0.json.bak", "0/1.json"}) {
    dir.Write(name, "");
  }
  // Only 100, 200 and 30 count as older files: the other names lack the exact ending or lie in a
  // subfolder. In byte order 30 comes after 200, so 100 goes, and 400.json is kept on top of the
  // two.
  Store("{}", 2);
  EXPECT_THAT(dir.List(),
              ElementsAre("0", "0.json.bak", "0json", "200.json", "30.json", "400.json"));
  // A negative count acts as zero, and even then the file just stored stays.
  Store("{}", -1);
  EXPECT_THAT(dir.List(), ElementsAre("0", "0.json.bak", "0json", "400.json"));
  EXPECT_EQ(dir.Read("0/1.json"), "");
}

TEST_F(UserData, ATextThatCannotBeStoredPrunesNothing) {
  dir.Write("100.json", "");
  // A count of 0 would remove 100.json if pruning ran before the text was checked.
  Store(nullptr, 0);
  Store("", 0);
  LogCapture log;
  for (const std::string& text : {std::string("{\"a\":"), {"{} x"}, std::string(100'000, '[')}) {
    Store(text.c_str(), 0);
    EXPECT_THAT(log.Take(), HasSubstr("userData is not valid JSON")) << text.substr(0, 8);
  }
  EXPECT_THAT(dir.List(), ElementsAre("100.json"));
}

TEST_F(UserData, FailuresAreNotLoggedAsWritten) {
  // /dev/full can be opened but refuses every write, so the failure appears only after the open
  // has succeeded.
  ASSERT_EQ(symlink("/dev/full", (folder + "400.json").c_str()), 0);
  LogCapture log;
  Store("{}", 5);
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("Failed to open file"), Not(HasSubstr("writen"))));
  folder = "";
  Store("{}", 5);
  EXPECT_THAT(log.Take(), HasSubstr("dumpDir =  create failed!"));
}

}  // namespace
}  // namespace tamb::test
