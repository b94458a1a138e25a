#pragma once
// The static facade over one default key-value save file. Without a Configure, the file
// is SaveOptions' defaults with AutoSave on: slot "default" in the stored preferences
// under "sls.", JSON with the common value converters, checksum, no encipherment; every
// Save writes it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "kits/save/SaveFile.h"
#include "kits/save/SaveOptions.h"

namespace CoreModules::SaveLoadSystem {

class SLS {
 public:
  static SaveFile& File();
  static void Configure(const SaveOptions& options);
  static void Configure(std::shared_ptr<SaveFile> file);
  // Forgets the file; the next use builds the default one again.
  static void Reset();

  template <class T>
  static void Save(const std::string& key, const T& value) {
    File().Set(key, value);
  }
  template <class T>
  static T Load(const std::string& key, T defaultValue = T{}) {
    return File().Get<T>(key, std::move(defaultValue));
  }
  template <class T>
  static bool LoadInto(const std::string& key, T& target) {
    return File().LoadInto(key, target);
  }
  static bool KeyExists(const std::string& key) { return File().KeyExists(key); }
  static void DeleteKey(const std::string& key) { File().DeleteKey(key); }
  static std::vector<std::string> GetKeys() { return File().GetKeys(); }
  static void Clear() { File().Clear(); }
  static bool Sync() { return File().Save(); }

 private:
  static std::shared_ptr<SaveFile>& Current();
};

}  // namespace CoreModules::SaveLoadSystem
