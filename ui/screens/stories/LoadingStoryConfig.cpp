#include "ui/screens/stories/LoadingStoryConfig.h"

const char* KindName(LoadingStoryKind kind) {
  switch (kind) {
    case LoadingStoryKind::CannonShot: return "CannonShot";
    case LoadingStoryKind::ShatterRewind: return "ShatterRewind";
    case LoadingStoryKind::FireworksParade: return "FireworksParade";
  }
  return "Unknown";
}

const LoadingStoryDefinition* LoadingStoryConfig::Find(LoadingStoryKind kind) const {
  for (const auto& d : stories)
    if (d && d->Kind() == kind) return d.get();
  return nullptr;
}

bool LoadingStoryConfig::InRotation(LoadingStoryKind kind) const {
  const LoadingStoryDefinition* d = Find(kind);
  return !d || d->includeInRotation;
}

float LoadingStoryConfig::TempoFor(bool seenBefore, const LoadingStoryDefinition* definition) const {
  return (seenBefore ? repeatBootTempo : firstBootTempo) * (definition ? definition->tempoScale : 1.0f);
}
