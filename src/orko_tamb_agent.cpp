// The C interface: a thin shell around FlowNode that checks pointers, times the calls and lets no
// exception out.

#include "orko_tamb_agent.h"

#include <exception>

#include "flow/flow_node.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace {

using tamb::FlowNode;

constexpr char kLogLevelProperty[] = "vendor.orko.tamb_agent.log_level";
constexpr int kLogLevelAfterCreate = 4;

constexpr QTambAgentVersion kVersion = {
    1, 5, 6, 10, "liborko_tamb_agent.so V1.5.6.10", "Compiled on " __DATE__ " at " __TIME__};

FlowNode& Agent(void* handle) { return *static_cast<FlowNode*>(handle); }

// The work of orkoTambAgentSetLogLevel, which Create calls by this name: the exported one could be
// taken over by a namesake elsewhere in the host's process.
void SetLogLevel(int level) { qel::Default::getDebugger().setLogLevel(level, kLogLevelProperty); }

// Runs the work of the function `name` and logs how long it took.
template <typename Work>
int Run(const char* name, Work work) noexcept {
  const qel::TimeCounter timer;
  int result = kQRetFailed;
  try {
    result = work();
  } catch (const std::exception& error) {
    LOGE("%s failed: %s", name, error.what());
  } catch (...) {
    LOGE("%s failed", name);
  }
  LOGI("%s total timecost %6.3f ms", name, timer.elapsedMs());
  return result;
}

}  // namespace

void* orkoTambAgentCreate(const QTambAgentCreateArgs* pCreateArgs) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(pCreateArgs, nullptr);
  SetLogLevel(kLogLevelAfterCreate);
  LOGI("logLevel %d version %s %s", qel::logSink.level(), kVersion.versionText, kVersion.buildText);

  FlowNode* agent = nullptr;
  Run(__func__, [&] {
    agent = new FlowNode(*pCreateArgs);
    return kQRetOk;
  });
  return agent;
}

int orkoTambAgentSetParam(void* handle, int type, void* pValue) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(handle && pValue, kQRetInvalidParam);
  return Run(__func__, [&] { return Agent(handle).SetParam(type, pValue); });
}

int orkoTambAgentGetParam(void* handle, int /*type*/, void* pValue) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(handle && pValue, kQRetInvalidParam);
  return Run(__func__, [&] { return Agent(handle).GetParam(); });
}

int orkoTambAgentInit(void* handle, const QTambAgentInitArgs* pInitArgs) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(handle && pInitArgs, kQRetInvalidParam);
  return Run(__func__, [&] { return Agent(handle).Init(*pInitArgs); });
}

int orkoTambAgentProcess(void* handle, const QTambAgentInArgs* pInArgs,
                         QTambAgentOutArgs* pOutArgs) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(handle && pInArgs && pOutArgs, kQRetInvalidParam);
  return Run(__func__, [&] { return Agent(handle).Process(*pInArgs, *pOutArgs); });
}

int orkoTambAgentAbort(void* handle) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(handle, kQRetInvalidParam);
  return Run(__func__, [&] { return Agent(handle).Abort(); });
}

int orkoTambAgentUninit(void* handle) {
  const qel::ScopeTrace trace(__func__);
  CHECK_OR_RETURN(handle, kQRetInvalidParam);
  return Run(__func__, [&] { return Agent(handle).UnInit(); });
}

void orkoTambAgentDestory(void* handle) {
  const qel::ScopeTrace trace(__func__);
  if (!handle) {
    LOGE("handle is nullptr!");
    return;
  }
  Run(__func__, [&] {
    delete &Agent(handle);
    return kQRetOk;
  });
}

const QTambAgentVersion* orkoTambAgentGetVersion() { return &kVersion; }

const char* orkoTambAgentGetLastError(void* /*handle*/) {
  LOGW("orkoTambAgentGetLastError not impletemented!");
  return nullptr;
}

int orkoTambAgentSetLogLevel(void* /*handle*/, int level) {
  SetLogLevel(level);
  return kQRetOk;
}
