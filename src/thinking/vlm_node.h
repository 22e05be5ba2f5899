// The client of the vision-language model. It makes one model call at a time, on the caller's
// thread or in the background as configured, and never cancels one. Call it from one thread at a
// time.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "base/abstract_node.h"
#include "interface/vlm_symbols.h"
#include "thinking/answer_stream.h"
#include "thinking/params.h"
#include "thinking/preview_copy.h"

namespace tamb {

enum QVLMQueryStatus : int32_t {
  kQVLMQuerySuccess = 0,  // Also before the first query.
  kQVLMQueryFailed = 1,   // Final: the node refuses every later query.
  kQVLMQueryRunning = 2,
};

enum QVLMCreateStatus : int32_t {
  kQVLMCreateFinished = 0,  // With or without a model.
  kQVLMCreateThrew = 1,
  kQVLMCreating = 2,
  kQVLMCreateNotAttempted = 4,
};

class VLMNode : public TambAgentAbstractNode {
 public:
  explicit VLMNode(_QVLMCreateInitParam_ param);

  // Waits for the running call, however long it takes.
  ~VLMNode() override;

  // Call it once.
  void CreateAndInitVLMAsyncOrSync();

  // Forgets the last answer, and starts a query on copies of its inputs; the frame's picture is
  // copied only when the node has none. False when no query starts: there is no model (yet), one
  // runs or has failed, or the picture's sizes contradict each other.
  bool QueryVLMAsyncOrSync(const _QVLMQueryParam_& param, const std::string& prompt);

  // Ignores whatever the running query has yet to say.
  void AbandonQuery() { answer_.Close(); }

  // Abandons the query, and forgets its answer, its greeting and the picture.
  void Reset();

  QVLMQueryStatus GetVLMFinishFlag() const { return vlmQueryFinished; }
  QVLMCreateStatus GetVLMCreateInitSuccess() const { return vlmCreateInitSuccess; }
  std::string GetVLMOutString() const { return answer_.GetText(); }
  std::string GetGreeting() const { return answer_.GetGreeting(); }
  void ClearGreeting() { answer_.ClearGreeting(); }

 private:
  struct Query {
    std::string queryData;
    int64_t timeStamp = 0;
    int32_t devRotation = 0;
    float uiZoomRatio = 0;
  };

  static void OnVLMStreamText(const char* text, void*, void*, void* userContext);

  void CreateAndInitVLM();
  void _InitModel();
  void _EndCreation(QVLMCreateStatus status);

  void _CopyPreviewImage(const QTambImage& image);
  void QueryVLM();
  QPreviewLLMQueryParam _PrepareQuery();
  void _DumpInput() const;
  void _EndQuery(QVLMQueryStatus status);

  void DeInitAndDestoryVLM();
  int _DestroyModel() noexcept;
  int _Release(int (TambAgentVLMSymbols::*step)(void*) const) noexcept;

  const _QVLMCreateInitParam_ createInitParam_;
  AnswerStream answer_{createInitParam_};
  std::shared_ptr<const TambAgentVLMSymbols> library_;  // Set by the create job.
  bool hasPreview_ = false;

  // While a query runs these belong to its job, which hands them back by storing its status.
  Query query_;
  PreviewCopy preview_;

  std::atomic<void*> vlmHandle{nullptr};  // Set before the model is initialised.
  std::atomic<QVLMCreateStatus> vlmCreateInitSuccess{kQVLMCreateNotAttempted};
  std::atomic<QVLMQueryStatus> vlmQueryFinished{kQVLMQuerySuccess};
  std::shared_future<void> vlmInitFuture_;
  std::shared_future<void> vlmQueryFuture_;
};

}  // namespace tamb
