/*
 * Holds the process-wide table behind the typed locator calls, mapping a type key to an untyped
 * service pointer and its liveness token. Lookups go through Find, which also removes an entry
 * whose tracked object is gone.
 */
#include "core/GameServices.h"

#include <unordered_map>

#include "engine/log/Log.h"

namespace Quorvel::Core {

namespace {

template <class Entry>
std::unordered_map<std::type_index, Entry>& Services() {
  // Built on first use, so registration does not depend on the order of static initialisation.
  static std::unordered_map<std::type_index, Entry> services = [] {
    std::unordered_map<std::type_index, Entry> m;
    m.reserve(16);
    return m;
  }();
  return services;
}

}  // namespace

void GameServices::Store(std::type_index key, const Entry& entry) { Services<Entry>().insert_or_assign(key, entry); }

void GameServices::Remove(std::type_index key) { Services<Entry>().erase(key); }

void GameServices::Clear() { Services<Entry>().clear(); }

void* GameServices::Find(std::type_index key, const std::string& shortName) {
  auto& services = Services<Entry>();
  const auto it = services.find(key);
  if (it == services.end()) return nullptr;
  // The tracked flag is needed because an untracked service has a token that was never set, which
  // says nothing about its lifetime.
  if (it->second.tracked && it->second.liveness.expired()) {
    services.erase(it);
    engine::Log::Warning("[GameServices] " + shortName + " was destroyed without being unregistered; entry dropped.");
    return nullptr;
  }
  return it->second.service;
}

void GameServices::ThrowMissing(const std::string& shortName) {
  throw std::logic_error("[GameServices] " + shortName +
                         " was never registered. Register it in GameplayController.Awake before anything resolves it.");
}

}  // namespace Quorvel::Core
