#pragma once
// The field-of-view kick on the gameplay camera: an attack, hold and release envelope of an
// offset in degrees (smoothstep curves), which the camera rig adds to its field of view. A
// new kick starts from the offset in effect; a weaker one never interrupts a stronger one
// in progress. Unscaled time.

#include <memory>

#include "engine/core/Component.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/ICameraFovImpulse.h"

namespace Quorvel::Feel {

class CameraFovImpulse final : public engine::Component, public ICameraFovImpulse {
 public:
  static constexpr float SilenceThreshold = 0.002f;

  std::shared_ptr<const GameplayFeelConfig> config;
  // The largest offset when no configuration is set.
  float fallbackMaxOffset = 4.0f;

  float Intensity() const override { return _intensity; }
  void SetIntensity(float value) override;
  float Offset() const override { return _offset; }
  float MaxOffset() const override;
  void Play(const FovSpec& fovSpec) override;
  void Stop() override;
  bool Playing() const { return _playing; }
  // Advances the envelope; the per-frame call does this with the unscaled delta.
  void Step(float unscaledDeltaTime);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  float Envelope(float t) const;

  float _amount = 0.0f;
  float _startOffset = 0.0f;
  float _attack = 0.001f;
  float _hold = 0.0f;
  float _release = 0.001f;
  float _elapsed = 0.0f;
  float _offset = 0.0f;
  bool _playing = false;
  float _intensity = 1.0f;
};

}  // namespace Quorvel::Feel
