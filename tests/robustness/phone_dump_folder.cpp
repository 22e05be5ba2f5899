#include "phone_dump_folder.h"

#include <dlfcn.h>
#include <limits.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/dump_info_node.h"

namespace tamb::test {

struct PhoneDumpFolder::Redirection {
  std::string phone;
  std::string folder;
};

namespace {

// Set before the agents that dump are created, and read by their threads.
std::atomic<const PhoneDumpFolder::Redirection*> redirection = nullptr;

// Null when the new path is too long. Allocates nothing, as it runs inside the library's calls,
// where an allocation sweep counts.
const char* Redirected(const char* path, char (&buffer)[PATH_MAX]) {
  const PhoneDumpFolder::Redirection* const to = redirection;
  if (!to || std::strncmp(path, to->phone.c_str(), to->phone.size()) != 0) return path;
  const char* const rest = path + to->phone.size();
  if (*rest != '/' && *rest != '\0') return path;  // Another folder, whose name begins the same.
  const int length = std::snprintf(buffer, sizeof buffer, "%s%s", to->folder.c_str(), rest);
  return length >= 0 && static_cast<size_t>(length) < sizeof buffer ? buffer : nullptr;
}

}  // namespace

PhoneDumpFolder::PhoneDumpFolder(const std::string& folder)
    : previous_(redirection.exchange(new Redirection{LumarDumpInfo().dumpDir, folder})) {}

PhoneDumpFolder::~PhoneDumpFolder() { delete redirection.exchange(previous_); }

}  // namespace tamb::test

// The library opens all its files through fopen.
extern "C" [[gnu::visibility("default")]] FILE* fopen(const char* path, const char* mode) {
  static const auto open = reinterpret_cast<decltype(&fopen)>(dlsym(RTLD_NEXT, "fopen"));
  char buffer[PATH_MAX];
  const char* const opened = tamb::test::Redirected(path, buffer);
  if (!opened) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  return open(opened, mode);
}
