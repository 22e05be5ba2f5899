// Controls the STAND-IN for the vision-language model. It is no model: it streams scripted replies
// through the real library's interface, for the example, the tests, the fuzzers and the benchmarks.
//
// Link a program to the target stand_in_model and call any function below; the agent then finds the
// stand-in already loaded. The script is shared by all agents, and any thread may call.
//
// A program outside this build tree: after `make build`, run
//   cmake --build build/release --target stand_in_model
// which puts the stand-in, as liborko_preview_llm.so (the name that the agent opens), into
// build/release/examples/stand_in_model. Compile as C++17 with -I examples/stand_in_model, link
//   -L build/release/examples/stand_in_model -lorko_preview_llm
// beside the agent's library, and run with that folder in LD_LIBRARY_PATH. It is never installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace stand_in_model {

enum class Outcome { kSucceed, kFail, kThrow };

struct Reply {
  std::string text;
  Outcome outcome = Outcome::kSucceed;          // How the query ends, after the text.
  std::optional<size_t> holdAt = std::nullopt;  // Stops after this many bytes, until Release.
  size_t chunkBytes = 5;                        // Cuts through UTF-8 characters, as a model may.
  bool fromOwnThread = false;                   // Streams from another thread than the query's.
};

struct StartUp {
  Outcome create = Outcome::kSucceed;
  Outcome init = Outcome::kSucceed;
  bool holdCreate = false;  // Each until Release.
  bool holdInit = false;
};

struct Query {
  std::string prompt;
  int32_t rotation = 0;
  float uiZoomRatio = 0;
  int32_t format = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> picture;  // Y then VU rows, unpadded. Read only as the query ends.
};

// What the agents have asked for since Reset.
struct Calls {
  int creates = 0;
  int inits = 0;
  int queries = 0;
  int deinits = 0;
  int destroys = 0;
  std::string workSpace;
  std::string dumpDir;
  Query lastQuery;
};

// Forgets the script and the calls, and releases whatever is held.
void Reset();

// Read when an agent calls the model's Create and its Init. With VLMCreateSync 0 those run in the
// background from orkoTambAgentCreate on, so call this before orkoTambAgentCreate.
void SetStartUp(const StartUp& startUp);

// A query takes the oldest queued reply. With none queued it takes the newest standing reply whose
// `promptPart` is in its prompt, and with none of those it says that it is a stand-in.
void QueueReply(Reply reply);
void SetStandingReply(std::string promptPart, Reply reply);

// Lets one hold go on: the current one, or else the next.
void Release();

Calls GetCalls();

// The waits answer false after ten seconds. WaitUntilHeld waits for any hold not yet released: of
// Create, of Init (StartUp) or of a reply (holdAt).
bool WaitUntilHeld();
bool WaitUntilAsked(int queries);

// These also wait for the end of every other thread that has called the model, so the agent's next
// frame is sure to see the result.
bool WaitUntilCreated(int creates = 1);
bool WaitUntilAnswered(int queries);

}  // namespace stand_in_model

#pragma GCC visibility pop
