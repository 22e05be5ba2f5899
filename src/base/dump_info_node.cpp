#include "base/dump_info_node.h"

#include "platform/log.h"
#include "platform/properties.h"

namespace tamb {

DumpInfoNode::DumpInfoNode() {
  LOGD("DumpInfoNode create ....");
  waterInfoNode_ = std::make_unique<WaterInfoNode>();
  openDumpFlag = qel::getIntProperty("vendor.mbt.TambAgent.dump", 0);
  LOGD("DumpInfoNode DumpDir = %s, Tag = %s, Name = %s openDumpFlag = %d ....", dumpDir.c_str(),
       tag.c_str(), name.c_str(), openDumpFlag);
}

DumpInfoNode::~DumpInfoNode() { LOGD("DumpInfoNode release ...."); }

}  // namespace tamb
