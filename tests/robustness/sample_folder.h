// The sample configurations and the example's embedding work space, and scripts that use them.
// Their dumps go into the subfolder "dump", and the model's into "phone_dump/script".
#pragma once

#include <filesystem>
#include <string>

#include "phone_dump_folder.h"
#include "platform/file_ops.h"
#include "script.h"
#include "stand_ins.h"
#include "support/sandbox.h"

namespace tamb::test {

inline std::string ScriptText(const std::string& name) {
  return qel::FileOps::read(SOURCE_DIR "/tests/robustness/scripts/" + name + ".txt").value();
}

class SampleFolder : public TempDir {
 public:
  SampleFolder() {
    std::filesystem::copy(SOURCE_DIR "/examples/config", path());
    std::filesystem::create_directory(path() + "/dump");
    std::filesystem::create_directories(ModelDumps());
    example::SetUpStandIns(path(), "zh");
  }

  Script Load(const std::string& text) const { return {text, path()}; }

  // Where the model's input dumps of every script land.
  std::string ModelDumps() const { return path() + "/phone_dump/script"; }

 private:
  // Scripts set these, and the next test must not find them.
  ScopedProperty logLevel_{"VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "0"};
  ScopedProperty dump_{"VENDOR_MBT_TAMBAGENT_DUMP", "0"};
  const PhoneDumpFolder phoneDumps_{path() + "/phone_dump"};
};

}  // namespace tamb::test
