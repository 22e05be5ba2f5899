/*
 * Checks that trouble with writing dumps does not show in the answers. The fixture plays the
 * script once without dumps as the baseline, and each test then spoils the folders in its own way,
 * plays the script with dumps on and compares.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "playback.h"
#include "sample_folder.h"

namespace tamb::test {
namespace {

namespace fs = std::filesystem;

// Files open as usual, and then take only a few bytes. Unlike permissions, this also binds root.
class FullDisk {
 public:
  // Lowers only the soft limit: an unprivileged process could not raise the hard one again. The
  // member initialisers have run by now, so SIGXFSZ is already ignored, and a write beyond the
  // limit fails instead of ending the process.
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &kept_);
    const rlimit limit{kRoom, kept_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, keptHandler_);
  }

  static constexpr rlim_t kRoom = 10;

 private:
  rlimit kept_{};
  void (*const keptHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

class DumpFolder : public testing::Test {
 protected:
  void SetUp() override {
    withoutDumps_ = Play(folder_.Load(ScriptText("portrait")));
    ASSERT_TRUE(fs::is_empty(dumps_));
    ASSERT_TRUE(fs::is_empty(modelDumps_));
    ASSERT_FALSE(fs::is_empty(userData_));
  }

  // Must stay first, as the members below are initialised from it.
  const SampleFolder folder_;
  const fs::path dumps_ = folder_.path() + "/dump";
  const fs::path modelDumps_ = folder_.ModelDumps();
  const fs::path userData_ = folder_.path() + "/user";
  const Script script_ = folder_.Load(ScriptText("portrait") + "dump 1");
  std::vector<Answer> withoutDumps_;
};

TEST_F(DumpFolder, AFullOneChangesNoOutput) {
  std::vector<Answer> answers;
  {
    // The inner block lifts the limit before the checks, so that it does not cut off what the test
    // itself writes.
    const FullDisk disk;
    answers = Play(script_);
  }
  EXPECT_PRED_FORMAT2(SameAnswers, answers, withoutDumps_);

  for (const fs::path& path : {dumps_, modelDumps_}) {
    // An empty folder would mean that no dump had met the limit.
    ASSERT_FALSE(fs::is_empty(path)) << path;
    for (const auto& file : fs::directory_iterator(path))
      EXPECT_LE(file.file_size(), FullDisk::kRoom) << file.path();
  }
}

TEST_F(DumpFolder, AnUnwritableOneChangesNoOutput) {
  for (const fs::path& path : {dumps_, modelDumps_, userData_}) {
    fs::remove_all(path);
    fs::create_directory_symlink("/proc/self", path);  // Not even root makes files there.
  }
  EXPECT_PRED_FORMAT2(SameAnswers, Play(script_), withoutDumps_);
}

TEST_F(DumpFolder, AFileInItsPlaceChangesNoOutput) {
  for (const fs::path& path : {dumps_, modelDumps_, userData_}) {
    fs::remove_all(path);
    folder_.Write(fs::relative(path, folder_.path()), "not a folder");
  }
  EXPECT_PRED_FORMAT2(SameAnswers, Play(script_), withoutDumps_);
}

}  // namespace
}  // namespace tamb::test
