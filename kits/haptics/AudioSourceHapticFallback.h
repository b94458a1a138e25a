#pragma once
// A short thud on an audio source standing in for a vibration, heavier for stronger types.
// It registers itself with the haptic manager at creation and withdraws when destroyed.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kits/haptics/IHapticAudioFallback.h"

namespace HapticKit::Accessibility {

class AudioSourceHapticFallback final : public engine::Component, public IHapticAudioFallback {
 public:
  // Set by the scene.
  std::shared_ptr<engine::AudioClip> _lightThudClip;
  std::shared_ptr<engine::AudioClip> _mediumThudClip;
  std::shared_ptr<engine::AudioClip> _heavyThudClip;
  float _volumeMultiplier = 0.5f;

  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool active) override { _isActive = active; }
  void PlayFallback(HapticType type) override;
  const std::shared_ptr<engine::AudioClip>& ClipFor(HapticType type) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool _isActive = true;
  engine::Handle<engine::AudioSource> _audioSource;
};

}  // namespace HapticKit::Accessibility
