#include "base/args_serialization_node.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/args_json.h"
#include "platform/file_ops.h"
#include "platform/log.h"
#include "utils/files.h"
#include "utils/json_text.h"
#include "utils/nv21.h"
#include "utils/text.h"

namespace tamb {
namespace {

// Marks the frames worth a look. Whatever collects the dumps may rely on the misspelling.
const char* FrameMark(const QTambAgentInArgs& in, bool hasComposition) {
  if (hasComposition) return "_compostion";
  return in.sodResult ? "_sod" : "";
}

std::string ArgsFileName(const std::string& caseName, const QTambAgentInArgs& in,
                         const char* mark) {
  return caseName + "_CameraAgentParams_reqId" + std::to_string(in.timeStamp) + mark + ".json";
}

std::string PictureFileName(const std::string& caseName, const QTambAgentInArgs& in,
                            const char* mark) {
  using std::to_string;
  return caseName + "_cameraAgent_" + to_string(in.image.width) + "x" + to_string(in.image.height) +
         "_format" + to_string(in.image.format) + "_fn0_reqId" + to_string(in.timeStamp) + "_in_0" +
         mark + ".nv21";
}

void WriteJsonFile(const std::string& path, const Json::Value& value, const char* what) {
  if (qel::FileOps::write(path, {StyledJsonText(value)})) {
    LOGD("%s has been writen to file %s", what, path.c_str());
  } else {
    LOGW("Failed to open file %s", path.c_str());
  }
}

// Keeps the names that come last in byte order, which are the newest among stamps of one length.
void PruneJsonFiles(const std::string& folder, int32_t keepCount) {
  std::vector<std::string> files;
  GetFileListByRegex(folder, files, R"(.*\.json)", /*recursive=*/false);
  for (const std::string& file : files) LOGD("Before file = %s", file.c_str());

  std::sort(files.begin(), files.end(), std::greater<>());
  while (files.size() > static_cast<size_t>(std::max(keepCount, 0))) {
    LOGD("remove file = %s", files.back().c_str());
    std::remove(files.back().c_str());
    files.pop_back();
  }
  for (const std::string& file : files) LOGD("After file = %s", file.c_str());
}

}  // namespace

TambAgentArgsSerializationNode::TambAgentArgsSerializationNode(
    const DumpInfoNode& dumpInfo, const QTambAgentCreateArgs& createArgs)
    : caseName_(SafeRelativePath(OrEmpty(createArgs.caseName))), dumpInfoNode_(dumpInfo) {
  LOGD("TambAgentArgsSerializationNode create ....");
  _SerializationCreateArgs(createArgs);
}

TambAgentArgsSerializationNode::~TambAgentArgsSerializationNode() {
  LOGD("TambAgentArgsSerializationNode release ....");
}

void TambAgentArgsSerializationNode::_SerializationCreateArgs(
    const QTambAgentCreateArgs& createArgs) {
  const bool dumps = dumpInfoNode_.Dumps(TAMB_AGENT_DUMP_ARGS);
  LOGD(
      "_SerializationCreateArgs dumpInfoNode->GetOpenDumpFlag() = %d, TAMB_AGENT_DUMP_ARGS = %d, "
      "res = %d",
      dumpInfoNode_.GetOpenDumpFlag(), TAMB_AGENT_DUMP_ARGS, dumps);
  if (dumps) WriteArgs(dumpRoot_["QTambAgentCreateArgs"], createArgs);
}

void TambAgentArgsSerializationNode::Serialize(const QTambAgentInitArgs& /*initArgs*/) {
  if (!dumpInfoNode_.Dumps(TAMB_AGENT_DUMP_ARGS)) return;
  dumpRoot_["QTambAgentInitArgs"] = Json::objectValue;
}

void TambAgentArgsSerializationNode::Serialize(const QTambAgentInArgs& in,
                                               const QTambAgentOutArgs& out) {
  _SerializationInArgs(in);
  _SerializationOutArgs(out);
}

void TambAgentArgsSerializationNode::_SerializationInArgs(const QTambAgentInArgs& in) {
  LOGD("Start to dump pInArgs");
  if (dumpInfoNode_.Dumps(TAMB_AGENT_DUMP_ARGS)) WriteArgs(dumpRoot_["QTambAgentInArgs"], in);
}

void TambAgentArgsSerializationNode::_SerializationOutArgs(const QTambAgentOutArgs& out) {
  if (!dumpInfoNode_.Dumps(TAMB_AGENT_DUMP_ARGS) || !out.outputJsonInfo) return;
  dumpRoot_["QTambAgentOutArgs"]["outputJsonInfo"] = out.outputJsonInfo;
}

void TambAgentArgsSerializationNode::DumpFrame(const QTambAgentInArgs& in,
                                               bool hasComposition) const {
  LOGD("dumpInfoNode->GetOpenDumpFlag() = %d", dumpInfoNode_.GetOpenDumpFlag());
  const char* mark = FrameMark(in, hasComposition);
  if (dumpInfoNode_.Dumps(TAMB_AGENT_DUMP_ARGS)) {
    const std::string name = ArgsFileName(caseName_, in, mark);
    LOGD("Dump json info to file %s", name.c_str());
    WriteJsonFile(_PathOf(name), dumpRoot_, "Json data");
  }
  if (dumpInfoNode_.Dumps(TAMB_AGENT_DUMP_FRAME)) {
    const std::string name = PictureFileName(caseName_, in, mark);
    LOGD("Dump yuv image to file %s", name.c_str());
    WriteNv21File(in.image, _PathOf(name));
  }
}

void TambAgentArgsSerializationNode::DumpUserData(const QTambAgentInArgs& in, int32_t keepCount) {
  if (!in.userData || !in.userDataDumpDir) return;
  if (*in.userData == '\0') {
    LOGD("tmpData is empty!");
    return;
  }
  const std::string folder = in.userDataDumpDir;
  if (!MakeDirRecursion(folder)) {
    LOGW("dumpDir = %s create failed!", folder.c_str());
    return;
  }
  // Good files are never given up for data that cannot be stored.
  const auto userData = ParseJsonText(in.userData, TrailingText::kRefused);
  if (!userData) {
    LOGW("userData is not valid JSON, skip!");
    return;
  }
  PruneJsonFiles(folder, keepCount);
  const char* separator = EndsWith(folder, "/") ? "" : "/";
  WriteJsonFile(folder + separator + std::to_string(in.timeStamp) + ".json", *userData, "Userdata");
}

}  // namespace tamb
