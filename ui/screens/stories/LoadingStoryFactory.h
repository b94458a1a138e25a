/*
 * Declares a stateless set of static functions around one table of story kinds, whose order
 * decides both the indices and the alternation between boots.
 */
#pragma once
// The story kinds, the choice among them and their code-default definitions.

#include <array>
#include <functional>
#include <memory>

#include "ui/screens/stories/LoadingStoryConfig.h"

class LoadingStoryFactory {
 public:
  // Pick's candidate array has this same fixed size, so a kind added here needs both enlarged,
  // plus a case in CreateDefaultDefinition.
  static constexpr std::array<LoadingStoryKind, 3> AllKinds{
      LoadingStoryKind::CannonShot, LoadingStoryKind::ShatterRewind, LoadingStoryKind::FireworksParade};
  static const std::array<LoadingStoryKind, 3>& Kinds() { return AllKinds; }
  static int IndexOf(LoadingStoryKind kind);

  static LoadingStoryKind Pick(LoadingStoryKind preferred, LoadingStoryPick pick, int bootIndex, float random01,
                               const std::function<bool(LoadingStoryKind)>& inRotation);
  static std::shared_ptr<LoadingStoryDefinition> CreateDefaultDefinition(LoadingStoryKind kind);
};
