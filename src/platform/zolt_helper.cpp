#include "platform/zolt_helper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/log.h"
#include "platform/network/encoder.h"
#include "platform/network/model_error.h"

namespace qel {
namespace {

// One of the model's inputs and outputs.
struct Port {
  const char* name;
  ZOLTBuffType type;
  int32_t index;  // Among the ports of its type.
  int32_t n, h, w;
  std::vector<float> memory = {};  // Empty where the caller brings its own.
  const float* lent = nullptr;

  int32_t count() const { return n * h * w; }
  int32_t bytes() const { return count() * static_cast<int32_t>(sizeof(float)); }

  // What the coming run reads; null when there is nothing. Ends the loan.
  const float* TakeInput() {
    if (lent) return std::exchange(lent, nullptr);
    return memory.empty() ? nullptr : memory.data();
  }
};

std::array<Port, 3> PortsOf(const EncoderConfig& config) {
  return {{{"inputs_embeds", kZOLTBuffInput, 0, config.batch, config.maxInputLen, config.hidden},
           {"attention_mask", kZOLTBuffInput, 1, config.batch, config.maxInputLen, 1},
           {"sentence_embedding", kZOLTBuffOutput, 0, config.batch, 1, config.hidden}}};
}

bool CallerBringsMemory(const ZOLTInitParam& param, const Port& port) {
  return port.type == kZOLTBuffInput &&
         std::any_of(param.inputNodes.begin(), param.inputNodes.end(),
                     [&](const ZOLTNode& node) { return node.name == port.name && !node.alloc; });
}

std::string ConfigPathBeside(const std::string& modelPath) {
  return modelPath.substr(0, modelPath.rfind('/') + 1) + "config.json";
}

}  // namespace

struct ZOLTHelper::Session {
  Session(const ZOLTInitParam& param, const MemAlloctor& allocator)
      : config(ReadEncoderConfig(ConfigPathBeside(param.modelPath))),
        weights(ReadEncoderWeights(param.modelPath, config)),
        ports(PortsOf(config)) {
    for (Port& port : ports) {
      if (!CallerBringsMemory(param, port)) port.memory = allocator.allocateZeroed(port.count());
    }
  }

  Port* FindPort(ZOLTBuffType type, int32_t index, const char* name) {
    if (!name) name = "";
    for (Port& port : ports) {
      if (port.type != type) continue;
      if (index == kZOLTByName ? std::strcmp(name, port.name) == 0 : index == port.index) {
        return &port;
      }
    }
    LOGE("the model has no %s node '%s' (index %d)", type == kZOLTBuffInput ? "input" : "output",
         name, index);
    return nullptr;
  }

  EncoderConfig config;
  EncoderWeights weights;
  std::array<Port, 3> ports;
};

ZOLTHelper::ZOLTHelper(int32_t /*engine*/) {}

ZOLTHelper::~ZOLTHelper() = default;

// The CPU has one graph and no power modes, so both parameters are accepted and change nothing.
int32_t ZOLTHelper::setInitParam(int32_t id, const void* value) {
  CHECK_OR_RETURN(id == kZOLTInitParamGraphId || id == kZOLTInitParamSetForwardPowerModeValid,
                  kZOLTInvalidParam);
  CHECK_OR_RETURN(value != nullptr, kZOLTInvalidParam);
  return kZOLTOk;
}

int32_t ZOLTHelper::init(const ZOLTInitParam& param, MemAlloctor* allocator,
                         ZOLTLoadType loadType) {
  deinit();
  CHECK_OR_RETURN(allocator != nullptr && loadType == kZOLTLoadFromFile, kZOLTInvalidParam);
  try {
    session_ = std::make_unique<Session>(param, *allocator);
  } catch (const ModelError& error) {
    LOGE("cannot load the network: %s", error.what());
    return kZOLTFileError;
  }
  return kZOLTOk;
}

int32_t ZOLTHelper::getBuff(ZOLTBuff& buff, ZOLTBuffType type, int32_t index, const char* name) {
  CHECK_OR_RETURN(session_ != nullptr, kZOLTWrongState);
  Port* port = session_->FindPort(type, index, name);
  if (!port) return kZOLTInvalidParam;
  buff = {port->n, port->h, port->w, 1, kZOLTFloat32, port->bytes()};
  if (!port->memory.empty()) buff.data = port->memory.data();
  return kZOLTOk;
}

int32_t ZOLTHelper::setBuff(const ZOLTBuff& buff, ZOLTBuffType type, int32_t index,
                            const char* name) {
  CHECK_OR_RETURN(session_ != nullptr, kZOLTWrongState);
  CHECK_OR_RETURN(type == kZOLTBuffInput, kZOLTInvalidParam);
  Port* port = session_->FindPort(type, index, name);
  if (!port) return kZOLTInvalidParam;
  CHECK_OR_RETURN(buff.data != nullptr && buff.len >= port->bytes(), kZOLTInvalidParam);
  port->lent = static_cast<const float*>(buff.data);
  return kZOLTOk;
}

int32_t ZOLTHelper::run() {
  CHECK_OR_RETURN(session_ != nullptr, kZOLTWrongState);
  auto& [embeddingsPort, maskPort, outputPort] = session_->ports;
  const float* embeddings = embeddingsPort.TakeInput();
  const float* mask = maskPort.TakeInput();
  CHECK_OR_RETURN(embeddings != nullptr && mask != nullptr, kZOLTWrongState);
  EncodeSentences(session_->config, session_->weights, embeddings, mask, outputPort.memory.data());
  return kZOLTOk;
}

void ZOLTHelper::deinit() { session_.reset(); }

}  // namespace qel
