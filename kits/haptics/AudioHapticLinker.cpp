/*
 * Measures the loudness of the source on its own object each frame and asks HapticHelper for a
 * vibration when it passes the threshold.
 */
#include "kits/haptics/AudioHapticLinker.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "kits/haptics/HapticHelper.h"

namespace HapticKit::AudioSync {

void AudioHapticLinker::OnCreate() {
  if (auto* source = GetComponent<engine::AudioSource>()) _audioSource = engine::HandleOf(*source);
}

void AudioHapticLinker::OnUpdate() {
  engine::AudioSource* source = _audioSource.Get();
  if (!_isActive || !source || !source->IsPlaying() || !HapticHelper::IsEnabled()) return;
  const float now = engine::Time::RealtimeSinceStartup();
  // Times are in seconds and the cooldown in milliseconds: 0.03 s gives 30, below 50, so nothing
  // is measured.
  if ((now - _lastHapticTime) * 1000.0f < _cooldownMs) return;
  source->GetOutputData(_samples, 0);
  float sum = 0.0f;
  for (float s : _samples) sum += s * s;
  _lastRms = std::sqrt(sum / static_cast<float>(_samples.size()));
  if (_lastRms > _rmsThreshold) {
    HapticHelper::Play(_hapticType, HapticIntensity::Default);
    _lastHapticTime = now;
  }
}

}  // namespace HapticKit::AudioSync
