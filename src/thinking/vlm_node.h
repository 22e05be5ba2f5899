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

  // Starts a query on copies of its inputs. False when the node is busy, and then nothing changes;
  // or when it has no working model, and then the answer is empty. Only the first query after a
  // Reset copies the picture.
  bool QueryVLMAsyncOrSync(const _QVLMQueryParam_& param, const std::string& prompt);

  // Ignores whatever the running query has yet to say.
  void AbandonQuery() { answer_.Close(); }

  // Abandons the query, and forgets its answer, its greeting and the picture.
  void Reset();

  // Creating the model, or running a query.
  bool IsBusy() const;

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
    PreviewCopy preview;
  };

  static void OnVLMStreamText(const char* text, void*, void*, void* userContext);

  void CreateAndInitVLM();
  void _InitModel();
  void _EndCreation(QVLMCreateStatus status);

  void QueryVLM();
  QPreviewLLMQueryParam _PrepareQuery();
  void _DumpInput() const;
  void _EndQuery(QVLMQueryStatus status);

  void DeInitAndDestoryVLM();
  int _DestroyModel() noexcept;
  int _Release(int (TambAgentVLMSymbols::*step)(void*) const) noexcept;

  const _QVLMCreateInitParam_ createInitParam_;
  AnswerStream answer_{createInitParam_};
  bool hasPreview_ = false;

  // While IsBusy these belong to the job, which hands them back by storing its status.
  std::shared_ptr<const TambAgentVLMSymbols> library_;
  void* vlmHandle = nullptr;
  Query query_;

  std::atomic<QVLMCreateStatus> vlmCreateInitSuccess{kQVLMCreateNotAttempted};
  std::atomic<QVLMQueryStatus> vlmQueryFinished{kQVLMQuerySuccess};
  std::future<void> vlmInitFuture_;
  std::future<void> vlmQueryFuture_;
};

}  // namespace tamb
