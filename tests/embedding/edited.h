#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tamb::test {

// The text with every `from` replaced. There must be one, or the case would test nothing.
inline std::string Edited(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "no " << from;
  for (; at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace tamb::test
