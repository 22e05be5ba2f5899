// The host's record as a text, one setting to a line: a name, then numbers or a text.
//
// Any text gives a record that keeps the host's side of the contract: every array is as long as
// its counts say, and no longer. All else may be nonsense.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb::test {

// Takes the text up to the next separator, or else all of it, off the front.
std::string_view TakeUntil(std::string_view& text, std::string_view separator);

// The numbers of a line. Whatever is missing or no number reads as 0.
class Numbers {
 public:
  explicit Numbers(std::string_view text) : rest_(text) {}

  bool empty() const { return rest_.empty(); }
  int64_t Int();
  int32_t Between(int32_t low, int32_t high);
  float Float();

  void Read(bool& value) { value = Int() != 0; }
  void Read(float& value) { value = Float(); }
  void Read(double& value) { value = Float(); }
  void Read(QTambRect& rect) { ReadAll(rect.left, rect.top, rect.right, rect.bottom); }
  void Read(RectF& rect) { ReadAll(rect.left, rect.top, rect.right, rect.bottom); }
  template <typename Integer>
  void Read(Integer& value) {
    value = static_cast<Integer>(Int());
  }

  template <typename... Values>
  void ReadAll(Values&... values) {
    (Read(values), ...);
  }

 private:
  std::string_view rest_;
};

// The latest line of each name. A name alone takes the setting away again.
using Settings = std::map<std::string, std::string, std::less<>>;

// Owns all that the record points at, so that a pointer which the agent keeps is caught.
class ScriptedFrame {
 public:
  ScriptedFrame(const Settings& settings, int64_t timeStamp, const std::string& userDataFolder);

  const QTambAgentInArgs& args() const { return in_; }

 private:
  template <typename T>
  T* Make(size_t count = 1);
  template <typename T>
  T* MakeIfSet(const char* name);
  bool Has(std::string_view name) const { return settings_.count(name) > 0; }
  Numbers Line(std::string_view name) const;
  const char* Copy(const std::string& text);
  const char* Text(std::string_view name);

  void SetPlainMembers();
  void SetPicture();
  void SetClasses(const char* name, int32_t times, int32_t*& counts, float*& confs,
                  int32_t*& states);
  void SetClassifications();
  void SetClassGroups();
  void SetSubjects();
  void SetMotion();
  void SetCrops();
  void SetContext();
  template <typename Info>
  Info* Recognition(const char* name);

  const Settings& settings_;  // Only read while the record is made.
  std::vector<std::shared_ptr<void>> owned_;
  QTambAgentInArgs in_{};
};

}  // namespace tamb::test
