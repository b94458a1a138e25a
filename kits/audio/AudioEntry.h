#pragma once
// One sound of the registry: what an event id plays and how.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "kits/audio/AudioEventId.h"
#include "kits/audio/AudioTypes.h"

namespace AudioKit {

struct AudioEntry {
  AudioEventId eventId = AudioEventId::None;
  std::shared_ptr<engine::AudioClip> clip;
  float volume = 1.0f;
  float pitchMin = 0.95f;
  float pitchMax = 1.05f;
  bool isCritical = false;
  float customCooldown = -1.0f;
  HapticType haptic = HapticType::None;
  PreloadGroup preloadGroup = PreloadGroup::Gameplay;
  std::string tags;
  int priority = 50;
  std::string note;

  // Uniform between pitchMin and pitchMax.
  float RandomPitch() const;
  bool HasCustomCooldown() const { return customCooldown >= 0.0f; }
};

}  // namespace AudioKit
