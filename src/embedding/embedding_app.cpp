#include "embedding/embedding_app.h"

#include <exception>
#include <system_error>
#include <utility>

#include "embedding/core/net_bert.h"
#include "orko_tamb_agent.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace tamb {
namespace {

// The labels of all pairs, in batch order. Runs on a task's thread, so it throws nothing.
int32_t RunBatch(NetBase& network, const ModelInferParams& batch,
                 std::vector<std::string>& labels) {
  try {
    std::vector<MatchResult> results;
    const int32_t ret = network.process(batch, results);
    for (const MatchResult& result : results) {
      labels.insert(labels.end(), result.labels.begin(), result.labels.end());
    }
    return ret;
  } catch (const std::exception& error) {
    LOGE("async process failed: %s", error.what());
  } catch (...) {
    LOGE("async process failed: unknown exception");
  }
  return kQRetFailed;
}

}  // namespace

EmbeddingApp::EmbeddingApp(int32_t dumpDisabled, std::shared_ptr<NetBase> network)
    : dumpEnabled(dumpDisabled == 0 && qel::Default::getDebugger().dumpEnabled()),
      mBertModel(std::move(network)) {}

EmbeddingApp::~EmbeddingApp() { waitAsyncTaskLocked(); }

int32_t EmbeddingApp::create(const CreateParam& param) {
  const qel::ScopeTrace trace("create");
  const qel::TimeCounter timer;
  CHECK_OR_RETURN(mState == DESTROYED, kQRetFailed);
  if (qel::JsonWriter::Node* record = recordCall("createParam")) {
    argsWriter.setStringSubNode(record, "workSpace", param.workSpace);
    argsWriter.setStringSubNode(record, "dumpPath", qel::Default::getDebugger().dumpPath().c_str());
  }

  if (const int32_t ret = parseConfigFile(param.workSpace, config)) {
    LOGE("parseConfigFile failed!");
    return ret;
  }
  const auto embedding = std::make_shared<Embedding>();
  if (const int32_t ret = embedding->init(config.tables)) {
    LOGE("embedding->init failed!");
    return ret;
  }
  const auto labelMatcher = std::make_shared<LabelMatcher>();
  const std::string labelPath = config.network.workSpace + "/" + config.labelEmbeddingFile;
  if (config.labelEmbeddingFile.empty()) {
    LOGW("labelEmbeddingFile is empty, label match will be skipped.");
  } else if (labelMatcher->load(labelPath) != kQRetOk) {
    LOGE("LabelMatcher load %s failed!", labelPath.c_str());
    return kQRetFileError;
  }
  if (!mBertModel) mBertModel = std::make_shared<NetBert>(embedding, labelMatcher);

  mState = CREATED;
  LOGD("create total timecost %6.3f ms", timer.elapsedMs());
  return kQRetOk;
}

int32_t EmbeddingApp::init() {
  const qel::ScopeTrace trace("init");
  const qel::TimeCounter timer;
  CHECK_OR_RETURN(mState == DEINITED || mState == CREATED, kQRetFailed);
  recordCall("initParam");

  if (const int32_t ret = mBertModel->init(config.network)) {
    LOGE("mBertModel init failed!");
    mState = DEINITED;
    return ret;
  }
  mState = INITED;
  LOGD("init total timecost %6.3f ms", timer.elapsedMs());
  return kQRetOk;
}

int32_t EmbeddingApp::deinit() {
  const qel::ScopeTrace trace("deinit");
  const qel::TimeCounter timer;
  CHECK_OR_RETURN(mState == INITED, kQRetFailed);
  waitAsyncTaskLocked();
  mBertModel->deinit();
  mState = DEINITED;
  LOGD("deinit total timecost %6.3f ms", timer.elapsedMs());
  return kQRetOk;
}

int32_t EmbeddingApp::process(const ProcessParam& param) {
  const qel::ScopeTrace trace("process");
  CHECK_OR_RETURN(mState == INITED, kQRetFailed);
  if (param.queryCount < 1 || !param.queries || !param.categories) {
    LOGE("invalid batch param: queryCount=%d queries=%p categories=%p", param.queryCount,
         static_cast<const void*>(param.queries), static_cast<const void*>(param.categories));
    return kQRetInvalidParam;
  }
  // No task ever moves the state out of IDLE, so it cannot change before the dispatch.
  if (const TaskState state = asyncTaskState; state != IDLE) {
    LOGD("process: async task already dispatched or done, state=%d, skip", state);
    return kQRetOk;
  }
  recordCall("procParam");

  ModelInferParams batch;
  for (int32_t i = 0; i < param.queryCount; ++i) {
    if (!param.queries[i] || !param.categories[i]) {
      LOGE("queries[%d] or categories[%d] is null", i, i);
      return kQRetInvalidParam;
    }
    batch.queries.push_back({param.queries[i], param.categories[i]});
  }
  return dispatch(std::move(batch));
}

std::vector<std::string> EmbeddingApp::getResults() const {
  const std::lock_guard lock(mutex);
  return hitLabels;
}

void EmbeddingApp::reset() {
  const std::lock_guard lock(mutex);
  ++asyncTaskGen;
  asyncTaskState = IDLE;
  hitLabels.clear();
}

// Null when arguments are not recorded.
qel::JsonWriter::Node* EmbeddingApp::recordCall(const char* name) {
  if (!dumpEnabled) return nullptr;
  qel::JsonWriter::Node* record = argsWriter.newNode(argsWriter.root(), name);
  if (!record) LOGW("create %sNode failed!", name);
  return record;
}

int32_t EmbeddingApp::dispatch(ModelInferParams batch) {
  const uint64_t generation = asyncTaskGen;

  // A batch that a reset overtook may still be using the network. The new task waits for it, so
  // that the frame doesn't, and then lets go of it, so that tasks don't pile up in a chain.
  auto task = [this, batch = std::move(batch), generation, previous = taskFuture]() mutable {
    if (previous.valid()) std::exchange(previous, {}).wait();
    asyncProcess(batch, generation);
  };

  // Under the lock, or a quick task's DONE could be overwritten.
  const std::lock_guard lock(mutex);
  try {
    taskFuture = std::async(std::launch::async, std::move(task));
  } catch (const std::system_error& error) {
    LOGE("process: cannot start the async task: %s", error.what());
    return kQRetFailed;
  }
  asyncTaskState = DISPATCHED;
  LOGD("process: async task dispatched, gen=%llu", static_cast<unsigned long long>(generation));
  return kQRetOk;
}

void EmbeddingApp::asyncProcess(const ModelInferParams& batch, uint64_t generation) {
  std::vector<std::string> labels;
  int32_t ret = kQRetFailed;
  // A batch that was overtaken while it waited would only hold up the next one.
  if (generation == asyncTaskGen) {
    const qel::TimeCounter timer;
    ret = RunBatch(*mBertModel, batch, labels);
    LOGD("async process net_bert timecost %6.3f ms, ret=%d", timer.elapsedMs(), ret);
  }

  const std::lock_guard lock(mutex);
  if (generation != asyncTaskGen) {
    LOGD("async result stale (gen=%llu), drop!", static_cast<unsigned long long>(generation));
  } else if (ret != kQRetOk) {
    asyncTaskState = FAILED;
  } else {
    hitLabels = std::move(labels);
    asyncTaskState = DONE;
  }
}

void EmbeddingApp::waitAsyncTaskLocked() {
  reset();
  if (!taskFuture.valid()) return;
  LOGD("waitAsyncTaskLocked: waiting async embedding task ...");
  std::exchange(taskFuture, {}).wait();
}

}  // namespace tamb
