#pragma once
// Turns loud moments of an audio source into vibrations: each frame, while the source plays
// and vibration is on, the root mean square of its last 256 output samples above a threshold
// asks for a vibration (at most once per cooldown; the manager's own cooldowns still apply).

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kits/haptics/HapticTypes.h"

namespace HapticKit::AudioSync {

class AudioHapticLinker final : public engine::Component {
 public:
  // Set by the scene.
  bool _isActive = true;
  float _rmsThreshold = 0.1f;
  float _cooldownMs = 50.0f;
  HapticType _hapticType = HapticType::Light;

  AudioHapticLinker() = default;
  AudioHapticLinker(const AudioHapticLinker& other)
      : Component(other),
        _isActive(other._isActive),
        _rmsThreshold(other._rmsThreshold),
        _cooldownMs(other._cooldownMs),
        _hapticType(other._hapticType) {}

  void SetActive(bool active) { _isActive = active; }
  // The level measured last frame; 0 before the first measurement.
  float LastRms() const { return _lastRms; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Handle<engine::AudioSource> _audioSource;
  std::array<float, 256> _samples{};
  float _lastHapticTime = 0.0f;
  float _lastRms = 0.0f;
};

}  // namespace HapticKit::AudioSync
