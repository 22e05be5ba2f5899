// A model loaded on the network runtime, with the buffers of its inputs and outputs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "embedding/core/label_match.h"
#include "embedding/embedding_config.h"
#include "platform/mem_allocator.h"
#include "platform/zolt_helper.h"

namespace tamb {

struct InferQuery {
  std::string query;
  std::string category;
};

struct ModelInferParams {
  std::vector<InferQuery> queries;
};

class NetBase {
 public:
  virtual ~NetBase() { NetBase::deinit(); }

  virtual int32_t init(const NetInitParam& param);
  virtual int32_t deinit();

  // One result for each query, in order. Must not overlap any other call.
  virtual int32_t process(const ModelInferParams& params, std::vector<MatchResult>& results) = 0;

 protected:
  struct IoBuffer {
    NodeConfig node;
    qel::ZOLTBuff buff;
  };

  bool inited = false;
  qel::MemAlloctor memAlloctor{"default", "default"};
  std::unique_ptr<qel::ZOLTHelper> zoltHelper;

  // In the order of the configured nodes.
  std::vector<IoBuffer> iBuffs;
  std::vector<IoBuffer> oBuffs;

 private:
  int32_t loadModel(const qel::ZOLTInitParam& runtimeParam, int32_t graphId);
  int32_t fetchBuffers(const std::vector<NodeConfig>& nodes, qel::ZOLTBuffType type,
                       std::vector<IoBuffer>& buffers);
};

}  // namespace tamb
