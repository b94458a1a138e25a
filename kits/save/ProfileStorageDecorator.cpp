/*
 * Gives each profile its own key space in a shared storage by putting the profile's name before
 * the key on the way in and cutting it off when listing. The decorator holds no profile name
 * itself; without a provider it follows SaveProfiles, whose state lives in the stored preferences.
 * Deleting a profile uses a temporary decorator fixed to that name to find and remove its keys.
 */
#include "kits/save/ProfileStorageDecorator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/storage/StoredPreferences.h"

namespace CoreModules::SaveLoadSystem {

using Prefs = engine::StoredPreferences;

ProfileStorageDecorator::ProfileStorageDecorator(std::shared_ptr<iSaveStorage> inner,
                                                 std::function<std::string()> profileProvider)
    : _inner(std::move(inner)), _profile(std::move(profileProvider)) {
  if (!_inner) throw std::invalid_argument("inner");
}

std::string ProfileStorageDecorator::Prefix() const {
  std::string name = _profile ? _profile() : SaveProfiles::Active();
  if (name.empty()) name = SaveProfiles::Default;
  return name + std::string(Sep);
}

std::vector<std::string> ProfileStorageDecorator::ListKeys() {
  const std::string prefix = Prefix();
  std::vector<std::string> keys;
  for (const std::string& key : _inner->ListKeys()) {
    // For profile "p1" the inner key "p1::a" is listed as "a", while "p2::a" is left out.
    if (key.starts_with(prefix)) keys.push_back(key.substr(prefix.size()));
  }
  return keys;
}

bool ProfileStorageDecorator::WouldAccept(const std::string& key, std::string_view blob) {
  auto* admission = dynamic_cast<iWriteAdmission*>(_inner.get());
  // An inner storage without iWriteAdmission has no say in advance, so the write counts as
  // acceptable.
  return !admission || admission->WouldAccept(Prefix() + key, blob);
}

std::string SaveProfiles::Active() {
  if (!Prefs::HasKey(ActiveKey)) return std::string(Default);
  return Prefs::GetString(ActiveKey, Default);
}

std::vector<std::string> SaveProfiles::All() {
  const std::string text = Prefs::GetString(IndexKey, Default);
  // Keeps the list from ever being empty, and from holding one empty name after the split below.
  if (text.empty()) return {std::string(Default)};
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', start);
    names.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return names;
}

namespace {
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out.push_back('\n');
    out += names[i];
  }
  return out;
}
}  // namespace

void SaveProfiles::AddToIndex(const std::string& name) {
  std::vector<std::string> names = All();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(name);
  Prefs::SetString(IndexKey, Join(names));
}

void SaveProfiles::Switch(const std::string& requested) {
  const std::string name = requested.empty() ? std::string(Default) : requested;
  Prefs::SetString(ActiveKey, name);
  AddToIndex(name);
  Prefs::Save();
  // Raised last, so a listener that asks Active() already gets the new name. It is raised even
  // when that profile was active before.
  Changed().Invoke(name);
}

void SaveProfiles::Create(const std::string& name) {
  if (name.empty()) return;
  AddToIndex(name);
  Prefs::Save();
}

void SaveProfiles::Delete(const std::string& name, iSaveStorage* wipe) {
  if (name.empty() || name == Default) return;
  std::vector<std::string> names = All();
  // A name that is not in the list still goes on to the wipe and the active check below.
  if (const auto it = std::find(names.begin(), names.end(), name); it != names.end()) {
    names.erase(it);
    Prefs::SetString(IndexKey, Join(names));
  }
  if (wipe) {
    // A non-owning view of the caller's storage for the profile being removed.
    std::shared_ptr<iSaveStorage> view(wipe, [](iSaveStorage*) {});
    // The fixed provider keeps the prefix on the removed profile, whichever one is active.
    ProfileStorageDecorator scoped(view, [name] { return name; });
    // ListKeys returns a separate vector, so deleting does not disturb the loop.
    for (const std::string& key : scoped.ListKeys()) scoped.Delete(key);
  }
  // Comes after the wipe, so listeners to Changed run when the old profile's keys have been dealt
  // with.
  if (Active() == name) Switch(std::string(Default));
  Prefs::Save();
}

engine::Event<const std::string&>& SaveProfiles::Changed() {
  static engine::Event<const std::string&> changed;
  return changed;
}

}  // namespace CoreModules::SaveLoadSystem
