#include "platform/json_tree.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

namespace qel {
namespace {

using Json = nlohmann::ordered_json;
using Type = JsonTree::Type;

class TreeBuilder : public Json::json_sax_t {
 public:
  TreeBuilder(size_t levels, std::string* error) : levels_(levels), error_(error) {}

  JsonTree TakeRoot() { return std::move(root_); }

  bool null() override { return Add(Type::kNull); }
  bool boolean(bool value) override { return Add(Type::kBool, value); }
  bool binary(binary_t&) override { return Add(Type::kNull); }
  bool number_integer(number_integer_t value) override { return Add(Type::kNumber, value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Type::kNumber, value); }
  bool number_float(number_float_t value, const string_t&) override {
    return Add(Type::kNumber, value);
  }

  bool string(string_t& value) override {
    if (JsonTree* node = Place(Type::kString)) node->text = value;
    return true;
  }

  bool key(string_t& name) override {
    key_ = name;
    return true;
  }

  bool start_object(size_t) override { return Open(Type::kObject); }
  bool start_array(size_t) override { return Open(Type::kArray); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(size_t, const std::string&, const Json::exception& error) override {
    if (error_) *error_ = error.what();
    return false;
  }

 private:
  struct Container {
    JsonTree* node;
    std::unordered_map<std::string, size_t> placeOfKey;
  };

  // The node for the next value, null below the levels that are kept.
  JsonTree* Place(Type type) {
    if (depth_ > levels_) return nullptr;
    JsonTree* node = open_.empty() ? &root_ : &NextChild(open_.back());
    node->type = type;
    return node;
  }

  JsonTree& NextChild(Container& parent) {
    std::vector<JsonTree>& children = parent.node->children;
    if (parent.node->IsArray()) return children.emplace_back();

    const auto [place, isNew] = parent.placeOfKey.try_emplace(key_, children.size());
    JsonTree& member = isNew ? children.emplace_back() : (children[place->second] = {});
    member.key = key_;
    return member;
  }

  bool Add(Type type, double number = 0) {
    if (JsonTree* node = Place(type)) node->number = number;
    return true;
  }

  bool Open(Type type) {
    JsonTree* node = Place(type);
    if (++depth_ <= levels_) open_.push_back({node, {}});
    return true;
  }

  bool Close() {
    if (depth_-- <= levels_) open_.pop_back();
    return true;
  }

  const size_t levels_;
  std::string* const error_;
  size_t depth_ = 0;
  std::vector<Container> open_;
  std::string key_;
  JsonTree root_;
};

}  // namespace

bool JsonTree::IsCount(int64_t limit) const {
  return IsNumber() && number >= 0 && number <= static_cast<double>(limit) &&
         number == std::floor(number);
}

const JsonTree* JsonTree::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  for (const JsonTree& member : children)
    if (member.key == name) return &member;
  return nullptr;
}

const JsonTree& JsonTree::operator[](std::string_view name) const {
  static const JsonTree kMissing;
  const JsonTree* member = Find(name);
  return member ? *member : kMissing;
}

std::optional<JsonTree> ParseJsonTree(std::string_view text, size_t levels, std::string* error) {
  TreeBuilder builder(levels, error);
  if (!Json::sax_parse(text, &builder)) return std::nullopt;
  return builder.TakeRoot();
}

}  // namespace qel
