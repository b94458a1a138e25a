/*
 * Picks a gem's sprite by a wrapped index and, around each rental, restores full scale and kills
 * the tweens on its transform.
 */
#include "kits/pooler/samples/PuzzleGem.h"

#include "engine/tweens/Tweens.h"

namespace CoreModules::ObjectPoolerSystem::Samples::Scripts {

void PuzzleGem::SetType(int type) {
  if (_gemSkins.empty()) return;
  const int count = static_cast<int>(_gemSkins.size());
  // With 4 skins, type -1 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
  const int index = ((type % count) + count) % count;
  gemType_ = index;
  if (engine::SpriteRenderer* r = _renderer.Get()) r->sprite = _gemSkins[static_cast<std::size_t>(index)];
}

void PuzzleGem::OnSpawn() { Transform().SetLocalScale(engine::Vector3::one()); }

void PuzzleGem::OnDespawn() { engine::Tweens::Kill(&Transform()); }

}  // namespace CoreModules::ObjectPoolerSystem::Samples::Scripts
