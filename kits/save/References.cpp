/*
 * Maps objects to identifiers and back, checking liveness at lookup because a target can disappear
 * while a map still holds its reference. ReferenceTable builds its two maps from entries on first
 * use; ReferenceRegistry looks in its own maps first and then asks its resolvers in the order they
 * were added. Both rely on the ordering of ObjectRef for the object-keyed map.
 */
#include "kits/save/References.h"

#include <algorithm>
#include <functional>

namespace CoreModules::SaveLoadSystem {

bool ObjectRef::Alive() const {
  switch (_kind) {
    case Kind::Scene: return _ptr && engine::detail::SlotAlive(_slot);
    case Kind::Asset: return !_asset.expired();
    case Kind::None: break;
  }
  return false;
}

// Compares stored identity and never liveness, so a map keyed by ObjectRef keeps its order when a
// target dies.
bool ObjectRef::operator<(const ObjectRef& o) const {
  if (_kind != o._kind) return _kind < o._kind;
  if (_kind == Kind::Asset) {
    // owner_before works on expired pointers too, where lock() would give null for both.
    if (_asset.owner_before(o._asset)) return true;
    if (o._asset.owner_before(_asset)) return false;
  } else if (_kind == Kind::Scene && SlotKey() != o.SlotKey()) {
    return SlotKey() < o.SlotKey();
  }
  // Reached when kind and owner or slot agree; two empty references both hold null here and so
  // compare equal.
  return std::less<const void*>()(_ptr, o._ptr);
}

void ReferenceTable::Build() {
  // An engaged but empty map marks the table as built, so a table with no usable entries is not
  // rebuilt on every lookup. Later changes to entries show only after Invalidate or another Build.
  _byId.emplace();
  _byObj.clear();
  // When two living entries share an identifier, the later one wins the lookup by identifier.
  for (const Entry& e : entries) {
    if (e.id.empty() || !e.obj.Alive()) continue;
    (*_byId)[e.id] = e.obj;
    _byObj[e.obj] = e.id;
  }
}

void ReferenceTable::Invalidate() {
  _byId.reset();
  _byObj.clear();
}

std::optional<std::string> ReferenceTable::GetId(const ObjectRef& obj) {
  if (!obj.Alive()) return std::nullopt;
  if (!_byId) Build();
  const auto it = _byObj.find(obj);
  if (it == _byObj.end()) return std::nullopt;
  return it->second;
}

ObjectRef ReferenceTable::GetObject(const std::string& id) {
  if (id.empty()) return {};
  if (!_byId) Build();
  const auto it = _byId->find(id);
  if (it == _byId->end() || !it->second.Alive()) return {};
  return it->second;
}

ReferenceRegistry& ReferenceRegistry::Add(std::shared_ptr<iReferenceResolver> resolver) {
  if (resolver && std::find(_resolvers.begin(), _resolvers.end(), resolver) == _resolvers.end()) {
    _resolvers.push_back(std::move(resolver));
  }
  return *this;
}

void ReferenceRegistry::Register(const std::string& id, const ObjectRef& obj) {
  if (id.empty() || !obj.Alive()) return;
  _runtimeById[id] = obj;
  _runtimeByObj[obj] = id;
}

void ReferenceRegistry::Unregister(const std::string& id) {
  const auto it = _runtimeById.find(id);
  if (it == _runtimeById.end()) return;
  // An object registered as "a" and then "b" has "b" as its reverse entry; unregistering "a"
  // leaves that entry alone.
  if (it->second.Alive()) {
    // Only the reverse entry that still names this identifier.
    if (const auto back = _runtimeByObj.find(it->second); back != _runtimeByObj.end() && back->second == id) {
      _runtimeByObj.erase(back);
    }
  }
  _runtimeById.erase(it);
}

std::optional<std::string> ReferenceRegistry::GetId(const ObjectRef& obj) {
  if (!obj.Alive()) return std::nullopt;
  if (const auto it = _runtimeByObj.find(obj); it != _runtimeByObj.end()) return it->second;
  for (const auto& resolver : _resolvers) {
    if (auto id = resolver->GetId(obj)) return id;
  }
  return std::nullopt;
}

ObjectRef ReferenceRegistry::GetObject(const std::string& id) {
  if (id.empty()) return {};
  // A registered target that has died does not end the search: a resolver may still know a living
  // object under the same identifier.
  if (const auto it = _runtimeById.find(id); it != _runtimeById.end() && it->second.Alive()) return it->second;
  for (const auto& resolver : _resolvers) {
    ObjectRef found = resolver->GetObject(id);
    if (found.Alive()) return found;
  }
  return {};
}

}  // namespace CoreModules::SaveLoadSystem
