#pragma once

#include <string>

#include "platform/log.h"

namespace tamb {

// Base of the pipeline's nodes. Their work is called on the concrete class, never through this.
class TambAgentAbstractNode {
 public:
  TambAgentAbstractNode(const TambAgentAbstractNode&) = delete;
  TambAgentAbstractNode& operator=(const TambAgentAbstractNode&) = delete;
  virtual ~TambAgentAbstractNode() = default;

  virtual void SetNodeName(const std::string& name) {
    nodeName = name;
    LOGD("Set nodeName to %s", nodeName.c_str());
  }

 protected:
  explicit TambAgentAbstractNode(const char* name = "TambAgentAbstractNode") : nodeName(name) {}

 private:
  std::string nodeName;
};

}  // namespace tamb
