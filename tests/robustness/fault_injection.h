// Takes over the program's allocations and thread starts, to make one allocation fail and to make
// background work repeatable. Both behave as usual unless an object below is alive.
#pragma once

#include <cstddef>

namespace tamb::test {

// While it lives, a new thread waits to be run, so that no frame races with the work it starts.
class HeldThreads {
 public:
  HeldThreads();
  ~HeldThreads();

  // The next thread does not wait, for a call that may join it.
  void LetOnePass();

  // Runs the waiting threads to their end, oldest first.
  void Run();
};

struct Fault {
  enum Where { kInCalls, kInBackground };

  Where where = kInCalls;
  size_t allocation = 0;  // The one that fails, counted from 1. With 0 none does.
  bool lasting = false;   // All later ones fail too, until Relent.
};

// Counts the allocations that are made inside a Watch, fails one, and tracks the rest.
class AllocationProbe {
 public:
  explicit AllocationProbe(Fault fault);
  ~AllocationProbe();

  // Marks a call into the library, or the run of its threads.
  struct Watch {
    Watch();
    ~Watch();
  };

  size_t count() const;  // Only those of the fault's place.
  bool struck() const;
  void Relent();

  // The blocks that are not freed yet. When one of its own allocations fails, tinyxml2 loses the
  // node that it was building: in that case its own blocks are freed here, and not counted.
  size_t Leaks();
};

}  // namespace tamb::test
