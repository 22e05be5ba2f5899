// Whole files and folders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace qel::FileOps {

bool exists(const std::string& path);

// The size in bytes of a regular file, -1 for anything else.
int64_t size(const std::string& path);

// Makes the folder and its missing parents. True when the folder exists afterwards.
bool mkdir(const std::string& path);

// Nothing unless the path is a regular file that can be read to its end.
std::optional<std::string> read(const std::string& path);

// Replaces the file by the pieces, back to back. False unless every byte reached it.
bool write(const std::string& path, std::initializer_list<std::string_view> pieces);

}  // namespace qel::FileOps
