#include "kits/pooler/PoolID.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Managers {

int PoolID::GetHashCode() const {
  if (_cachedHashCode != 0 || name_.empty()) return _cachedHashCode;
  // FNV-1a over the name's bytes: the same on every platform and run.
  std::uint32_t h = 2166136261u;
  for (const char c : name_) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  _cachedHashCode = static_cast<int>(h);
  return _cachedHashCode;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Managers
