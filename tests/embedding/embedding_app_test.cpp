/*
 * Runs the embedding app from create and init to the labels of a batch, on a tiny workspace
 * written to a temporary folder. A test submits texts, polls the task state while another thread
 * works on them, and then reads results and log. The pipeline tests use the real network and
 * damage files or buffer shapes to see which step complains. The task tests put in a network that
 * stops inside a batch until released, which fixes the order of events between the two threads.
 * The app takes one batch per cycle, and reset() begins the next.
 */
#include "embedding/embedding_app.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <filesystem>
#include <thread>

#include "edited.h"
#include "embedding/core/net_base.h"
#include "embedding/core/net_bert.h"
#include "support/sandbox.h"
#include "tiny_workspace/tiny_workspace.h"

namespace tamb::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Matcher;
using testing::Not;
using Texts = std::vector<const char*>;

const Texts kCategories{"主体", "氛围", "背景", "光影", "色彩", "线条"};
// The longest text that is accepted, as one letter more is refused. It must come before kBatches,
// which keeps a pointer to its characters.
const std::string kLongest(62, 'x');

// Each holds one label of every category.
const Texts kBatches[] = {
    {"人物", "宁静", "海边", "逆光", "暖色", "曲线"},
    {"dog", "calm and quiet", "city street", "soft light", "warm colours", "leading lines"},
    {"god", "宁静的", "海边", "soft lights", "红", kLongest.c_str()},
};

// Passes the categories by position, so more than six texts would read past their end. A caller
// may pass a temporary list that is gone while the batch still runs, so process() has to take what
// it needs before it returns.
int32_t Submit(EmbeddingApp& app, const Texts& texts) {
  return app.process({static_cast<int32_t>(texts.size()), texts.data(), kCategories.data()});
}

// Waits without a time limit, so a batch that never ends hangs the test. The state returned may be
// IDLE as well as DONE or FAILED, since reset and deinit also end the wait.
EmbeddingApp::TaskState Await(const EmbeddingApp& app) {
  while (app.taskState() == EmbeddingApp::DISPATCHED) std::this_thread::yield();
  return app.taskState();
}

struct Workspace : testing::Test {
  Workspace() {
    tiny::LabelsByCategory labels;
    // Text i of each batch becomes a label of category i, so every text has an exact match and the
    // expected answer is the text itself.
    for (const Texts& batch : kBatches) {
      for (size_t i = 0; i < batch.size(); ++i) labels[kCategories[i]].push_back(batch[i]);
    }
    tiny::WriteWorkspace(dir.path(), labels);
  }

  // The change stays in the folder until the file is written again.
  void Edit(const std::string& file, const std::string& from, const std::string& to) {
    dir.Write(file, Edited(dir.Read(file), from, to));
  }

  // A failed ASSERT only leaves this function, so a test that calls it must wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start(EmbeddingApp& app) {
    ASSERT_EQ(app.create({dir.path().c_str()}), 0) << log.Take();
    ASSERT_EQ(app.init(), 0) << log.Take();
  }

  void ExpectOwnLabels(EmbeddingApp& app, const Texts& texts) {
    // Without the reset, a batch submitted after a finished one would be skipped although
    // process() returns 0, and the old labels would be compared.
    app.reset();
    ASSERT_EQ(Submit(app, texts), 0);
    ASSERT_EQ(Await(app), EmbeddingApp::DONE) << log.Take();
    EXPECT_THAT(app.getResults(), ElementsAreArray(texts));
  }

  // The folder and the log belong to the base class, so they outlive an app that a derived fixture
  // holds.
  TempDir dir;
  LogCapture log;
};

using EmbeddingPipeline = Workspace;
constexpr char kConfig[] = "embedding_config.xml";

