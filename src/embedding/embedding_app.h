// Maps short texts onto configured labels by meaning, off the frame path.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "embedding/embedding_config.h"
#include "platform/json_writer.h"

namespace tamb {

class NetBase;
struct ModelInferParams;

// Call it from one thread at a time. Only `deinit` and the destructor wait for a running batch.
class EmbeddingApp {
 public:
  enum TaskState : int32_t { IDLE = 0, DISPATCHED = 1, DONE = 2, FAILED = 3 };

  struct CreateParam {
    const char* workSpace = "";
  };

  // Entry i of both arrays is one pair. The texts are only borrowed for the call.
  struct ProcessParam {
    int32_t queryCount = 0;
    const char* const* queries = nullptr;
    const char* const* categories = nullptr;
  };

  // A given `network` takes the place of the sentence encoder that `create` would make.
  explicit EmbeddingApp(int32_t dumpDisabled, std::shared_ptr<NetBase> network = nullptr);
  ~EmbeddingApp();

  // Reads the configuration and the labels, and maps the tables.
  int32_t create(const CreateParam& param);

  // Load and release the network; `init` may follow `deinit` or a failed `init`.
  int32_t init();
  int32_t deinit();

  // Starts a batch in the background, unless one was started since the last `reset`.
  int32_t process(const ProcessParam& param);

  TaskState taskState() const { return asyncTaskState; }

  // Once the state is DONE: the labels of all pairs, in batch order.
  std::vector<std::string> getResults() const;

  // Forgets the batch. One that still runs drops its result when it ends.
  void reset();

 private:
  enum State { CREATED = 0, INITED = 1, DEINITED = 2, DESTROYED = 3 };

  qel::JsonWriter::Node* recordCall(const char* name);
  int32_t dispatch(ModelInferParams batch);
  void asyncProcess(const ModelInferParams& batch, uint64_t generation);
  void waitAsyncTaskLocked();

  const bool dumpEnabled;  // Whether the calls are recorded in argsWriter.
  State mState = DESTROYED;
  EmbeddingAppConfig config;
  qel::JsonWriter argsWriter;
  std::shared_ptr<NetBase> mBertModel;

  // The newest task, which ends only after all earlier ones. Tasks never touch it.
  std::shared_future<void> taskFuture;

  // Makes publishing a result and `reset` exclude each other.
  mutable std::mutex mutex;
  std::atomic<TaskState> asyncTaskState{IDLE};
  std::atomic<uint64_t> asyncTaskGen{0};
  std::vector<std::string> hitLabels;
};

}  // namespace tamb
