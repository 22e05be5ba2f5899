#pragma once

#include <exception>
#include <mutex>
#include <string>

#include "thinking/params.h"

namespace tamb {

// Collects one answer at a time from whichever thread the model streams it on, and settles the
// greeting as soon as the first line is in. Every member function may be called from any thread.
class AnswerStream {
 public:
  // The record must outlive the stream.
  explicit AnswerStream(const _QVLMCreateInitParam_& param) : param_(param) {}

  // Listens for a new answer. Drop the last one first.
  void Open(bool wantGreeting);

  // Takes the next piece, which may be null. It runs inside the library, so an exception is kept
  // for Finish.
  void HandleStreamChunk(const char* text) noexcept;

  // The model has said all: a greeting that is still wanted falls back to a configured one.
  void Finish();

  // Ignores the rest of the answer. What came before stays.
  void Close();

  // Ignores the rest of the answer, and forgets what came before.
  void Drop();

  void ClearGreeting();
  std::string GetText() const;
  std::string GetGreeting() const;

 private:
  void Append(const char* text);

  const _QVLMCreateInitParam_& param_;
  mutable std::mutex mutex_;
  bool open_ = false;
  std::string vlmOutString;
  std::string greeting_;
  bool greetingDone_ = true;  // Settled, or not wanted.
  std::exception_ptr failure_;
};

}  // namespace tamb
