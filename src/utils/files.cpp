#include "utils/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "platform/file_ops.h"
#include "platform/log.h"

namespace tamb {
namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

void ListMatches(const std::string& dir, const std::regex& pattern, bool recursive,
                 std::vector<std::string>& out) {
  const std::unique_ptr<DIR, FolderCloser> folder(opendir(dir.c_str()));
  if (!folder) {
    LOGD("open %s failed!\n", dir.c_str());
    return;
  }
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    const std::string path = dir + "/" + name;
    struct stat status;
    if (name == "." || name == ".." || lstat(path.c_str(), &status) != 0) continue;
    if (S_ISREG(status.st_mode) && std::regex_match(name, pattern)) out.push_back(path);
    if (S_ISDIR(status.st_mode) && recursive) ListMatches(path, pattern, recursive, out);
  }
}

}  // namespace

bool MakeDirRecursion(const std::string& path) {
  LOGD("MakeDirRecursion");
  return !path.empty() && qel::FileOps::mkdir(path);
}

void GetFileListByRegex(const std::string& dir, std::vector<std::string>& out,
                        const std::string& pattern, bool recursive) {
  ListMatches(dir, std::regex(pattern), recursive, out);
}

std::string SafeRelativePath(std::string_view path) {
  std::string safe;
  for (size_t start = 0;;) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, end - start);
    safe += step == ".." ? "__" : step;
    if (end == path.size()) return safe;
    safe += '/';
    start = end + 1;
  }
}

}  // namespace tamb
