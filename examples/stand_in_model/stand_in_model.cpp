/*
 * Plays a language model from a script: callers choose the answers, failures and pauses
 * beforehand, and can later look up what was asked. The script and the counters share one mutex,
 * and one condition variable wakes both the paused calls and the threads that wait for progress. A
 * query picks its reply under the lock but streams it without, so that Release and Reset can get
 * in while the answer is paused.
 */
#include "stand_in_model.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "interface/preview_llm.h"

namespace stand_in_model {
namespace {

using Lock = std::unique_lock<std::mutex>;

// The handle that callers hold: Create allocates it, Init stores the callback that Query uses, and
// Destroy frees it.
struct Instance {
  QPreviewLLMStreamCallback callback = nullptr;
};

// What a Reset replaces. The counters outside it describe threads that are still running, so they
// have to survive one.
struct Script {
  StartUp startUp;
  std::deque<Reply> queued;
  std::vector<std::pair<std::string, Reply>> standing;
  int releases = 0;  // Not yet used by a hold.
  Calls calls;
};

// The mutex guards everything below it.
std::mutex mutex;
std::condition_variable changed;
Script script;
int resets = 0;
int held = 0;
int callers = 0;  // Living threads that have called the model.

// Its destructor runs when the thread ends. A thread that has only waited was never counted and
// subtracts 0.
struct Caller {
  bool counted = false;
  ~Caller() {
    const Lock lock(mutex);
    callers -= counted;
    changed.notify_all();
  }
};
thread_local Caller thisThread;

// Counts the thread once but the call each time, and returns with the mutex still locked. The
// count rises when a call begins, not when it is done.
Lock Enter(int Calls::*counter) {
  Lock lock(mutex);
  if (!std::exchange(thisThread.counted, true)) ++callers;
  ++(script.calls.*counter);
  changed.notify_all();
  return lock;
}

// Needs the mutex. A waiting thread that has itself called the model is still counted, and must
// not wait for its own end.
bool OtherCallersEnded() { return callers == (thisThread.counted ? 1 : 0); }

// `since` is the number of resets when the call began: a call that a Reset has passed never holds.
void Hold(Lock& lock, int since) {
  ++held;
  changed.notify_all();
  changed.wait(lock, [&] { return resets != since || script.releases > 0; });
  // A call that a Reset let go leaves the releases alone, as they now belong to the new script.
  if (resets == since) --script.releases;
  --held;
}

// The condition is checked with the mutex locked. False means that 10 seconds passed without it.
template <typename Condition>
bool WaitUntil(Condition condition) {
  Lock lock(mutex);
  return changed.wait_for(lock, std::chrono::seconds(10), condition);
}

int ResultOf(Outcome outcome) {
  if (outcome == Outcome::kThrow) throw std::runtime_error("the stand-in was told to throw");
  return outcome == Outcome::kSucceed ? 0 : 1;
}

// Queued replies go first, once each. Standing ones are searched from the newest, so a later one
// overrides an earlier one that fits the same prompt. Needs the mutex.
Reply TakeReply(std::string_view prompt) {
  if (!script.queued.empty()) {
    Reply reply = std::move(script.queued.front());
    script.queued.pop_front();
    return reply;
  }
  for (auto entry = script.standing.rbegin(); entry != script.standing.rend(); ++entry)
    if (prompt.find(entry->first) != prompt.npos) return entry->second;
  return {"This is a stand-in, not a model.\n"};
}

void Stream(const Reply& reply, QPreviewLLMStreamCallback callback, void* context, int since) {
  const auto send = [&](std::string_view text) {
    // At least 1, or the loop would never advance. Seven bytes in steps of 3 go out as 3, 3 and 1,
    // which may split a UTF-8 character.
    const size_t step = std::max<size_t>(reply.chunkBytes, 1);
    for (size_t at = 0; at < text.size(); at += step)
      callback(std::string(text.substr(at, step)).c_str(), nullptr, nullptr, context);
  };
  const std::string_view text = reply.text;
  // A hold beyond the text falls after its last byte, still ahead of the null that ends the
  // answer. Without a hold this is 0, and the second send carries everything.
  const size_t pause = std::min(reply.holdAt.value_or(0), text.size());
  send(text.substr(0, pause));
  if (reply.holdAt) {
    Lock lock(mutex);
    Hold(lock, since);
  }
  send(text.substr(pause));
  callback(nullptr, nullptr, nullptr, context);
}

std::vector<uint8_t> ReadPicture(const QPreviewLLMQueryParam& query) {
  std::vector<uint8_t> picture;
  for (int plane = 0; plane < 2 && query.data[plane]; ++plane) {
    // The second plane has half the rows, and the padding beyond the width is dropped: 1440x1080
    // gives 1080 + 540 rows, or 2,332,800 bytes.
    for (ptrdiff_t row = 0; row < query.imageHeight / (plane + 1); ++row) {
      const uint8_t* start = query.data[plane] + row * query.stride[plane];
      picture.insert(picture.end(), start, start + query.imageWidth);
    }
  }
  return picture;
}

}  // namespace

void Reset() {
  const Lock lock(mutex);
  const Script old = std::exchange(script, {});  // Assigning would keep the texts' memory.
  ++resets;
  changed.notify_all();
}

void SetStartUp(const StartUp& startUp) {
  const Lock lock(mutex);
  script.startUp = startUp;
}

void QueueReply(Reply reply) {
  const Lock lock(mutex);
  script.queued.push_back(std::move(reply));
}

void SetStandingReply(std::string promptPart, Reply reply) {
  const Lock lock(mutex);
  script.standing.emplace_back(std::move(promptPart), std::move(reply));
}

void Release() {
  const Lock lock(mutex);
  ++script.releases;
  changed.notify_all();
}

Calls GetCalls() {
  const Lock lock(mutex);
  return script.calls;
}

bool WaitUntilHeld() {
  // A release that no hold has used yet cancels one held call: with 1 held and 1 released, this
  // waits for the next hold.
  return WaitUntil([] { return held > script.releases; });
}

bool WaitUntilAsked(int queries) {
  return WaitUntil([=] { return script.calls.queries >= queries; });
}

bool WaitUntilCreated(int creates) {
  // Waits for the calling threads to end, not just their calls, so a host that keeps such a thread
  // alive runs into the time-out.
  return WaitUntil([=] { return script.calls.creates >= creates && OtherCallersEnded(); });
}

bool WaitUntilAnswered(int queries) {
  return WaitUntil([=] { return script.calls.queries >= queries && OtherCallersEnded(); });
}

}  // namespace stand_in_model

