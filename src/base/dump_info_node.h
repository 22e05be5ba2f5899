// Which debug dumps an agent writes, and where.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/water_info_node.h"

namespace tamb {

// Bits of the property "vendor.mbt.TambAgent.dump".
enum DumpFlag : int32_t {
  TAMB_AGENT_DUMP_ARGS = 1,
  TAMB_AGENT_DUMP_FRAME = 4,
  TAMB_AGENT_DUMP_MODEL_INPUT = 8,
};

struct LumarDumpInfo {
  virtual ~LumarDumpInfo() = default;

  int32_t openDumpFlag = 0;
  // The agent never creates this folder: whoever wants dumps does.
  std::string dumpDir = "/data/vendor/camera/tamb_agent_dump";
  std::string tag = "ta_tag";
  std::string name = "ta_name";
};

// The property is read once, so a change reaches only the agents created after it.
class DumpInfoNode : public LumarDumpInfo {
 public:
  DumpInfoNode();
  ~DumpInfoNode() override;

  int32_t GetOpenDumpFlag() const { return openDumpFlag; }
  bool Dumps(DumpFlag flag) const { return (openDumpFlag & flag) != 0; }

 private:
  std::unique_ptr<WaterInfoNode> waterInfoNode_;
};

}  // namespace tamb
