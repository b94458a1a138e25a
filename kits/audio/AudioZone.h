#pragma once
// An area of a 2D scene (the object's 2D collider, made a trigger) that becomes the current
// zone when the tagged body enters: it muffles the listener with a low-pass filter when told
// to and tells its listeners. Its other settings are published for those listeners to apply.

#include <string>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision2D.h"

namespace AudioKit {

enum class AudioReverbPreset : std::int32_t {
  None = 0,
  SmallRoom = 1,
  MediumRoom = 2,
  LargeHall = 3,
  Cave = 4,
  Underwater = 5,
  Outdoor = 6,
  Custom = 7,
};
QV_ENUM_NAMES(AudioReverbPreset, None, SmallRoom, MediumRoom, LargeHall, Cave, Underwater, Outdoor, Custom)

class AudioZone final : public engine::Component, public engine::ITriggerHandler2D {
 public:
  static constexpr float OpenCutoff = 22000.0f;

  // Set by the scene.
  AudioReverbPreset _reverbPreset = AudioReverbPreset::None;
  float _volumeMultiplier = 1.0f;
  float _bgmVolumeOverride = -1.0f;
  float _fadeDuration = 0.5f;
  bool _useLowPass = false;
  float _lowPassCutoff = 5000.0f;
  std::string _triggerTag = "Player";
  bool _showGizmo = true;  // editor drawing; there is no editor here
  engine::Color _gizmoColor{0.3f, 0.7f, 1.0f, 0.2f};

  AudioZone() = default;
  AudioZone(const AudioZone& other);

  AudioReverbPreset ReverbPreset() const { return _reverbPreset; }
  float VolumeMultiplier() const { return _volumeMultiplier; }
  float BgmVolumeOverride() const { return _bgmVolumeOverride; }
  float FadeDuration() const { return _fadeDuration; }
  bool UseLowPass() const { return _useLowPass; }
  float LowPassCutoff() const { return _lowPassCutoff; }
  static AudioZone* CurrentZone() { return _currentZone.Get(); }
  static bool IsInZone() { return static_cast<bool>(_currentZone); }

  engine::Event<AudioZone&>& OnZoneEnter() { return _onZoneEnter; }
  engine::Event<AudioZone&>& OnZoneExit() { return _onZoneExit; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void OnCreate() override;

 private:
  bool Accepts(const engine::Collider2D& other) const;
  void ApplyEffects();

  static inline engine::Handle<AudioZone> _currentZone;
  engine::Handle<engine::AudioLowPassFilter> _lowPassFilter;
  engine::Event<AudioZone&> _onZoneEnter;
  engine::Event<AudioZone&> _onZoneExit;
};

}  // namespace AudioKit
