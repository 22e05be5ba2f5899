/*
 * Turns JSON text into a LabelFile while the parser runs over it. The reader keeps a stack with
 * the place of each open container and the latest member name, and from these two AddValue decides
 * what a new value means. Opening a container pushes the place that AddValue answers, and closing
 * it pops that place again. Values of an unexpected kind are recorded as such or ignored, so only
 * a parse error stops the reading.
 */
#include "embedding/core/label_file.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace tamb {
namespace {

using Json = nlohmann::json;

// Fills the record straight from the parser's events. A document tree would be several times the
// size of the vectors, and could not be released once memory has run out.
class Reader final : public Json::json_sax_t {
 public:
  Reader(LabelFile& file, std::string& error) : file_(file), error_(error) {}

  bool null() override { return Plain(kNull); }
  bool boolean(bool value) override { return Number(value ? 1.0f : 0.0f); }
  bool number_integer(int64_t value) override { return Number(static_cast<float>(value)); }
  bool number_unsigned(uint64_t value) override { return Number(static_cast<float>(value)); }
  bool number_float(double value, const std::string&) override {
    return Number(static_cast<float>(value));
  }
  bool binary(Json::binary_t&) override { return Plain(kOther); }
  bool string(std::string& text) override {
    // This comes first because AddEntryMember resets the label of the entry; setting the text
    // before it would lose it.
    Plain(kOther);
    if (path_.back() == kEntry && key_ == "label") entry().label = text;
    return true;
  }

  bool key(std::string& name) override {
    key_ = name;
    return true;
  }
  bool start_object(size_t) override { return Open(kObject); }
  bool start_array(size_t) override { return Open(kArray); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(size_t, const std::string&, const Json::exception& error) override {
    error_ = error.what();
    return false;
  }

 private:
  enum Kind { kObject, kArray, kNull, kOther };

  // What a container means, by where it stands in the file.
  enum Place : uint8_t {
    kOutside,
    kRoot,
    kCategories,
    kSubgroups,
    kEntries,
    kEntry,
    kVector,
    kVectorAsObject,
    kIgnored
  };

  bool Open(Kind kind) {
    // AddValue runs while the parent is still on top of the stack, so the new container is judged
    // by where it stands.
    path_.push_back(AddValue(kind));
    return true;
  }

  bool Close() {
    path_.pop_back();
    return true;
  }

  bool Plain(Kind kind) {
    AddValue(kind);
    return true;
  }

  bool Number(float value) {
    // AddValue counts the element afterwards, whatever its kind. The array [1, "a", true] ends
    // with size 3 and numbers {1, 1}, so a difference between the two shows that something else
    // was among them.
    if (path_.back() == kVector) entry().embedding->numbers.push_back(value);
    return Plain(kOther);
  }

  // Records a value of the open container, and answers the place of whatever is inside the value.
  Place AddValue(Kind kind) {
    switch (path_.back()) {
      case kOutside:
        return kind == kObject ? kRoot : kIgnored;
      case kRoot:
        if (key_ != "dimensions") return kIgnored;
        // A repeated "dimensions" starts again from an empty map. One that is not an object leaves
        // the map present but empty.
        file_.dimensions.emplace();
        return kind == kObject ? kCategories : kIgnored;
      case kCategories:
        return AddCategory(kind);
      case kSubgroups:
        return AddGroup(key_, kind);
      case kEntries:
        entries_->emplace_back();
        return kind == kObject ? kEntry : kIgnored;
      case kEntry:
        return AddEntryMember(kind);
      case kVector:
      case kVectorAsObject:
        ++entry().embedding->size;
        return kIgnored;
      default:
        return kIgnored;
    }
  }

  Place AddCategory(Kind kind) {
    // The assignment clears an earlier category of the same name. The pointer stays good while
    // others are added, because a std::map does not move its elements.
    category_ = &((*file_.dimensions)[key_] = {});
    if (kind == kObject) {
      category_->form = LabelFile::Category::kSubgroups;
      return kSubgroups;
    }
    if (kind == kArray) category_->form = LabelFile::Category::kFlat;
    return AddGroup("", kind);
  }

  Place AddGroup(const std::string& name, Kind kind) {
    entries_ = &category_->groups[name];
    // A repeated subgroup replaces the former one, and one that is not a list remains as an empty
    // group.
    entries_->clear();
    return kind == kArray ? kEntries : kIgnored;
  }

  Place AddEntryMember(Kind kind) {
    if (key_ == "label") entry().label.reset();
    if (key_ != "embedding") return kIgnored;
    // Null keeps size 0 and a plain value gets 1. Arrays and objects start at 0, and AddValue
    // counts their contents.
    entry().embedding = LabelFile::Vector{kind == kOther ? 1u : 0u, {}};
    return kind == kArray ? kVector : kVectorAsObject;
  }

  LabelFile::Entry& entry() { return entries_->back(); }

  LabelFile& file_;
  std::string& error_;
  // The bottom element stays for the whole parse, so back() is valid even before the root opens.
  std::vector<Place> path_{kOutside};
  std::string key_;
  LabelFile::Category* category_ = nullptr;
  std::vector<LabelFile::Entry>* entries_ = nullptr;
};

}  // namespace

std::optional<LabelFile> ParseLabelFile(std::string_view json, std::string& error) {
  LabelFile file;
  Reader reader(file, error);
  if (!Json::sax_parse(json, &reader)) return std::nullopt;
  return file;
}

}  // namespace tamb
