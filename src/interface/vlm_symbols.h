// The model's library, opened at run time so that the agent also works on phones without it.
#pragma once

#include <memory>

#include "interface/preview_llm.h"

namespace tamb {

class TambAgentVLMSymbols {
 public:
  // The process's one copy. It is loaded by the first call, never retried, and closed at exit, or
  // later by a holder that outlives that.
  static std::shared_ptr<const TambAgentVLMSymbols> Get();

  explicit TambAgentVLMSymbols(const char* fileName);

  // Without the library or one of its entry points, these answer null and kQRetFailed.
  void* Create(QPreviewLLMCreateParam* param) const;
  int Init(void* handle, QPreviewLLMInitParam* param) const;
  int Query(void* handle, QPreviewLLMQueryParam* param) const;
  int Deinit(void* handle) const;
  int Destroy(void* handle) const;

 private:
  struct Closer {
    void operator()(void* library) const;
  };

  decltype(&orkoPreviewLLMCreate) create_ = nullptr;
  decltype(&orkoPreviewLLMInit) init_ = nullptr;
  decltype(&orkoPreviewLLMQuery) query_ = nullptr;
  decltype(&orkoPreviewLLMDeinit) deinit_ = nullptr;
  decltype(&orkoPreviewLLMDestroy) destroy_ = nullptr;
  std::unique_ptr<void, Closer> library_;  // Null unless every entry point was found.
};

}  // namespace tamb
