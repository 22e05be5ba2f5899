// Short spellings for what the configuration's records are compared with.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tamb::test {

using Ints = std::vector<int32_t>;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;
using TextLists = std::vector<Texts>;

// A value with its relation code.
template <typename T>
auto IsRelation(const T& value, int32_t code) {
  return testing::FieldsAre(value, code);
}

// The names of a list's records, in order.
template <typename Record>
Texts NamesOf(const std::vector<Record>& records) {
  Texts names;
  for (const Record& record : records) names.push_back(record.name);
  return names;
}

}  // namespace tamb::test
