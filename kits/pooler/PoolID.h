#pragma once
// A pool id asset. Its identity is its asset name: two id assets with the same name address
// the same pool everywhere. The defaults describe the pool for whoever creates it; the pool
// manager reads none of them.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

enum class PoolCategory : std::int32_t {
  General = 0,
  Projectile = 1,
  Enemy = 2,
  Effect = 3,
  Pickup = 4,
  UI = 5,
  Environment = 6,
  Audio = 7
};

class PoolID final {
 public:
  explicit PoolID(std::string assetName = {}) : name_(std::move(assetName)) {}

  // The asset's name.
  const std::string& Name() const { return name_; }

  std::string _description;
  engine::Handle<engine::Object> _defaultPrefab;
  int _defaultPrewarm = 10;
  int _defaultMaxSize = 100;
  PoolCategory _category = PoolCategory::General;

  const std::string& Description() const { return _description; }
  engine::Object* DefaultPrefab() const { return _defaultPrefab.Get(); }
  int DefaultPrewarm() const { return _defaultPrewarm; }
  int DefaultMaxSize() const { return _defaultMaxSize; }
  PoolCategory Category() const { return _category; }
  bool HasDefaultPrefab() const { return _defaultPrefab.Get() != nullptr; }

  // Of the name, computed on first use; 0 without a name.
  int GetHashCode() const;

  bool operator==(const PoolID& other) const { return name_ == other.name_; }
  // Two absent ids are equal; an absent and a present one differ.
  static bool Same(const PoolID* a, const PoolID* b) {
    if (!a || !b) return a == b;
    return *a == *b;
  }

 private:
  std::string name_;
  mutable int _cachedHashCode = 0;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers

template <>
struct std::hash<CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolID> {
  std::size_t operator()(const CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolID& id) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
  }
};
