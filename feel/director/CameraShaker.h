#pragma once
// The shake on the gameplay camera: moves and rolls the camera around its rest pose with
// Perlin noise whose amplitude holds for the sustain and then decays exponentially. A
// weaker shake during a stronger one only extends the sustain. Runs in the late pass on
// unscaled time, so hit-stop and slow motion never slow it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/ICameraShake.h"

namespace Quorvel::Feel {

class CameraShaker final : public engine::Component, public ICameraShake, public ICameraRestPose {
 public:
  static constexpr float SilenceThreshold = 0.0001f;

  // Set on the scene object: frequency, roll and intensity come from it.
  std::shared_ptr<const GameplayFeelConfig> config;

  float Intensity() const override { return _intensity; }
  void SetIntensity(float value) override;
  void Play(const ShakeSpec& shakeSpec) override;
  void Stop() override;
  void ResetRestPose() override;

  float Amplitude() const { return _amplitude; }
  float SustainLeft() const { return _sustainLeft; }
  float Decay() const { return _decay; }
  bool Settled() const { return _settled; }
  const engine::Vector3& RestPosition() const { return _restPosition; }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  void ApplyRestPose();

  engine::Vector3 _restPosition;
  engine::Quaternion _restRotation;
  float _amplitude = 0.0f;
  float _peakAmplitude = 0.0f;
  float _sustainLeft = 0.0f;
  float _decay = 0.01f;
  float _rollScale = 0.01f;
  float _seed = 0.0f;
  bool _settled = true;
  float _intensity = 1.0f;
};

}  // namespace Quorvel::Feel
