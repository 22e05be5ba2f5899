#include "interface/vlm_symbols.h"

#include <dlfcn.h>

#include "orko_tamb_agent.h"
#include "platform/log.h"
#include "utils/text.h"

namespace tamb {
namespace {

constexpr char kLibraryFile[] = "liborko_preview_llm.so";

template <typename Function>
bool Resolve(void* library, const char* name, Function*& entry) {
  entry = reinterpret_cast<Function*>(dlsym(library, name));
  if (!entry) LOGE("dlsym(%s) failed! %s", name, OrEmpty(dlerror()));
  return entry != nullptr;
}

}  // namespace

std::shared_ptr<const TambAgentVLMSymbols> TambAgentVLMSymbols::Get() {
  static const auto symbols = std::make_shared<const TambAgentVLMSymbols>(kLibraryFile);
  return symbols;
}

TambAgentVLMSymbols::TambAgentVLMSymbols(const char* fileName)
    : library_(dlopen(fileName, RTLD_NOW)) {
  void* library = library_.get();
  if (!library) {
    LOGE("TambAgentVLMSymbols failed to dlopen %s! %s", fileName, OrEmpty(dlerror()));
    return;
  }
  const bool complete = Resolve(library, "orkoPreviewLLMCreate", create_) &&
                        Resolve(library, "orkoPreviewLLMInit", init_) &&
                        Resolve(library, "orkoPreviewLLMQuery", query_) &&
                        Resolve(library, "orkoPreviewLLMDeinit", deinit_) &&
                        Resolve(library, "orkoPreviewLLMDestroy", destroy_);
  if (!complete) library_.reset();
}

void TambAgentVLMSymbols::Closer::operator()(void* library) const { dlclose(library); }

void* TambAgentVLMSymbols::Create(QPreviewLLMCreateParam* param) const {
  return library_ ? create_(param) : nullptr;
}

int TambAgentVLMSymbols::Init(void* handle, QPreviewLLMInitParam* param) const {
  return library_ ? init_(handle, param) : kQRetFailed;
}

int TambAgentVLMSymbols::Query(void* handle, QPreviewLLMQueryParam* param) const {
  return library_ ? query_(handle, param) : kQRetFailed;
}

int TambAgentVLMSymbols::Deinit(void* handle) const {
  return library_ ? deinit_(handle) : kQRetFailed;
}

int TambAgentVLMSymbols::Destroy(void* handle) const {
  return library_ ? destroy_(handle) : kQRetFailed;
}

}  // namespace tamb
