/*
 * Turns a single trauma number into a shaking local pose. Callers raise trauma directly or through
 * a routine that feeds it over time; the frame update then lowers it and writes a new offset from
 * the stored rest pose. Offsets start from that pose, not from the previous frame's result, so
 * they cannot add up into drift.
 */
#include "input/manipulation/cameras/CameraShake.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

void CameraShake::AddTrauma(float amount) { _trauma = std::clamp(_trauma + amount, 0.0f, 1.0f); }
void CameraShake::SetTrauma(float amount) { _trauma = std::clamp(amount, 0.0f, 1.0f); }

void CameraShake::Shake(float intensity, float duration) { StartRoutine(ShakeRoutine(intensity, duration)); }

void CameraShake::StopShake() {
  _trauma = 0.0f;
  // Running feeds must end too, or their next step would raise trauma again.
  StopAllRoutines();
  ResetTransform();
}

void CameraShake::OnEnable() { StoreOriginalTransform(); }

void CameraShake::StoreOriginalTransform() {
  _originalLocalPosition = Transform().localPosition();
  _originalLocalRotation = Transform().localRotation();
}

void CameraShake::ResetTransform() {
  Transform().SetLocalPosition(_originalLocalPosition);
  Transform().SetLocalRotation(_originalLocalRotation);
}

void CameraShake::OnUpdate() {
  if (_trauma > 0.0f) {
    _trauma = std::max(_trauma - _traumaDecay * engine::Time::DeltaTime(), 0.0f);
    ApplyShake();
  } else {
    ResetTransform();
  }
}

void CameraShake::ApplyShake() {
  _shakeTime += engine::Time::DeltaTime() * _shakeFrequency;
  const float t = _shakeTime;
  // Squaring lets the shake fade softly: trauma 0.5 gives a quarter of full strength.
  const float s = _trauma * _trauma;
  // Noise around 0.5 is recentred and doubled, so 0.75 becomes 0.5 and 0.25 becomes -0.5.
  const engine::Vector3 offset(2.0f * (engine::PerlinNoise(t, 0.0f) - 0.5f), 2.0f * (engine::PerlinNoise(0.0f, t) - 0.5f),
                               2.0f * (engine::PerlinNoise(t, t) - 0.5f));
  Transform().SetLocalPosition(_originalLocalPosition + offset * (_maxShakeAmount * s));
  if (_enableRotationShake) {
    const engine::Vector3 euler(s * (engine::PerlinNoise(t + 1.0f, 0.0f) - 0.5f), s * (engine::PerlinNoise(0.0f, t + 1.0f) - 0.5f),
                                s * (engine::PerlinNoise(t + 2.0f, t + 2.0f) - 0.5f));
    Transform().SetLocalRotation(_originalLocalRotation * engine::Quaternion::Euler(euler * _maxRotationShake));
  }
}

engine::Routine CameraShake::ShakeRoutine(float intensity, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float dt = engine::Time::DeltaTime();
    // The feed competes with the decay: intensity 0.3 starts at 3 per second and has tapered to
    // 1.5 halfway, level with the default decay.
    _trauma = std::clamp(_trauma + (1.0f - elapsed / duration) * intensity * dt * 10.0f, 0.0f, 1.0f);
    elapsed += dt;
    co_await engine::NextFrame{};
  }
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
