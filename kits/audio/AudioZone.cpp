/*
 * Makes the object's 2D collider a trigger and reacts to accepted bodies crossing it. Entering
 * records this zone in one static handle shared by all zones, applies the low-pass filter if asked
 * and raises the enter event. Leaving opens the filter again and raises the exit event, but only
 * while this zone is still the recorded one. Where zones overlap, the last one entered therefore
 * wins, and leaving the earlier one changes nothing.
 */
#include "kits/audio/AudioZone.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "kits/audio/AudioManager.h"

namespace AudioKit {
namespace {

void LogHandlerError(std::exception_ptr e) { engine::Log::Exception(e); }

}  // namespace

// Copies the scene settings only; the filter handle and both events start empty, so a copy has
// none of the original's subscribers.
AudioZone::AudioZone(const AudioZone& other)
    : Component(other),
      ITriggerHandler2D(other),
      _reverbPreset(other._reverbPreset),
      _volumeMultiplier(other._volumeMultiplier),
      _bgmVolumeOverride(other._bgmVolumeOverride),
      _fadeDuration(other._fadeDuration),
      _useLowPass(other._useLowPass),
      _lowPassCutoff(other._lowPassCutoff),
      _triggerTag(other._triggerTag),
      _showGizmo(other._showGizmo),
      _gizmoColor(other._gizmoColor) {}

void AudioZone::OnCreate() {
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetTrigger(true);
}

bool AudioZone::Accepts(const engine::Collider2D& other) const {
  return _triggerTag.empty() || other.Owner().CompareTag(_triggerTag);
}

void AudioZone::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!Accepts(other)) return;
  _currentZone = engine::HandleOf(*this);
  ApplyEffects();
  _onZoneEnter.InvokeCatching(LogHandlerError, *this);
}

void AudioZone::ApplyEffects() {
  AudioManager::Instance();
  if (!_useLowPass) return;
  engine::AudioListener* listener = engine::AudioListener::Find();
  if (!listener) return;
  auto* filter = listener->GetComponent<engine::AudioLowPassFilter>();
  // The filter is added once and found on the listener again later, so zones share it and the last
  // cutoff written holds.
  if (!filter) filter = &listener->Owner().AddComponent<engine::AudioLowPassFilter>();
  _lowPassFilter = engine::HandleOf(*filter);
  filter->SetCutoffFrequency(_lowPassCutoff);
}

void AudioZone::OnTriggerExit2D(engine::Collider2D& other) {
  if (!Accepts(other) || _currentZone.Get() != this) return;
  _currentZone.Reset();
  if (engine::AudioLowPassFilter* filter = _lowPassFilter.Get()) filter->SetCutoffFrequency(OpenCutoff);
  _onZoneExit.InvokeCatching(LogHandlerError, *this);
}

}  // namespace AudioKit
