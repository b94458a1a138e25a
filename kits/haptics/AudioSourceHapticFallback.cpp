/*
 * Picks one of three clips by vibration type and plays it once on the source beside it, after
 * registering with the haptic manager.
 */
#include "kits/haptics/AudioSourceHapticFallback.h"

#include "engine/core/Object.h"
#include "kits/haptics/HapticManager.h"

namespace HapticKit::Accessibility {

void AudioSourceHapticFallback::OnCreate() {
  if (auto* source = GetComponent<engine::AudioSource>()) {
    _audioSource = engine::HandleOf(*source);
    // The source serves only as an output for one-shots, so it must not start its own clip.
    source->SetPlayOnAwake(false);
  }
  if (HapticManager* m = HapticManager::Instance()) m->RegisterAudioFallback(this);
}

void AudioSourceHapticFallback::OnDestroy() {
  // Only its own registration is withdrawn, and no manager is made during a tear-down.
  HapticManager* m = HapticManager::InstanceOrNull();
  // A fallback registered later stays in place when this one is destroyed.
  if (m && &m->AudioFallback() == this) m->RegisterAudioFallback(nullptr);
}

const std::shared_ptr<engine::AudioClip>& AudioSourceHapticFallback::ClipFor(HapticType type) const {
  switch (type) {
    case HapticType::Heavy:
    case HapticType::Rigid:
    case HapticType::Warning:
    case HapticType::Error:
      return _heavyThudClip;
    case HapticType::Medium:
    case HapticType::Soft:
    case HapticType::Success:
      return _mediumThudClip;
    // Light and all types not named above share the light clip.
    default:
      return _lightThudClip;
  }
}

void AudioSourceHapticFallback::PlayFallback(HapticType type) {
  engine::AudioSource* source = _audioSource.Get();
  const auto& clip = ClipFor(type);
  // An inactive fallback, a lost source or an unset clip means silence, not an error.
  if (_isActive && source && clip) source->PlayOneShot(clip, _volumeMultiplier);
}

}  // namespace HapticKit::Accessibility
