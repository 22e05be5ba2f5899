// The sample configurations and the example's embedding work space, and scripts that use them.
#pragma once

#include <filesystem>
#include <string>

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
    example::SetUpStandIns(path(), "zh");
  }

  Script Load(const std::string& text) const { return {text, path()}; }

 private:
  // Scripts set these, and the next test must not find them.
  ScopedProperty logLevel_{"VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "0"};
  ScopedProperty dump_{"VENDOR_MBT_TAMBAGENT_DUMP", "0"};
};

}  // namespace tamb::test