TEST_F(EmbeddingPipeline, SixTextsFindTheirLabelsCycleAfterCycleInEitherMemory) {
  for (const char* alloc : {"alloc=\"1\"", "alloc=\"0\""}) {
    SCOPED_TRACE(alloc);
    // The first pass replaces the text by itself and so only checks that it is there. The second
    // pass then finds it unchanged.
    Edit(kConfig, "alloc=\"1\"", alloc);
    EmbeddingApp app(0);
    ASSERT_NO_FATAL_FAILURE(Start(app));
    // Returning to batch 0 at the end shows that nothing of the batches between is left over.
    const int batches[] = {0, 1, 2, 0};
    for (size_t cycle = 0; cycle < std::size(batches); ++cycle) {
      SCOPED_TRACE(testing::Message() << "cycle " << cycle);
      const int batch = batches[cycle];
      app.reset();
      ASSERT_EQ(Submit(app, kBatches[2 - batch]), 0);  // Overtaken at once.
      ExpectOwnLabels(app, kBatches[batch]);
    }
  }
}

TEST_F(EmbeddingPipeline, ABadBatchFailsAloneAndAsAWhole) {
  EmbeddingApp app(0);
  ASSERT_NO_FATAL_FAILURE(Start(app));
  const std::string tooLong = kLongest + "x";
  const std::pair<Texts, const char*> cases[] = {
      {{"a", "b", "c", "d", "e"}, "NetBert: query count 5 != model batch 6"},
      {{"a", "b", "", "d", "e", "f"}, "tokenize failed at batch 2"},
      {{"a", "b", "c", "d", "e", tooLong.c_str()}, "query len 63 invalid (max 64)."},
  };
  for (const auto& [texts, logged] : cases) {
    SCOPED_TRACE(logged);
    app.reset();
    ASSERT_EQ(Submit(app, texts), 0);
    // Submitting succeeds even for a bad batch, so the failure shows only in the state and the
    // log. The good texts beside the bad one get no label either.
    EXPECT_EQ(Await(app), EmbeddingApp::FAILED);
    EXPECT_THAT(app.getResults(), IsEmpty());
    EXPECT_THAT(log.Take(), HasSubstr(logged));
  }
  ExpectOwnLabels(app, kBatches[0]);
}

TEST_F(EmbeddingPipeline, CallsAreRefusedOutsideTheirStateAndInitCanBeRepeated) {
  EmbeddingApp app(0);
  EXPECT_EQ(app.init(), 6);
  EXPECT_EQ(app.create({"/no/such/folder"}), 18);
  // A failed create leaves the app as it was, so it can be called again. From here on, 6 means a
  // call in the wrong state and 18 a file that could not be loaded.
  ASSERT_EQ(app.create({dir.path().c_str()}), 0);
  EXPECT_EQ(app.create({dir.path().c_str()}), 6);
  EXPECT_EQ(app.deinit(), 6);
  EXPECT_EQ(Submit(app, kBatches[0]), 6);
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("'mState == DEINITED || mState == CREATED' failed!"),
                                HasSubstr("'mState == DESTROYED' failed!")));

  const std::string tokenizer = dir.path() + "/tokenizer";
  std::filesystem::rename(tokenizer, tokenizer + ".away");
  EXPECT_EQ(app.init(), 18);
  std::filesystem::rename(tokenizer + ".away", tokenizer);
  // The failed init kept the created state, so the same app recovers once the folder is back.
  ASSERT_EQ(app.init(), 0);
  EXPECT_EQ(app.init(), 6);
  ExpectOwnLabels(app, kBatches[0]);

  ASSERT_EQ(app.deinit(), 0);
  EXPECT_THAT(app.getResults(), IsEmpty());
  const std::string model = dir.path() + "/model.safetensors";
  std::filesystem::rename(model, model + ".away");
  EXPECT_EQ(app.init(), 18) << "deinit let go of the network, so init loads it again";
  std::filesystem::rename(model + ".away", model);
  std::filesystem::remove_all(tokenizer);  // It stays loaded.
  ASSERT_EQ(app.init(), 0);
  ExpectOwnLabels(app, kBatches[1]);
}

