/*
 * Serves save blobs from text assets, with the key as the asset's path below the sub folder. Read
 * and Exists pass each key through StorageKeys::IsAcceptable before PathFor builds a path from it,
 * and ListKeys applies the same test.
 */
#include "kits/save/ResourcesStorage.h"

#include "engine/resources/Resources.h"
#include "kits/save/StorageKeys.h"

namespace CoreModules::SaveLoadSystem {

namespace {
std::string Strip(std::string s) {
  const std::size_t first = s.find_first_not_of('/');
  // Without this exit a text of slashes alone would make substr throw; "/a/b/" gives first 1 and
  // last 3, hence "a/b".
  if (first == std::string::npos) return {};
  const std::size_t last = s.find_last_not_of('/');
  return s.substr(first, last - first + 1);
}
}  // namespace

ResourcesStorage::ResourcesStorage(std::string subFolder) : _subFolder(Strip(std::move(subFolder))) {}

std::string ResourcesStorage::PathFor(const std::string& key) const {
  return _subFolder.empty() ? key : _subFolder + "/" + key;
}

bool ResourcesStorage::Write(const std::string&, std::string_view) { return false; }

std::optional<std::string> ResourcesStorage::Read(const std::string& key) {
  if (!StorageKeys::IsAcceptable(key)) return std::nullopt;
  return engine::Resources::LoadText(PathFor(key));
}

bool ResourcesStorage::Exists(const std::string& key) {
  if (!StorageKeys::IsAcceptable(key)) return false;
  const std::string path = PathFor(key);
  if (!engine::Resources::LoadText(path)) return false;
  // The probe had to load the text, so it is unloaded again.
  engine::Resources::Unload(path);
  return true;
}

std::vector<std::string> ResourcesStorage::ListKeys() {
  std::vector<std::string> keys;
  for (auto& [name, text] : engine::Resources::LoadAllTexts(_subFolder)) {
    // A name such as "a/b" lies deeper and is skipped.
    if (name.find('/') == std::string::npos && StorageKeys::IsAcceptable(name)) keys.push_back(name);
  }
  return keys;
}

}  // namespace CoreModules::SaveLoadSystem
