/*
 * Swaps one mesh filter's shared mesh for a damage stage and back. OnCreate keeps the intact mesh
 * that ResetVisual restores, and ShowDamage picks a stage from the blow count and the policy. Both
 * go by the index last shown, so a repeated stage or a reset with nothing shown writes no mesh.
 */
#include "gameplay/levels/DamageStateVisual.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"

namespace Quorvel::Objects {

void DamageStateVisual::OnCreate() {
  if (!target) {
    if (auto* filter = Owner().GetComponentInChildren<engine::MeshFilter>(true)) target = engine::HandleOf(*filter);
  }
  *_intact = target ? target->sharedMesh : nullptr;
  *_shown = -1;
  *_chosen = -1;
}

void DamageStateVisual::RemapReferences(const engine::CloneMap& map) { target = map.Remap(target); }

// Counts filled entries only, so it can be smaller than the length ShowDamage indexes by.
int DamageStateVisual::StageCount() const {
  return static_cast<int>(std::count_if(stages.begin(), stages.end(), [](const auto& m) { return m != nullptr; }));
}

void DamageStateVisual::ShowDamage(int blowsSurvived) {
  engine::MeshFilter* filter = target.Get();
  if (!filter || blowsSurvived < 1 || stages.empty()) return;
  const int length = static_cast<int>(stages.size());
  int index = 0;
  if (policy == DamageStagePolicy::RandomOnce) {
    if (*_chosen < 0) *_chosen = engine::Random::Default().Range(0, length);
    index = *_chosen;
  } else {
    // With three stages, blow 1 gives index 0, blow 3 index 2 and blow 7 also index 2.
    index = std::min(blowsSurvived, length) - 1;
  }
  while (index >= 0 && !stages[static_cast<std::size_t>(index)]) --index;
  // Empty entries were skipped towards lighter damage only, so the index is -1 when nothing is
  // filled at or below the pick, and the mesh stays as it is.
  if (index < 0 || index == *_shown) return;
  filter->sharedMesh = stages[static_cast<std::size_t>(index)];
  *_shown = index;
}

void DamageStateVisual::ResetVisual() {
  *_chosen = -1;
  if (*_shown < 0) return;
  *_shown = -1;
  if (engine::MeshFilter* filter = target.Get()) {
    if (*_intact) filter->sharedMesh = *_intact;
  }
}

}  // namespace Quorvel::Objects
