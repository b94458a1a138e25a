/*
 * Holds blobs in a map for lookup and their keys in a vector for listing order; both must hold the
 * same keys, so writing, deleting and clearing keep them in step.
 */
#include "kits/save/InMemoryStorage.h"

#include <algorithm>

#include "kits/save/StorageKeys.h"

namespace CoreModules::SaveLoadSystem {

bool InMemoryStorage::Write(const std::string& key, std::string_view blob) {
  if (!StorageKeys::Accept("InMemoryStorage", key)) return false;
  const auto [it, inserted] = _map.insert_or_assign(key, std::string(blob));
  // An overwrite keeps the key's old place and does not list it twice.
  if (inserted) _order.push_back(key);
  return true;
}

std::optional<std::string> InMemoryStorage::Read(const std::string& key) {
  const auto it = _map.find(key);
  if (it == _map.end()) return std::nullopt;
  return it->second;
}

bool InMemoryStorage::Exists(const std::string& key) { return _map.count(key) != 0; }

void InMemoryStorage::Delete(const std::string& key) {
  if (_map.erase(key) != 0) std::erase(_order, key);
}

void InMemoryStorage::Clear() {
  _map.clear();
  _order.clear();
}

}  // namespace CoreModules::SaveLoadSystem
