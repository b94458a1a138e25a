#pragma once
// Several save profiles in one storage: the inner key of slot S in profile P is
// "P::S" (an empty profile counts as "default"). The profile is asked again on every
// operation, so switching it moves every decorator at once. SaveProfiles keeps the known
// profiles and the active one in the stored preferences.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/delegates/Event.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class ProfileStorageDecorator final : public iBackupStorage, public iWriteAdmission {
 public:
  static constexpr std::string_view Sep = "::";

  // No provider means "the current SaveProfiles::Active()". Throws
  // std::invalid_argument("inner") without an inner storage.
  explicit ProfileStorageDecorator(std::shared_ptr<iSaveStorage> inner,
                                   std::function<std::string()> profileProvider = nullptr);

  bool Write(const std::string& key, std::string_view blob) override { return _inner->Write(Prefix() + key, blob); }
  std::optional<std::string> Read(const std::string& key) override { return _inner->Read(Prefix() + key); }
  bool Exists(const std::string& key) override { return _inner->Exists(Prefix() + key); }
  void Delete(const std::string& key) override { _inner->Delete(Prefix() + key); }
  // The profile's keys without the prefix, in the inner order.
  std::vector<std::string> ListKeys() override;
  bool WouldAccept(const std::string& key, std::string_view blob) override;
  // The copies are the storage's below, when it keeps any.
  std::vector<std::string> ReadCandidates(const std::string& key) override {
    return PassedCopies::ReadCandidates(*_inner, Prefix() + key);
  }
  bool Restore(const std::string& key, std::string_view blob) override {
    return PassedCopies::Restore(*_inner, Prefix() + key, blob);
  }
  bool KeepsCopies() override { return KeptCopies(_inner.get()) != nullptr; }

  std::string Prefix() const;

 private:
  std::shared_ptr<iSaveStorage> _inner;
  std::function<std::string()> _profile;
};

class SaveProfiles {
 public:
  static constexpr std::string_view Default = "default";
  static constexpr std::string_view ActiveKey = "sls.__activeProfile";
  static constexpr std::string_view IndexKey = "sls.__profiles";

  static std::string Active();
  // An empty name is "default"; it joins the list; the preferences are saved.
  static void Switch(const std::string& name);
  // The known profiles in order of creation ("default" first on a fresh installation).
  static std::vector<std::string> All();
  static void Create(const std::string& name);
  // Not "default". With a storage, every key of the profile in it is deleted. Deleting
  // the active profile switches to "default".
  static void Delete(const std::string& name, iSaveStorage* wipe = nullptr);

  static engine::Event<const std::string&>& Changed();

 private:
  static void AddToIndex(const std::string& name);
};

}  // namespace CoreModules::SaveLoadSystem