TEST_F(EmbeddingPipeline, DamageIsReportedByTheFirstStepThatMeetsIt) {
  // The outcome names the step that fails and the code it returns, or tells how the batch ended.
  // Some replacements contain the text they replace, as with memType and alloc, which works
  // because Edited goes on searching behind what it has put in. Without its inputs entry the mask
  // is judged as the embeddings, hence a hidden size of 1 in place of 64. A config without labels
  // is no failure: the batch ends with none.
  const struct {
    const char *file, *from, *to, *outcome, *logged;
  } cases[] = {
      {kConfig, "word.bin", "position.bin", "create 18", "embedding->init failed!"},
      {"labels.json", "]}}", "", "create 18", "labels.json failed!"},
      {kConfig, "alloc", "memType=\"2\" alloc", "init 3", "unknown memType = 2"},
      {kConfig, "model.safetensors", "word.bin", "init 18", "zoltHelper.init failed! ret 18"},
      {kConfig, "sentence_embedding", "x", "init 3", "helper.getBuff for o failed! ret 3"},
      {kConfig, "<Item", "<No", "init 6", "NetBert init: no input buffer."},
      {kConfig, "<Item name=\"inputs", "<No name=\"", "init 6", "hidden 1 != hiddensize 64"},
      // The runtime refuses a dimension of 0 as it loads the model, before any buffer exists.
      {"config.json", "batch\": 6", "batch\": 0", "init 18", "batch is missing or not supported"},
      {"config.json", "len\": 64", "len\": 0", "init 18", "max_input_len is missing or not"},
      {"config.json", "hidden_size\": 64", "hidden_size\": 0", "init 18", "hidden_size is missing"},
      {"tokenizer/tokenizer.json", "WordPiece", "X", "init 6", "tokenizer init failed."},
      {kConfig, "<Item name=\"attention", "<No name=\"", "FAILED", "set mask failed at batch 0"},
      {kConfig, "<Item name=\"sentence", "<No name=\"", "FAILED", "output buffer is null"},
      {"config.json", "len\": 64", "len\": 65", "FAILED", "embedding failed at batch 0"},
      {kConfig, "LabelConfig", "X", "0 labels", "label match will be skipped."},
  };
  // Makes a new app for every row, so that nothing loaded from intact files can hide the damage.
  const auto run = [this]() -> std::string {
    EmbeddingApp app(0);
    if (const int32_t ret = app.create({dir.path().c_str()}))
      return "create " + std::to_string(ret);
    if (const int32_t ret = app.init()) return "init " + std::to_string(ret);
    Submit(app, kBatches[0]);
    if (Await(app) == EmbeddingApp::FAILED) return "FAILED";
    return std::to_string(app.getResults().size()) + " labels";
  };
  for (const auto& c : cases) {
    const std::string intact = dir.Read(c.file);
    Edit(c.file, c.from, c.to);
    EXPECT_EQ(run(), c.outcome) << c.from << " -> " << c.to;
    EXPECT_THAT(log.Take(), HasSubstr(c.logged)) << c.from << " -> " << c.to;
    // The next row must find its own text in undamaged files.
    dir.Write(c.file, intact);
  }
}

// Stands for a runtime that reports other shapes than the bundled one, which refuses them when it
// loads the model. A repeated init keeps the loaded model and judges the buffers it holds again.
class ReshapedNetwork : public NetBert {
 public:
  using NetBert::NetBert;
  using Buffers = std::vector<IoBuffer>;

  // Changes the buffer descriptions, runs init on them and puts them back whatever the result, so
  // that each case starts from the shapes as loaded.
  int32_t InitWith(const NetInitParam& param, void (*reshape)(Buffers& inputs, Buffers& outputs)) {
    const Buffers inputs = iBuffs, outputs = oBuffs;
    reshape(iBuffs, oBuffs);
    const int32_t ret = init(param);
    iBuffs = inputs;
    oBuffs = outputs;
    return ret;
  }
};

