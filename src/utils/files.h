#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamb {

// Makes the folder and its missing parents. True when the folder exists afterwards.
bool MakeDirRecursion(const std::string& path);

// Appends the paths of the regular files whose whole name matches the ECMAScript pattern, in the
// order in which the system lists them. Links are neither listed nor followed.
void GetFileListByRegex(const std::string& dir, std::vector<std::string>& out,
                        const std::string& pattern, bool recursive);

// A host's name that may lead into folders below the one it is put in, but not out of it: each ".."
// step becomes "__", and every other byte stays as it is.
std::string SafeRelativePath(std::string_view path);

}  // namespace tamb
