#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/file_ops.h"
#include "robustness/phone_dump_folder.h"

namespace tamb::fuzz {
namespace {

struct Folder {
  Folder() { Require(mkdtemp(path.data()), "cannot make", path); }
  ~Folder() { std::filesystem::remove_all(path); }

  std::string path = std::filesystem::temp_directory_path() / "tamb_fuzz_XXXXXX";
};

}  // namespace

void Require(bool holds, const char* what, std::string_view evidence) {
  if (holds) return;
  std::printf("%s: %s\n", what, std::string(evidence).c_str());  // stderr has the agent's log.
  std::fflush(stdout);
  std::abort();
}

const std::string& ScratchFolder() {
  static const Folder folder;
  // Never made, as the folder of the other dumps is not: the fuzzers would fill the disk.
  static const test::PhoneDumpFolder phoneDumps(folder.path + "/phone_dump");
  return folder.path;
}

std::string ReadFile(const std::string& path) {
  const auto content = qel::FileOps::read(path);
  Require(content.has_value(), "cannot read", path);
  return *content;
}

void WriteFile(const std::string& path, std::string_view content) {
  std::remove(path.c_str());  // Some file systems flush a file that is overwritten.
  Require(qel::FileOps::write(path, {content}), "cannot write", path);
}

}  // namespace tamb::fuzz
