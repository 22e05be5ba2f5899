/*
 * Owns the vision-language model behind a C-style library and runs its slow calls, creation and
 * queries, on the caller's thread or in the background. A query is accepted only with a handle and
 * a free model; it snapshots its inputs, marks itself running and starts a job that first waits
 * for creation. The library streams text back through OnVLMStreamText into `answer_`, and the job
 * then publishes its final status, which the caller polls. Destruction waits for both jobs before
 * it releases the handle they use.
 */
#include "thinking/vlm_node.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>
#include <utility>

#include "base/dump_info_node.h"
#include "platform/log.h"
#include "platform/timing.h"
#include "utils/files.h"
#include "utils/nv21.h"

namespace tamb {
namespace {

// A setting of the integration with the library; its eight switches are the library's to define.
constexpr char kModelOptions[] = "00000000";
constexpr int32_t kInitMode = 1;
constexpr char kCallerTag[] = "TambAgent";

// Runs `work`, and `onFailure` if it throws. Only running out of memory goes on to the caller: the
// host is told of that, and in the background it ends in the job's future.
template <typename Work, typename OnFailure>
void Attempt(Work work, OnFailure onFailure) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    // The failure is recorded before the exception leaves, so a status never stays at creating or
    // running because memory ran out.
    onFailure();
    throw;
  } catch (...) {
    onFailure();
  }
}

// Attempts the job here, or on a thread of its own. A thread that cannot start is a failure too.
template <typename Job, typename OnFailure>
void Launch(bool sync, std::shared_future<void>& future, Job job, OnFailure onFailure) {
  if (sync) return Attempt(job, onFailure);
  // Copies the job and the handler, because the thread outlives this call and its parameters.
  const auto background = [=] { Attempt(job, onFailure); };
  // std::async throws when it cannot start a thread. The outer Attempt turns that into the same
  // `onFailure`, run on the caller's thread.
  Attempt([&] { future = std::async(std::launch::async, background); }, onFailure);
}

// False when no job was ever started.
bool Wait(const std::shared_future<void>& job, const char* name) {
  // A job that ran synchronously leaves no future either, so false does not mean that nothing was
  // done.
  if (!job.valid()) return false;
  LOGD("%s start ....", name);
  // wait, unlike get, does not rethrow an exception stored in the future, so the destructor can
  // call this after a failed job.
  job.wait();
  LOGD("%s end ....", name);
  return true;
}

void LogQuery(const QPreviewLLMQueryParam& query) {
  for (int step = 1; step <= 4; ++step) LOGD("Prepare query %d ....", step);
  LOGD("queryData = %s , devRotation= %d", query.queryData, query.devRotation);
  LOGD(
      "devRotation = %d, size = %dx%d, uiZoomRatio = %f, format = %d, size = %dx%d, stride = [%d, "
      "%d]",
      query.devRotation, query.width, query.height, query.uiZoomRatio, query.imageFormat,
      query.imageWidth, query.imageHeight, query.stride[0], query.stride[1]);
  LOGD("Prepare query OK ....");
}

// Planes, strides and a height, but rows that are empty, overlap or are absurdly many. Failing the
// query would be final, so none is started: such a frame costs only its own turn.
bool HasContradictorySizes(const QTambImage& image) {
  // A missing plane is not a contradiction. Such a picture passes here, and IsInputValid then
  // fails the query.
  const auto isThere = [&](Nv21Plane k) { return image.data[k] && image.stride[k] > 0; };
  return image.format == kQIFormatNV21 && isThere(kLumaPlane) && isThere(kChromaPlane) &&
         image.height > 0 && !IsReadableNv21(image);
}

// Other formats are the library's to judge.
bool IsInputValid(const QTambImage& image) {
  if (image.format != kQIFormatNV21 || (image.data[0] && image.data[1])) return true;
  LOGE("kQIFormatNV21 data[0] is nullptr =%d or data[1] is nullptr = %d, invalid!", !image.data[0],
       !image.data[1]);
  return false;
}

}  // namespace

VLMNode::VLMNode(_QVLMCreateInitParam_ param) : createInitParam_(std::move(param)) {
  LOGD("VLMNode create ....");
}

VLMNode::~VLMNode() {
  LOGD("VLMNode release ....");
  DeInitAndDestoryVLM();
  LOGD("VLMNode release end ....");
}

void VLMNode::Reset() {
  // A running query is not stopped; only its text loses its receiver. The picture's buffer stays
  // untouched, as that query may still read it, and the cleared flag makes the next accepted query
  // copy a new one.
  answer_.Drop();
  hasPreview_ = false;
}

