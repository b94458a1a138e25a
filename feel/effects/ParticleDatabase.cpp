/*
 * Resolves particle ids to live effect templates through a map that the first non-zero query
 * builds from the items. CollectPrefabs goes through TryGetPrefab, so the two agree on what counts
 * as missing.
 */
#include "feel/effects/ParticleDatabase.h"

#include <algorithm>

namespace Quorvel::Fx {

void ParticleDatabase::EnsureLookup() const {
  if (_built) return;
  _lookup.clear();
  _lookup.reserve(items.size());
  // A repeated id: the later entry wins.
  for (const Entry& entry : items) {
    // An entry whose handle tests false is left out, so it does not displace an earlier template
    // of the same id.
    if (entry.prefab) _lookup[entry.type] = entry.prefab;
  }
  _built = true;
}

bool ParticleDatabase::TryGetPrefab(int particleId, engine::Object*& prefab) const {
  prefab = nullptr;
  if (particleId == 0) return false;
  EnsureLookup();
  const auto found = _lookup.find(particleId);
  if (found == _lookup.end()) return false;
  prefab = found->second.Get();
  return prefab != nullptr;
}

void ParticleDatabase::CollectPrefabs(const std::vector<int>* particleIds, std::vector<engine::Object*>* results) const {
  if (!particleIds || !results) return;
  for (const int id : *particleIds) {
    engine::Object* prefab = nullptr;
    if (TryGetPrefab(id, prefab) && std::find(results->begin(), results->end(), prefab) == results->end()) {
      results->push_back(prefab);
    }
  }
}

}  // namespace Quorvel::Fx
