/*
 * Ties process-wide things to the life of an object: a folder on disk, an environment variable,
 * and the log level together with standard error. Failures to write or read a file are reported as
 * test failures but do not stop the test.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/debugger.h"
#include "platform/file_ops.h"

namespace tamb::test {

namespace fs = std::filesystem;

// mkdtemp replaces the six X's in place, so path_ holds the real name afterwards.
TempDir::TempDir() : path_(fs::temp_directory_path() / "tamb_test_XXXXXX") {
  if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempDir::~TempDir() {
  // With an error code, remove_all reports file errors there and does not throw them out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view content) const {
  const fs::path file = fs::path(path_) / name;
  fs::create_directories(file.parent_path());
  EXPECT_TRUE(qel::FileOps::write(file, {content})) << file;
  return file;
}

std::string TempDir::Read(const std::string& name) const {
  const auto content = qel::FileOps::read(path_ + "/" + name);
  EXPECT_TRUE(content) << "cannot read " << name;
  // An unreadable file gives an empty string after the failure is recorded.
  return content.value_or("");
}

std::vector<std::string> TempDir::List() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
  // The directory iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps the pointer and not a copy, so the name must outlive the object.
ScopedProperty::ScopedProperty(const char* variable, const char* value) : variable_(variable) {
  setenv(variable, value, 1);
}

ScopedProperty::~ScopedProperty() { unsetenv(variable_); }

// The old level is read before it is changed. GoogleTest allows one capture of standard error at a
// time, so two of these must not overlap.
LogCapture::LogCapture(int level) : previousLevel_(qel::Default::getDebugger().level()) {
  qel::Default::getDebugger().setLogLevel(level, "");
  testing::internal::CaptureStderr();
}

LogCapture::~LogCapture() {
  testing::internal::GetCapturedStderr();
  qel::Default::getDebugger().setLogLevel(previousLevel_, "");
}

std::string LogCapture::Take() {
  // Fetching the text ends the capture, so a new one starts at once.
  std::string text = testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  return text;
}

}  // namespace tamb::test
