#pragma once
// Stable text identifiers for engine objects, so saved records can name them. An
// ObjectRef names a scene object or component (by handle) or a shared asset; one whose
// target is gone counts as missing everywhere. ReferenceTable maps identifiers prepared
// ahead of time; ReferenceRegistry holds identifiers registered at run time and asks
// further resolvers for the rest. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Handle.h"

namespace CoreModules::SaveLoadSystem {

class ObjectRef {
 public:
  ObjectRef() = default;
  template <class T>
  static ObjectRef Of(const engine::Handle<T>& handle) {
    ObjectRef r;
    r._ptr = handle.RawUnchecked();
    r._slot = handle.Ref();
    r._kind = Kind::Scene;
    return r;
  }
  template <class T>
  static ObjectRef Of(const std::shared_ptr<T>& asset) {
    ObjectRef r;
    r._ptr = asset.get();
    r._asset = std::shared_ptr<const void>(asset);
    r._kind = asset ? Kind::Asset : Kind::None;
    return r;
  }

  bool Alive() const;
  // The target while it is alive, else null.
  const void* Get() const { return Alive() ? _ptr : nullptr; }
  template <class T>
  T* As() const {
    return static_cast<T*>(const_cast<void*>(Get()));
  }
  // Same target: a scene object by its handle's slot and generation, an asset by its owner
  // (the shared control block, which outlives the asset while any reference to it is
  // kept), never by an address alone: a new asset at a dead one's address is another target.
  bool operator==(const ObjectRef& o) const { return !(*this < o) && !(o < *this); }
  bool operator<(const ObjectRef& o) const;

 private:
  enum class Kind { None, Scene, Asset };
  std::tuple<std::uint32_t, std::uint32_t, std::uint64_t> SlotKey() const {
    return {_slot.index, _slot.generation, _slot.runtime};
  }
  const void* _ptr = nullptr;
  engine::SlotRef _slot;
  std::weak_ptr<const void> _asset;
  Kind _kind = Kind::None;
};

class iReferenceResolver {
 public:
  virtual ~iReferenceResolver() = default;
  virtual std::optional<std::string> GetId(const ObjectRef& obj) = 0;
  // A missing ObjectRef when the identifier is unknown.
  virtual ObjectRef GetObject(const std::string& id) = 0;
};

class ReferenceTable final : public iReferenceResolver {
 public:
  struct Entry {
    std::string id;
    ObjectRef obj;
  };
  std::vector<Entry> entries;

  void Build();
  void Invalidate();
  std::optional<std::string> GetId(const ObjectRef& obj) override;
  ObjectRef GetObject(const std::string& id) override;

 private:
  std::optional<std::map<std::string, ObjectRef>> _byId;
  std::map<ObjectRef, std::string> _byObj;
};

class ReferenceRegistry final : public iReferenceResolver {
 public:
  // Null or an already added resolver is ignored.
  ReferenceRegistry& Add(std::shared_ptr<iReferenceResolver> resolver);
  void Register(const std::string& id, const ObjectRef& obj);
  void Unregister(const std::string& id);
  std::optional<std::string> GetId(const ObjectRef& obj) override;
  ObjectRef GetObject(const std::string& id) override;

 private:
  std::vector<std::shared_ptr<iReferenceResolver>> _resolvers;
  std::map<std::string, ObjectRef> _runtimeById;
  std::map<ObjectRef, std::string> _runtimeByObj;
};

}  // namespace CoreModules::SaveLoadSystem
