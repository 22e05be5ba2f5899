/*
 * Replaces the global allocation operators and pthread_create, so that a test can fail a chosen
 * allocation and decide when background threads run. An AllocationProbe sets up the one shared
 * probe, and while a Watch is open Allocate counts, fails or records each request; Free strikes
 * recorded blocks off again, and Leaks reports what is left. HeldThreads makes new threads queue
 * in RunWhenAllowed until Run lets them through one by one. The probe and the thread counters are
 * each guarded by their own mutex.
 */
#include "fault_injection.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>

namespace tamb::test {
namespace {

// Allocations

struct Probe {
  Fault fault;
  pthread_t caller = pthread_self();
  size_t count = 0;
  const void* struckCode = nullptr;               // Who asked for the allocation that failed.
  std::unordered_map<void*, const void*> blocks;  // And for each one that is not freed yet.
};

std::mutex probeMutex;
std::optional<Probe> probe;
std::atomic<bool> probing = false;
std::atomic<bool> watching = false;
thread_local bool insideProbe = false;  // The probe's own map allocates too.

// Sets the flag once the mutex is held and clears it before the mutex is released. Without the
// flag, an allocation by the map would come back to Allocate and lock the same mutex twice.
class ProbeLock {
 public:
  ProbeLock() { insideProbe = true; }
  ~ProbeLock() { insideProbe = false; }

 private:
  const std::lock_guard<std::mutex> lock_{probeMutex};
};

// Needs the lock. With allocation 3, requests 1 and 2 pass, 3 fails and leaves its caller in
// struckCode, and 4 fails only if the fault is lasting. Requests from the other place are not
// counted. The count is raised before the comparison, so allocation 0 matches none.
bool MustFail(const void* code) {
  const bool inCall = pthread_equal(pthread_self(), probe->caller);
  if (inCall != (probe->fault.where == Fault::kInCalls)) return false;
  if (++probe->count != probe->fault.allocation) return probe->struckCode && probe->fault.lasting;
  probe->struckCode = code;
  return true;
}

void* Allocate(size_t size, const void* code) {
  if (!watching || insideProbe) return std::malloc(size);
  const ProbeLock lock;
  if (MustFail(code)) return nullptr;
  void* block = std::malloc(size);
  probe->blocks[block] = code;
  return block;
}

void* OrThrow(void* block) { return block ? block : throw std::bad_alloc(); }

void Free(void* block) {
  // Tests probing, not watching, since a block recorded inside a Watch may be freed after it.
  if (probing && !insideProbe) {
    const ProbeLock lock;
    // The probe may have ended between the test above and the lock. The block is struck off before
    // it is freed: afterwards another thread could be given the same address, and its record would
    // be lost.
    if (probe) probe->blocks.erase(block);
  }
  std::free(block);
}

bool IsInXmlParser(const void* code) {
  Dl_info place;
  return dladdr(code, &place) && std::strstr(place.dli_fname, "libtinyxml2");
}

// Threads

struct Start {
  void* (*work)(void*);
  void* argument;
  size_t number;
};

std::atomic<bool> holding = false;
std::mutex threadMutex;
std::condition_variable threadsChanged;
size_t started = 0, allowed = 0, ended = 0;

void* RunWhenAllowed(void* record) {
  const Start start = *static_cast<Start*>(record);
  std::free(record);
  std::unique_lock lock(threadMutex);
  // The first condition is the permission, the second the order. With three threads waiting and
  // allowed at 3, number 0 runs first, and number 1 follows once ended is 1.
  threadsChanged.wait(lock, [&] { return start.number < allowed && start.number == ended; });
  lock.unlock();
  void* result = start.work(start.argument);
  lock.lock();
  ++ended;
  threadsChanged.notify_all();
  return result;
}

}  // namespace

HeldThreads::HeldThreads() { holding = true; }

HeldThreads::~HeldThreads() {
  Run();
  holding = false;
}

void HeldThreads::LetOnePass() {
  const std::lock_guard lock(threadMutex);
  // If two threads have started so far, the next gets number 2 and passes, as allowed is now 3. It
  // does not exist yet, so there is nobody to notify.
  allowed = started + 1;
}

void HeldThreads::Run() {
  std::unique_lock lock(threadMutex);
  // Also takes back a pass that no thread has used, else the wait below would not end.
  allowed = started;
  threadsChanged.notify_all();
  threadsChanged.wait(lock, [] { return ended == allowed; });
}

AllocationProbe::AllocationProbe(Fault fault) {
  const ProbeLock lock;
  // A new Probe takes the current thread as the caller, so a probe must be made on the thread that
  // makes the calls.
  probe.emplace().fault = fault;
  probing = true;
}

AllocationProbe::~AllocationProbe() {
  const ProbeLock lock;
  probing = false;
  probe.reset();
}

// Without a probe this stays false, and Allocate goes straight to malloc.
AllocationProbe::Watch::Watch() { watching = probing.load(); }
AllocationProbe::Watch::~Watch() { watching = false; }

size_t AllocationProbe::count() const { return probe->count; }
bool AllocationProbe::struck() const { return probe->struckCode; }

void AllocationProbe::Relent() {
  // Keeps struckCode, so struck still tells that the fault has happened. Before that, a lasting
  // fault stays as it is.
  if (struck()) probe->fault.lasting = false;
}

size_t AllocationProbe::Leaks() {
  const ProbeLock lock;
  size_t leaks = 0;
  for (const auto& [block, code] : probe->blocks) {
    if (IsInXmlParser(probe->struckCode) && IsInXmlParser(code)) {
      std::free(block);
    } else {
      ++leaks;
    }
  }
  probe->blocks.clear();
  return leaks;
}

}  // namespace tamb::test

using namespace tamb::test;

// A macro, because the return address must be taken in the operator itself to point at the code
// that asked for memory.
#define CALLER __builtin_return_address(0)
void* operator new(size_t size) { return OrThrow(Allocate(size, CALLER)); }
void* operator new[](size_t size) { return OrThrow(Allocate(size, CALLER)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, CALLER); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, CALLER); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }

extern "C" [[gnu::visibility("default")]] int pthread_create(pthread_t* thread,
                                                             const pthread_attr_t* attributes,
                                                             void* (*work)(void*), void* argument) {
  static const auto create =
      reinterpret_cast<decltype(&pthread_create)>(dlsym(RTLD_NEXT, "pthread_create"));
  if (!holding) return create(thread, attributes, work, argument);

  const std::lock_guard lock(threadMutex);
  // Uses malloc so that the record is neither counted nor failed by the probe; RunWhenAllowed
  // releases it with free.
  auto* start = new (std::malloc(sizeof(Start))) Start{work, argument, started++};
  return create(thread, attributes, RunWhenAllowed, start);
}