TEST_F(EmbeddingPipeline, InitRefusesAShapeOfNoSizeOrLargerThanItsBuffers) {
  using Buffers = ReshapedNetwork::Buffers;
  EmbeddingAppConfig config;
  ASSERT_EQ(parseConfigFile(dir.path(), config), 0);
  const auto embedding = std::make_shared<Embedding>();
  ASSERT_EQ(embedding->init(config.tables), 0);
  ReshapedNetwork network(embedding, std::make_shared<LabelMatcher>());
  // This first init loads the model and fills the buffer lists. Before it there would be no in[0]
  // or out[0] for the cases to change.
  ASSERT_EQ(network.init(config.network), 0) << log.Take();
  log.Take();

  // A value takes 4 bytes, so the embeddings need 6 * 64 * 64 * 4 = 98304 bytes and 98300 must be
  // refused. The first row changes nothing and shows that a good shape still passes on a repeated
  // init.
  const struct {
    const char* shape;
    void (*reshape)(Buffers& inputs, Buffers& outputs);
    int32_t ret;
  } cases[] = {
      {"as loaded", [](Buffers&, Buffers&) {}, 0},
      {"batch 0", [](Buffers& in, Buffers&) { in[0].buff.n = 0; }, 6},
      {"input length 0", [](Buffers& in, Buffers&) { in[0].buff.h = 0; }, 6},
      {"hidden size 0", [](Buffers& in, Buffers&) { in[0].buff.w = 0; }, 6},
      {"embeddings a value short", [](Buffers& in, Buffers&) { in[0].buff.len -= 4; }, 6},
      {"mask a value short", [](Buffers& in, Buffers&) { in[1].buff.len -= 4; }, 6},
      {"output a value short", [](Buffers&, Buffers& out) { out[0].buff.len -= 4; }, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(network.InitWith(config.network, c.reshape), c.ret) << c.shape;
    const Matcher<std::string> refused = HasSubstr("NetBert: invalid model io shape.");
    EXPECT_THAT(log.Take(), c.ret ? refused : Not(refused)) << c.shape;
  }
}

// Gives each text as its own label, but only when the test lets it.
class HeldNetwork : public NetBase {
 public:
  int32_t init(const NetInitParam&) override { return 0; }

  int32_t deinit() override {
    // The app has to wait for a running batch before it takes the network down.
    EXPECT_FALSE(running_);
    return 0;
  }

  int32_t process(const ModelInferParams& params, std::vector<MatchResult>& results) override {
    const std::string& text = params.queries[0].query;
    // Thrown before any state changes, so running_ is not left set and the batch does not count as
    // started.
    if (text == "throw") throw std::bad_alloc();
    EXPECT_FALSE(running_.exchange(true)) << "two batches at once";
    std::unique_lock lock(mutex_);
    started_.push_back(text);
    changed_.notify_all();
    // Batch number n goes on once there have been n releases. Releases are counted and not used
    // up, so one given before its batch starts is not lost. The wait gives up the mutex, which
    // lets the test thread in to look or release.
    changed_.wait(lock, [this] { return released_ >= started_.size(); });
    results = {{"", {text}, {}}};
    running_ = false;
    return 0;
  }

  // The first texts of the batches so far, once there are that many.
  std::vector<std::string> AwaitStarted(size_t count) {
    // Returns a copy made under the lock, as the other thread may add to the list at any time.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_.size() >= count; });
    return started_;
  }

  void ReleaseOne() {
    const std::lock_guard lock(mutex_);
    ++released_;
    changed_.notify_all();
  }

 private:
  // Atomic because deinit() and the check for two batches at once use it without the mutex.
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  size_t released_ = 0;
};

struct EmbeddingTask : Workspace {
  // A fatal failure in SetUp keeps the test body from running, so no wrapper is needed here.
  void SetUp() override { Start(app); }

  // Declared before the app, which takes it in its constructor.
  const std::shared_ptr<HeldNetwork> network = std::make_shared<HeldNetwork>();
  EmbeddingApp app{0, network};
};

TEST_F(EmbeddingTask, NoFrameCallWaitsForAnOvertakenBatchAndItsResultIsDropped) {
  Submit(app, {"old"});
  // Makes sure that the first batch is inside the network. Otherwise it could be overtaken before
  // it starts, and the list of started texts would lack it.
  network->AwaitStarted(1);
  for (const char* text : {"overtaken while waiting", "new"}) {
    app.reset();
    EXPECT_EQ(app.taskState(), EmbeddingApp::IDLE) << text;
    EXPECT_EQ(Submit(app, {text}), 0) << text;
  }

  network->ReleaseOne();
  // The text in between never reaches the network: it was stale before its turn came. One release
  // is too few for the second batch to start, so "new" is held and the state below is certain to
  // be DISPATCHED.
  EXPECT_THAT(network->AwaitStarted(2), ElementsAre("old", "new"));
  EXPECT_EQ(app.taskState(), EmbeddingApp::DISPATCHED);
  EXPECT_THAT(app.getResults(), IsEmpty());
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("async result stale (gen=0), drop!"),
                                HasSubstr("async result stale (gen=1), drop!")));

  network->ReleaseOne();
  EXPECT_EQ(Await(app), EmbeddingApp::DONE);
  EXPECT_THAT(app.getResults(), ElementsAre("new"));
}