using namespace stand_in_model;

void* orkoPreviewLLMCreate(QPreviewLLMCreateParam* param) {
  Lock lock = Enter(&Calls::creates);
  script.calls.workSpace = param->workSpace;
  script.calls.dumpDir = param->dumpDir;
  if (script.startUp.holdCreate) Hold(lock, resets);
  // The outcome is read after the hold, so a Reset in between makes the new script's outcome
  // count.
  return ResultOf(script.startUp.create) == 0 ? new Instance : nullptr;
}

int orkoPreviewLLMInit(void* handle, QPreviewLLMInitParam* param) {
  Lock lock = Enter(&Calls::inits);
  static_cast<Instance*>(handle)->callback = param->streamCallback;
  if (script.startUp.holdInit) Hold(lock, resets);
  return ResultOf(script.startUp.init);
}

int orkoPreviewLLMQuery(void* handle, QPreviewLLMQueryParam* param) {
  Lock lock = Enter(&Calls::queries);
  script.calls.lastQuery = {param->queryData,
                            param->devRotation,
                            param->uiZoomRatio,
                            param->imageFormat,
                            param->imageWidth,
                            param->imageHeight,
                            {}};
  const Reply reply = TakeReply(param->queryData);
  // Read under the same lock as the reply, so that a Reset during the streaming is noticed. The
  // unlock is needed because a hold locks the mutex again.
  const int since = resets;
  lock.unlock();

  const QPreviewLLMStreamCallback callback = static_cast<Instance*>(handle)->callback;
  if (reply.fromOwnThread) {
    // Joined at once: the callbacks come from another thread, but the query still returns only
    // after the last of them.
    std::thread(Stream, reply, callback, param->userContext, since).join();
  } else {
    Stream(reply, callback, param->userContext, since);
  }

  // Read last, so that a picture which changed under the query shows.
  lock.lock();
  script.calls.lastQuery.picture = ReadPicture(*param);
  return ResultOf(reply.outcome);
}

// Doesn't go through Enter, so a thread that only shuts the model down is not counted as a caller.
int orkoPreviewLLMDeinit(void* /*handle*/) {
  const Lock lock(mutex);
  ++script.calls.deinits;
  return 0;
}

int orkoPreviewLLMDestroy(void* handle) {
  const Lock lock(mutex);
  ++script.calls.destroys;
  delete static_cast<Instance*>(handle);
  return 0;
}
