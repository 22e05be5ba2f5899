// The label file as it is written, before anything in it is judged:
//
//   {"dimensions": {"flat": [entry, ...], "grouped": {"subgroup": [entry, ...], ...}, ...}}
//   entry = {"label": "text", "embedding": [number, ...]}
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamb {

struct LabelFile {
  struct Vector {
    size_t size = 0;             // Elements or members; 0 for null and 1 for any other plain value.
    std::vector<float> numbers;  // The elements of an array that are numbers or booleans.
  };

  // One for each element of a list, whatever the element is.
  struct Entry {
    std::optional<std::string> label;
    std::optional<Vector> embedding;
  };

  struct Category {
    enum Form { kFlat, kSubgroups, kUnsupported } form = kUnsupported;
    std::map<std::string, std::vector<Entry>> groups;  // A flat category has one, without a name.
  };

  std::optional<std::map<std::string, Category>> dimensions;
};

// Nothing, and the reason in `error`, when the text is not JSON. Of members with the same name the
// last one counts.
std::optional<LabelFile> ParseLabelFile(std::string_view json, std::string& error);

}  // namespace tamb
