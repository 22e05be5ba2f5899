// Finding configured items by their key.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "xml/item.h"

namespace tamb {

using ItemMap = std::unordered_map<std::string, ItemPtr>;

// Of items that share a key, the last.
inline ItemMap MapByKey(const ItemList& items) {
  ItemMap map;
  for (const ItemPtr& item : items) map[item->keyID] = item;
  return map;
}

// Null when there is none.
inline ItemPtr FindItem(const ItemMap& items, const std::string& key) {
  const auto found = items.find(key);
  return found == items.end() ? nullptr : found->second;
}

// Of items that share the key, the first; null when there is none.
inline ItemPtr FindFirstItem(const ItemList& items, std::string_view key) {
  for (const ItemPtr& item : items)
    if (item->keyID == key) return item;
  return nullptr;
}

}  // namespace tamb
