/*
 * Turns a list of entries into a hash lookup from type and size to template handle, built by the
 * first query after a change. Load reads the entries and then resolves their names; queries use
 * the resolved handles alone. Changing the entries or their handles clears lookupBuilt_, which
 * makes the next query rebuild. CollectPrefabs walks the entries directly and needs no lookup.
 */
#include "gameplay/levels/ObjectDatabase.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/ConfigReaders.h"

namespace Quorvel::Objects {

std::size_t ObjectDatabase::ObjectKey::Hash() const {
  // Unsigned arithmetic lets the product wrap without undefined behaviour. Type 2 with size hash 5
  // gives 794 ^ 5 = 799.
  const auto sizeHash = static_cast<std::uint32_t>(_size.GetHashCode());
  return static_cast<std::size_t>(sizeHash ^ (static_cast<std::uint32_t>(static_cast<int>(_type)) * 397u));
}

std::shared_ptr<ObjectDatabase> ObjectDatabase::Load(const TemplateLookup& templates) {
  auto database = std::make_shared<ObjectDatabase>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *database)) return nullptr;
  database->ResolveTemplates(templates);
  return database;
}

void ObjectDatabase::SetItems(std::vector<Entry> items) {
  items_ = std::move(items);
  lookupBuilt_ = false;
}

void ObjectDatabase::ResolveTemplates(const TemplateLookup& templates) {
  for (Entry& entry : items_) {
    engine::Object* found = (templates && !entry.prefabName.empty()) ? templates(entry.prefabName) : nullptr;
    // An empty name, an empty function or an unknown name clears the handle, so resolving again
    // never keeps an earlier template.
    entry.prefab = found ? found->GetHandle() : engine::Handle<engine::Object>();
  }
  lookupBuilt_ = false;
}

void ObjectDatabase::BuildLookup() const {
  if (lookupBuilt_) return;
  lookup_.clear();
  lookup_.reserve(items_.size());
  for (const Entry& entry : items_) {
    // Skipped before the duplicate test, so an entry without a template does not claim its key and
    // a later entry with one can still take it.
    if (!entry.prefab) continue;
    const ObjectKey key(entry.type, entry.size);
    if (lookup_.count(key) != 0) {
      engine::Log::Warning(engine::Format("[ObjectDatabase] Duplicate entry for {0} {1}; keeping the first.", entry.type,
                                          entry.size.ToString()));
      continue;
    }
    lookup_.emplace(key, entry.prefab);
  }
  lookupBuilt_ = true;
}

bool ObjectDatabase::TryGetPrefab(ObjectType type, const Util::FloatTriplet& size, engine::Object*& prefab) const {
  BuildLookup();
  prefab = nullptr;
  const auto it = lookup_.find(ObjectKey(type, size));
  if (it == lookup_.end()) return false;
  // The handle is read at query time, so a key can be present and the answer still be false when
  // no object is behind it.
  prefab = it->second.Get();
  return prefab != nullptr;
}

bool ObjectDatabase::Supports(ObjectType type, const Util::FloatTriplet& size) const {
  engine::Object* prefab = nullptr;
  return TryGetPrefab(type, size, prefab);
}

void ObjectDatabase::CollectPrefabs(const std::vector<ObjectType>* types, std::vector<engine::Object*>* results) const {
  if (!types || !results) return;
  for (const Entry& entry : items_) {
    engine::Object* prefab = entry.prefab.Get();
    if (!prefab) continue;
    if (std::find(types->begin(), types->end(), entry.type) == types->end()) continue;
    // Entries of different sizes may share a template, and the caller's list may already hold it.
    if (std::find(results->begin(), results->end(), prefab) != results->end()) continue;
    results->push_back(prefab);
  }
}

void FromJson(const nlohmann::json& json, ObjectDatabase::Entry& entry) {
  engine::ReadConfigField(json, "type", entry.type);
  ConfigReaders::ReadTriplet(json, "size", entry.size);
  engine::ReadConfigField(json, "prefab", entry.prefabName);
}

void FromJson(const nlohmann::json& json, ObjectDatabase& database) {
  engine::ReadConfigField(json, "items", database.items_);
  database.lookupBuilt_ = false;
}

}  // namespace Quorvel::Objects
