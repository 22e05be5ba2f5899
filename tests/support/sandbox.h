// What a test borrows from the process and gives back: a folder, a property, the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamb::test {

// A fresh folder that is removed with all its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  // Writes a file, with any folders above it, and answers its path.
  std::string Write(const std::string& name, std::string_view content) const;
  std::string Read(const std::string& name) const;

  // The names directly inside the folder, sorted.
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

// Sets a property, given as its environment variable, for a scope.
class ScopedProperty {
 public:
  ScopedProperty(const char* variable, const char* value);
  ~ScopedProperty();

 private:
  const char* variable_;
};

// Sets the log level for a scope and collects what is logged.
class LogCapture {
 public:
  explicit LogCapture(int level = 4);
  ~LogCapture();

  // What was logged since the last call.
  std::string Take();

 private:
  int previousLevel_;
};

}  // namespace tamb::test
