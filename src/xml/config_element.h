// The front through which every section of the configuration is read.
//
// A field's default is the value that it holds before the read, so it stands in the record and a
// reader only says where the field comes from:
//
//   node.Read("min_area", saliency.minArea);
//
// Only where an absent attribute gives something else does the reader pass a `fallback`. A value
// that cannot be read counts as absent, so no read fails.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "utils/relation.h"

namespace tinyxml2 {
class XMLElement;
}

namespace tamb {

// A view of an element that may be missing. A missing one has no attributes and no children.
// `Number` is int32_t or float.
class ConfigElement {
 public:
  explicit ConfigElement(const tinyxml2::XMLElement* element = nullptr) : element_(element) {}

  explicit operator bool() const { return element_ != nullptr; }

  const char* Name() const;
  const char* Text() const;                       // Empty when there is none.
  const char* Attribute(const char* name) const;  // Null when absent.
  std::vector<const char*> AttributeNames() const;

  // The first child of that name.
  ConfigElement Child(const char* name) const;
  // The same, with the warning "Xml has no node of ...!" when there is none.
  ConfigElement ExpectedChild(const char* name) const;
  // The same, with the debug line "<reader> has no key of ...!" when there is none.
  ConfigElement KeyChild(const char* name, const char* reader) const;
  // Every child of that name, or of any name, in document order.
  std::vector<ConfigElement> Children(const char* name = nullptr) const;

  // A single value.
  void Read(const char* attribute, int32_t& field) const;
  void Read(const char* attribute, float& field) const;
  void Read(const char* attribute, bool& field) const;
  void Read(const char* attribute, std::string& field) const;
  template <typename T>
  void Read(const char* attribute, T& field, const std::common_type_t<T>& fallback) const {
    field = fallback;
    Read(attribute, field);
  }

  // "value@code". An empty attribute leaves the field as it is, even with a fallback.
  template <typename Number>
  void Read(const char* attribute, _QRelationValue_<Number>& field) const {
    Read(attribute, field, _QRelationValue_<Number>(field));
  }
  template <typename Number>
  void Read(const char* attribute, _QRelationValue_<Number>& field,
            const _QRelationValue_<Number>& fallback) const;

  // "a,b,c@code", of numbers or texts. Without a code the relation is kInList.
  template <typename T>
  void Read(const char* attribute, _QRelationValue_<std::vector<T>>& field) const;

  // "a,b,c", appended to the list.
  template <typename Number>
  void ReadList(const char* attribute, std::vector<Number>& list) const;
  void ReadList(const char* attribute, std::vector<std::string>& list, char separator = ',') const;

  // "low:high" as {low, high}; either end may be left out. An empty attribute empties the range.
  // Without `low` and `high`, the range must hold its two defaults.
  template <typename Number>
  void ReadRange(const char* attribute, std::vector<Number>& range) const {
    ReadRange(attribute, range, range.front(), range.back());
  }
  template <typename Number>
  void ReadRange(const char* attribute, std::vector<Number>& range, std::common_type_t<Number> low,
                 std::common_type_t<Number> high) const;

  // The same reads of an attribute of the first child of a name. They differ from
  // Child(child).Read(...) only in that they log the look-up or a missing child.
  template <typename T>
  void ReadChild(const char* child, const char* attribute, T& field) const {
    TracedChild(child, attribute).Read(attribute, field);
  }
  template <typename T>
  void ReadChild(const char* child, const char* attribute, T& field,
                 const std::common_type_t<T>& fallback) const {
    TracedChild(child, attribute).Read(attribute, field, fallback);
  }
  template <typename Number>
  void ReadChild(const char* child, const char* attribute, _QRelationValue_<Number>& field) const {
    ThresholdChild(child).Read(attribute, field);
  }
  template <typename Number>
  void ReadChild(const char* child, const char* attribute, _QRelationValue_<Number>& field,
                 const _QRelationValue_<Number>& fallback) const {
    ThresholdChild(child).Read(attribute, field, fallback);
  }
  void ReadChildList(const char* child, const char* attribute, std::vector<std::string>& list,
                     char separator = ',') const;

  // A record for every child of that name, in document order, filled by `read(child, record)`.
  template <typename Record, typename Reader>
  void ReadEach(const char* name, std::vector<Record>& list, Reader read) const {
    for (const ConfigElement child : Children(name)) read(child, list.emplace_back());
  }

 private:
  ConfigElement TracedChild(const char* child, const char* attribute) const;
  ConfigElement ThresholdChild(const char* child) const;

  const tinyxml2::XMLElement* element_;
};

// Logs a list of int32_t, float or std::string, or that it is empty.
template <typename T>
void LogList(const char* label, const std::vector<T>& list);

}  // namespace tamb