void VLMNode::CreateAndInitVLMAsyncOrSync() {
  LOGD("CreateAndInitVLM calling ....");
  // Set before the launch: afterwards it could overwrite the final status of a job that has
  // already ended.
  vlmCreateInitSuccess = kQVLMCreating;
  const auto create = [this] { CreateAndInitVLM(); };
  const auto fail = [this] {
    LOGE("CreateAndInitVLM catch error!");
    // The handle goes first, so that whoever reads the new status finds no half-built model. If
    // the thread never started there is no handle, and this does nothing.
    _DestroyModel();
    _EndCreation(kQVLMCreateThrew);
  };
  Launch(createInitParam_.vlmCreateSync, vlmInitFuture_, create, fail);
  LOGD("CreateAndInitVLM calling finish ....");
}

void VLMNode::CreateAndInitVLM() {
  const qel::ScopeTrace trace("CreateAndInitVLM");
  library_ = TambAgentVLMSymbols::Get();

  QPreviewLLMCreateParam create{};
  create.workSpace = createInitParam_.previewWorkSpace.c_str();
  create.dumpDir = createInitParam_.dumpDir.c_str();
  create.options = kModelOptions;
  create.logLevel = qel::Default::getDebugger().level();
  // The handle is visible from here on, before Init has run. That is why a query job waits for the
  // creation job and then checks the handle again.
  vlmHandle = library_->Create(&create);
  if (vlmHandle) {
    LOGD("OrkoPreviewLLMCreateSys success!");
    _InitModel();
  } else {
    LOGE("OrkoPreviewLLMCreateSys failed!");
  }
  // Finished means only that nothing was thrown. Whether there is a usable model is told by
  // `vlmHandle`, which is null after a failed Create or Init.
  _EndCreation(kQVLMCreateFinished);
}

void VLMNode::_InitModel() {
  QPreviewLLMInitParam init{};
  init.mode = kInitMode;
  init.streamCallback = OnVLMStreamText;
  if (library_->Init(vlmHandle, &init) == 0) {
    LOGD("OrkoPreviewLLMInitSys success!");
  } else {
    LOGE("OrkoPreviewLLMInitSys failed!");
    // A model that failed to initialize is destroyed without Deinit, and the null handle makes
    // later queries be refused.
    _DestroyModel();
  }
}

void VLMNode::_EndCreation(QVLMCreateStatus status) {
  LOGD("At last vlmCreateInitSuccess = %d!", status);
  vlmCreateInitSuccess = status;
}

void VLMNode::_CopyPreviewImage(const QTambImage& image) {
  preview_.CopyFrom(image);
  // When the sizes contradict each other the flag stays false, so the next query tries the host's
  // picture of that frame.
  hasPreview_ = !HasContradictorySizes(image);
}

bool VLMNode::QueryVLMAsyncOrSync(const _QVLMQueryParam_& param, const std::string& prompt) {
  // Comes before the checks, so even a refused query cuts off the previous answer.
  answer_.Drop();
  if (!vlmHandle) {
    LOGD("vlmHandle is nullptr, do not run QueryVLMAsyncOrSync!");
    return false;
  }
  // The status is read once into a local, since the job may change it between the test and the
  // log.
  if (const QVLMQueryStatus status = vlmQueryFinished; status != kQVLMQuerySuccess) {
    LOGD("vlmQueryFinished = %d, do not run QueryVLMAsyncOrSync!", status);
    return false;
  }
  if (!hasPreview_) _CopyPreviewImage(*param.image);
  if (!hasPreview_) return false;
  // The job may run after `param` is gone, so it reads this copy. The status check above
  // guarantees that no running query is still using the old one.
  query_ = {prompt, param.hostTimeStamp, param.devRotation, param.uiZoomRatio};

  answer_.Open(param.streamGreeting);
  // Both the open answer and the running status must precede the launch. A quick job could
  // otherwise finish first, and its final status would be overwritten, leaving the model busy for
  // good.
  vlmQueryFinished = kQVLMQueryRunning;
  // The job holds its own copy of the creation future. `this` stays valid because the destructor
  // waits for the job.
  const auto query = [this, creation = vlmInitFuture_] {
    if (creation.valid()) creation.wait();
    if (vlmHandle) return QueryVLM();
    LOGE("QueryVLM async: vlmHandle is nullptr after init wait!");
    vlmQueryFinished = kQVLMQueryFailed;
  };
  Launch(param.vlmRunSync, vlmQueryFuture_, query, [this] { _EndQuery(kQVLMQueryFailed); });
  LOGD("vlmQueryFinished is kQVLMQuerySuccess");
  // True means that the query was accepted, even if its thread could not start; the status is then
  // failed and the next poll reports it.
  return true;
}

