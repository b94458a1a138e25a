#pragma once
// Particle id to effect template (a template carrying an ExplodeParticle). The scene
// composes it in code with its templates; the lookup map is built on first use and
// dropped by Invalidate (edits of the items are seen after that).

#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Quorvel::Fx {

class ParticleDatabase {
 public:
  struct Entry {
    int type = 0;  // the particle id
    engine::Handle<engine::Object> prefab;
  };

  ParticleDatabase() = default;
  explicit ParticleDatabase(std::vector<Entry> items) : items(std::move(items)) {}

  std::vector<Entry> items;

  const std::vector<Entry>& Items() const { return items; }
  // False for id 0 and for an id whose template is missing or destroyed.
  bool TryGetPrefab(int particleId, engine::Object*& prefab) const;
  // Appends, in id order, each id's template that is not yet in `results`.
  void CollectPrefabs(const std::vector<int>* particleIds, std::vector<engine::Object*>* results) const;
  void Invalidate() { _built = false; }

 private:
  void EnsureLookup() const;

  mutable std::unordered_map<int, engine::Handle<engine::Object>> _lookup;
  mutable bool _built = false;
};

}  // namespace Quorvel::Fx
