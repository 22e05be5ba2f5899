/*
 * Gathers the pieces of a model answer into one string and takes the greeting from its first line.
 * Open starts listening, HandleStreamChunk appends until Finish, Close or Drop stops it, and one
 * mutex guards the state they share. An exception thrown while appending waits in failure_ until
 * Finish rethrows it on its caller's thread.
 */
#include "thinking/answer_stream.h"

#include <string_view>
#include <utility>

#include "platform/log.h"
#include "thinking/streamed_greeting.h"
#include "utils/random.h"

namespace tamb {

// Text and greeting of the previous answer stay, so without a Drop the first line would still be
// read from the old text's start.
void AnswerStream::Open(bool wantGreeting) {
  const std::lock_guard lock(mutex_);
  open_ = true;
  greetingDone_ = !wantGreeting;
  failure_ = nullptr;
}

void AnswerStream::HandleStreamChunk(const char* text) noexcept {
  const std::lock_guard lock(mutex_);
  // After a failure the later pieces are skipped, so the first exception is the one kept.
  if (!open_ || failure_) return;
  try {
    Append(text);
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void AnswerStream::Append(const char* text) {
  const size_t chunkStart = vlmOutString.size();
  if (text) {
    vlmOutString += text;
    // No log line is longer; without the limit every piece would cost a walk over all before it.
    LOGD("vlmOutString %.1024s", vlmOutString.c_str());
  }
  if (greetingDone_) return;

  // Drawn for every piece: replayed previews depend on the sequence of draws.
  const std::string_view fallback = RandomEntry(param_.greetingFallbacks);
  // While the greeting is unsettled no earlier piece held a line break. With "Hel" stored and
  // "lo\nSub" arriving, the search starts at 3, finds 5, and the line is "Hello".
  const size_t lineEnd = vlmOutString.find('\n', chunkStart);
  if (lineEnd == std::string::npos) return;
  const std::string_view line(vlmOutString.data(), lineEnd);
  greeting_ =
      ExtractGreeting(line, param_.greetingLimit, param_.greetingBlackList).value_or(fallback);
  greetingDone_ = true;
  LOGD("HandleStreamChunk greeting = %s", greeting_.c_str());
}

void AnswerStream::Finish() {
  const std::lock_guard lock(mutex_);
  // A second Finish, or one after Close or Drop, ends here and rethrows nothing.
  if (!std::exchange(open_, false)) return;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  if (greetingDone_) return;
  greeting_ = RandomEntry(param_.greetingFallbacks);
  LOGD("QueryVLM end without newline, fallback greeting = %s", greeting_.c_str());
}

void AnswerStream::Close() {
  const std::lock_guard lock(mutex_);
  open_ = false;
}

void AnswerStream::Drop() {
  const std::lock_guard lock(mutex_);
  open_ = false;
  vlmOutString.clear();
  greeting_.clear();
}

void AnswerStream::ClearGreeting() {
  const std::lock_guard lock(mutex_);
  greeting_.clear();
}

std::string AnswerStream::GetText() const {
  const std::lock_guard lock(mutex_);
  return vlmOutString;
}

std::string AnswerStream::GetGreeting() const {
  const std::lock_guard lock(mutex_);
  return greeting_;
}

}  // namespace tamb