TEST_F(EmbeddingTask, ACycleTakesOneWellFormedBatch) {
  EXPECT_EQ(Submit(app, {}), 3);
  // The categories serve as texts here, so that the null array is the only fault.
  EXPECT_EQ(app.process({1, kCategories.data(), nullptr}), 3);
  EXPECT_EQ(Submit(app, {"a", nullptr}), 3);
  EXPECT_EQ(app.taskState(), EmbeddingApp::IDLE);

  Submit(app, {"first"});
  // A batch too many is no error: the call returns 0 and only the log tells that it was skipped,
  // with the state at that time, 1 while the first is running and 2 once it is done.
  EXPECT_EQ(Submit(app, {"second"}), 0);
  network->ReleaseOne();
  Await(app);
  EXPECT_EQ(Submit(app, {"third"}), 0);
  EXPECT_THAT(app.getResults(), ElementsAre("first"));
  EXPECT_THAT(log.Take(), AllOf(HasSubstr("queries[1] or categories[1] is null"),
                                HasSubstr("state=1, skip"), HasSubstr("state=2, skip")));
}

TEST_F(EmbeddingTask, AnExceptionFailsTheBatch) {
  Submit(app, {"throw"});
  // The exception must be caught on the thread that runs the batch, since one that leaves a
  // thread's function ends the whole program.
  EXPECT_EQ(Await(app), EmbeddingApp::FAILED);
}

TEST_F(EmbeddingTask, DeinitWaitsForTheBatchAndDropsIt) {
  Submit(app, {"late"});
  network->AwaitStarted(1);
  // The release has to come from another thread, as deinit blocks this one. It comes only after
  // the state has left DISPATCHED, so deinit must give the batch up before it waits for it, or
  // both threads would wait for ever.
  std::thread releaser([this] {
    Await(app);  // Ends when deinit has given the batch up.
    network->ReleaseOne();
  });
  EXPECT_EQ(app.deinit(), 0);
  releaser.join();
  EXPECT_EQ(app.taskState(), EmbeddingApp::IDLE);
  EXPECT_THAT(app.getResults(), IsEmpty());
  EXPECT_THAT(log.Take(), HasSubstr("async result stale (gen=0), drop!"));
}

}  // namespace
}  // namespace tamb::test
