// The embedding's files, from loading them to the labels of one batch.

#include <cstdint>
#include <iterator>
#include <thread>

#include "embedding/embedding_app.h"
#include "harness.h"
#include "orko_tamb_agent.h"
#include "workspace_files.h"

namespace tamb::fuzz {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orkoTambAgentSetLogLevel(nullptr, 0);
  static const WorkspaceFiles files;
  files.Write({reinterpret_cast<const char*>(data), size});

  const char* queries[] = {"猫", "x", "人物", "x", "暖色 x", "x"};  // As many as the batch.
  const char* categories[] = {"主体", "氛围", "背景", "光影", "色彩", "线条"};
  EmbeddingApp app(0);
  if (app.create({ScratchFolder().c_str()}) != kQRetOk || app.init() != kQRetOk) return 0;
  Require(app.process({std::size(queries), queries, categories}) == kQRetOk, "not dispatched");
  while (app.taskState() == EmbeddingApp::DISPATCHED) std::this_thread::yield();
  return 0;
}

}  // namespace tamb::fuzz
