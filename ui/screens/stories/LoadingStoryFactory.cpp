/*
 * Picks the story a boot will play and builds a definition for a story kind from code defaults.
 * The pick depends on nothing but its arguments: the caller hands in the boot index, the random
 * number and the rotation test, so equal inputs give an equal story.
 */
#include "ui/screens/stories/LoadingStoryFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/screens/stories/StoryConfigs.h"

// A kind missing from the table also answers 0, the index of the first entry.
int LoadingStoryFactory::IndexOf(LoadingStoryKind kind) {
  for (std::size_t i = 0; i < AllKinds.size(); ++i)
    if (AllKinds[i] == kind) return static_cast<int>(i);
  return 0;
}

LoadingStoryKind LoadingStoryFactory::Pick(LoadingStoryKind preferred, LoadingStoryPick pick, int bootIndex,
                                           float random01, const std::function<bool(LoadingStoryKind)>& inRotation) {
  if (pick == LoadingStoryPick::Fixed) return preferred;
  std::array<LoadingStoryKind, 3> candidates{};
  int count = 0;
  // The preferred kind is a candidate even when the rotation test refuses it, and an empty test
  // lets all kinds in. Candidates keep the table's order.
  for (LoadingStoryKind k : AllKinds)
    if (k == preferred || !inRotation || inRotation(k)) candidates[static_cast<std::size_t>(count++)] = k;
  if (count <= 1) return preferred;
  if (pick == LoadingStoryPick::Random) {
    if (bootIndex <= 0) return preferred;
    // With 3 candidates, 0.5 gives floor(1.5) = 1; 1.0 would give 3, so it is capped at 2.
    const int i = std::min(count - 1, static_cast<int>(std::floor(std::max(0.0f, random01) * static_cast<float>(count))));
    return candidates[static_cast<std::size_t>(i)];
  }
  if (pick == LoadingStoryPick::AlternateEachBoot) {
    int at = 0;
    for (int i = 0; i < count; ++i)
      if (candidates[static_cast<std::size_t>(i)] == preferred) at = i;
    // Steps on from the preferred kind: at 2 of 3 with boot index 2, (2 + 2) % 3 = 1. A negative
    // index counts as 0.
    return candidates[static_cast<std::size_t>((at + std::max(0, bootIndex) % count) % count)];
  }
  return preferred;
}

std::shared_ptr<LoadingStoryDefinition> LoadingStoryFactory::CreateDefaultDefinition(LoadingStoryKind kind) {
  std::shared_ptr<LoadingStoryDefinition> d;
  switch (kind) {
    case LoadingStoryKind::CannonShot: d = std::make_shared<CannonShotStoryConfig>(); break;
    case LoadingStoryKind::ShatterRewind: d = std::make_shared<ShatterRewindStoryConfig>(); break;
    case LoadingStoryKind::FireworksParade: d = std::make_shared<FireworksParadeStoryConfig>(); break;
  }
  // A value outside the enum falls back to the cannon shot, so the result is never null.
  if (!d) d = std::make_shared<CannonShotStoryConfig>();
  d->name = std::string(KindName(kind)) + " (mặc định)";
  d->dontSave = true;
  return d;
}