void VLMNode::QueryVLM() {
  const qel::ScopeTrace trace("QueryVLM");
  if (!IsInputValid(preview_.image())) {
    vlmQueryFinished = kQVLMQueryFailed;
    return;
  }

  QPreviewLLMQueryParam query = _PrepareQuery();
  // Written before the library is asked, so the input is on disk even when the query fails.
  if (createInitParam_.openDumpFlag & TAMB_AGENT_DUMP_MODEL_INPUT) _DumpInput();

  LOGD("OrkoPreviewLLMQuerySys start ....");
  bool answered = false;
  // An ordinary exception leaves `answered` false and is handled as a failure below. Running out
  // of memory skips the rest, and the handler passed to Launch sets the failed status.
  Attempt([&] { answered = library_->Query(vlmHandle, &query) == 0; }, [] {});
  if (answered) {
    LOGD("OrkoPreviewLLMQuerySys success!");
  } else {
    LOGE("OrkoPreviewLLMQuerySys failed!");
  }
  // The text is closed before the status is published, because the poller fetches the answer as
  // soon as it sees success.
  answer_.Finish();
  _EndQuery(answered ? kQVLMQuerySuccess : kQVLMQueryFailed);
}

void VLMNode::_EndQuery(QVLMQueryStatus status) {
  LOGD("QueryVLM vlmQueryFinished = %d", status);
  vlmQueryFinished = status;
}

QPreviewLLMQueryParam VLMNode::_PrepareQuery() {
  const QTambImage& image = preview_.image();
  QPreviewLLMQueryParam query{};
  query.callerTag = kCallerTag;
  // The text pointer, like the plane pointers copied below, refers to members of this node. They
  // must not change until the library's Query returns.
  query.queryData = query_.queryData.c_str();
  query.devRotation = query_.devRotation;
  query.width = query.imageWidth = image.width;
  query.height = query.imageHeight = image.height;
  query.uiZoomRatio = query_.uiZoomRatio;
  query.imageFormat = image.format;
  std::copy(std::begin(image.data), std::end(image.data), query.data);
  std::copy(std::begin(image.stride), std::end(image.stride), query.stride);
  // Comes back as the last argument of OnVLMStreamText, which is static and finds its node this
  // way.
  query.userContext = this;
  LogQuery(query);
  return query;
}

void VLMNode::_DumpInput() const {
  const QTambImage& image = preview_.image();
  char facts[192];
  std::snprintf(facts, sizeof facts, "_%dx%dx%d_%dx%d_ro%d_uiZoom%f_%lld_vlmIn.nv21", image.width,
                image.height, image.format, image.width, image.height, query_.devRotation,
                query_.uiZoomRatio, static_cast<long long>(query_.timeStamp));
  const std::string path =
      createInitParam_.dumpDir + "/" + SafeRelativePath(createInitParam_.caseName) + facts;
  WriteNv21File(image, path);
  LOGD("Dump vlm yuv image to file %s", path.c_str());
}

void VLMNode::OnVLMStreamText(const char* text, void*, void*, void* userContext) {
  if (userContext) static_cast<VLMNode*>(userContext)->answer_.HandleStreamChunk(text);
}

void VLMNode::DeInitAndDestoryVLM() {
  // Both jobs use the handle, so both must have ended before Deinit and Destroy.
  if (!Wait(vlmInitFuture_, "WaitCreateInitFuture"))
    LOGD("vlmInitFuture_ is nullptr or vlmCreateInitSuccess = %d!", vlmCreateInitSuccess.load());
  if (!Wait(vlmQueryFuture_, "WaitQueryFuture"))
    LOGD("vlmQueryFuture_ is nullptr or vlmQueryFinished = %d!", vlmQueryFinished.load());

  const int deInitRet = _Release(&TambAgentVLMSymbols::Deinit);
  const int destoryRet = _DestroyModel();
  LOGD("DeInitAndDestoryVLM deInitRet = %d, destoryRet = %d!", deInitRet, destoryRet);
}

int VLMNode::_DestroyModel() noexcept {
  const int result = _Release(&TambAgentVLMSymbols::Destroy);
  // A null handle turns any further release into a plain kQRetFailed, so nothing is destroyed
  // twice.
  vlmHandle = nullptr;
  return result;
}

int VLMNode::_Release(int (TambAgentVLMSymbols::*step)(void*) const) noexcept {
  try {
    // The handle is tested first, so `library_` is not dereferenced when creation never got that
    // far. Exceptions end here, since the destructor and the failure handlers rely on this.
    return vlmHandle ? (*library_.*step)(vlmHandle) : kQRetFailed;
  } catch (...) {
    return kQRetFailed;
  }
}

}  // namespace tamb
