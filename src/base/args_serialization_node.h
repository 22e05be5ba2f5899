// Writes what crosses the C interface to files, for inspecting a preview afterwards.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

#include "base/dump_info_node.h"
#include "orko_tamb_agent.h"

namespace tamb {

// All records go into one JSON object that is never cleared: a frame's file also holds the create
// and init arguments, and the last values of whatever this frame did not carry. With the argument
// dump off nothing is built.
class TambAgentArgsSerializationNode {
 public:
  // The settings are read at every call, but not by the destructor.
  TambAgentArgsSerializationNode(const DumpInfoNode& dumpInfo,
                                 const QTambAgentCreateArgs& createArgs);
  ~TambAgentArgsSerializationNode();

  void Serialize(const QTambAgentInitArgs& initArgs);
  void Serialize(const QTambAgentInArgs& in, const QTambAgentOutArgs& out);

  // Writes the object and the preview picture, each if its dump is on.
  void DumpFrame(const QTambAgentInArgs& in, bool hasComposition) const;

  // Stores the frame's user data in the host's folder, whatever dumps are on, after pruning that
  // folder's JSON files to `keepCount`.
  static void DumpUserData(const QTambAgentInArgs& in, int32_t keepCount);

 private:
  void _SerializationCreateArgs(const QTambAgentCreateArgs& createArgs);
  void _SerializationInArgs(const QTambAgentInArgs& in);
  void _SerializationOutArgs(const QTambAgentOutArgs& out);
  std::string _PathOf(const std::string& name) const { return dumpInfoNode_.dumpDir + "/" + name; }

  const std::string caseName_;  // Fit to begin a file name.
  Json::Value dumpRoot_{Json::objectValue};
  const DumpInfoNode& dumpInfoNode_;
};

}  // namespace tamb
