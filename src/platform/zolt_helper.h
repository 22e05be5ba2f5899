// The network runtime. This one runs a BERT encoder on the CPU; a phone's own runtime can take its
// place behind the same operations.
//
//   node                  kind    n      h              w       c   values (float32)
//   inputs_embeds         input   batch  max_input_len  hidden  1   word + token type + position
//   attention_mask        input   batch  max_input_len  1       1   0 for padding, else 1
//   sentence_embedding    output  batch  1              hidden  1   zeros for a text of no tokens
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mem_allocator.h"

namespace qel {

enum ZOLTResult : int32_t {
  kZOLTOk = 0,
  kZOLTInvalidParam = 3,  // An unknown node or parameter, or a buffer that does not fit its node.
  kZOLTWrongState = 6,    // No model is loaded, or an input has no memory.
  kZOLTFileError = 18     // The model or its config.json is missing or damaged.
};

enum ZOLTInitParamId : int32_t {
  kZOLTInitParamGraphId = 262,                  // int32_t
  kZOLTInitParamSetForwardPowerModeValid = 264  // bool
};

enum ZOLTLoadType : int32_t { kZOLTLoadFromFile = 1 };
enum ZOLTBuffType : int32_t { kZOLTBuffInput = 0, kZOLTBuffOutput = 1 };
enum ZOLTDataType : int32_t { kZOLTFloat32 = 0 };

// In place of a buffer's index: find it by its node's name.
inline constexpr int32_t kZOLTByName = -1;

struct ZOLTNode {
  std::string name;
  // Whether the runtime provides an input's memory. If not, the caller hands its own to setBuff
  // before every run. Outputs always lie in the runtime's memory.
  bool alloc = false;
  int32_t memType = 0;
};

// The CPU runtime reads the path and the input nodes; the rest tunes accelerators.
struct ZOLTInitParam {
  std::string modelPath;  // A safetensors file, with config.json in the same folder.
  std::string sessionName;
  int32_t inferType = 0;
  std::vector<ZOLTNode> inputNodes;
  std::vector<ZOLTNode> outputNodes;
  int32_t threadNum = 0;
  int32_t lowPrecision = 0;
  int32_t frequency = 0;
  int32_t powerMode = 0;
};

struct ZOLTBuff {
  int32_t n = 0;
  int32_t h = 0;
  int32_t w = 0;
  int32_t c = 0;
  int32_t type = kZOLTFloat32;
  int32_t len = 0;  // In bytes.
  int32_t offset = 0;
  void* data = nullptr;  // Null for an input whose `alloc` is false.
  float scale = 1.0f;
  int32_t zeroPoint = 0;
};

// One loaded model, used by one thread at a time. Operations answer a ZOLTResult and log why they
// failed; only std::bad_alloc is thrown.
class ZOLTHelper {
 public:
  explicit ZOLTHelper(int32_t engine);
  ~ZOLTHelper();

  int32_t setInitParam(int32_t id, const void* value);

  // Loads the model in place of any earlier one.
  int32_t init(const ZOLTInitParam& param, MemAlloctor* allocator, ZOLTLoadType loadType);

  // Describes a node's buffer. The runtime's memory stays valid until deinit.
  int32_t getBuff(ZOLTBuff& buff, ZOLTBuffType type, int32_t index, const char* name);

  // Lends the caller's memory to an input for the next run, and for that run only.
  int32_t setBuff(const ZOLTBuff& buff, ZOLTBuffType type, int32_t index, const char* name);

  // Reads the inputs and fills the output, on the calling thread.
  int32_t run();

  void deinit();

 private:
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace qel
