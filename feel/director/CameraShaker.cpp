/*
 * Play sets amplitude, decay and sustain, and the late update turns them into an offset from the
 * stored rest pose until the amplitude falls silent. The pose is computed from rest each frame, so
 * offsets never accumulate. While settled, the update leaves the transform alone.
 */
#include "feel/director/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"

namespace Quorvel::Feel {

void CameraShaker::OnCreate() {
  engine::Transform& t = Owner().Transform();
  _restPosition = t.localPosition();
  _restRotation = t.localRotation();
  _seed = engine::Random::Default().Value() * 100.0f;
  if (config) _intensity = config->ResolvedShakeIntensity();
}

void CameraShaker::SetIntensity(float value) { _intensity = value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

void CameraShaker::Play(const ShakeSpec& shakeSpec) {
  const float a = shakeSpec.Amplitude * _intensity;
  if (!(a > SilenceThreshold)) return;
  if (a >= _amplitude) {
    _amplitude = _peakAmplitude = a;
    // The floor keeps the later division by the decay away from zero.
    _decay = std::max(0.01f, shakeSpec.Decay);
    _rollScale = std::max(0.01f, shakeSpec.RollScale);
  }
  _settled = false;
  _sustainLeft = std::max(_sustainLeft, std::max(0.0f, shakeSpec.Sustain));
}

void CameraShaker::OnLateUpdate() {
  if (_settled) return;
  if (!config || _amplitude <= SilenceThreshold) {
    ApplyRestPose();
    return;
  }
  const float t = engine::Time::UnscaledNow() * config->shakeFrequency;
  const float nx = engine::PerlinNoise(_seed, t);
  // Shifting the seed gives each axis its own stretch of noise; with equal seeds the camera would
  // move along a diagonal.
  const float ny = engine::PerlinNoise(_seed + 17.3f, t);
  engine::Quaternion rotation = _restRotation;
  const float roll = config->shakeMaxRoll * _rollScale;
  if (roll > 0.0f) {
    const float nr = engine::PerlinNoise(_seed + 41.7f, t);
    // Roll fades in step with the amplitude: at half the peak, half the roll remains.
    const float ratio = _peakAmplitude > SilenceThreshold ? _amplitude / _peakAmplitude : 0.0f;
    rotation = _restRotation * engine::Quaternion::AngleAxis(roll * (nr - 0.5f) * 2.0f * ratio, engine::Vector3::forward());
  }
  engine::Transform& tr = Owner().Transform();
  tr.SetLocalPosition(_restPosition + engine::Vector3((nx - 0.5f) * 2.0f * _amplitude, (ny - 0.5f) * 2.0f * _amplitude, 0));
  tr.SetLocalRotation(rotation);
  const float delta = engine::Time::UnscaledDeltaTime();
  if (_sustainLeft > 0.0f) {
    _sustainLeft -= delta;
    return;
  }
  // Exponential decay does not depend on frame rate: with a decay of 0.5, about 37% is left after
  // half a second.
  _amplitude *= std::exp(-delta / _decay);
  if (_amplitude <= SilenceThreshold) ApplyRestPose();
}

void CameraShaker::ApplyRestPose() {
  _amplitude = _peakAmplitude = _sustainLeft = 0.0f;
  _settled = true;
  engine::Transform& tr = Owner().Transform();
  tr.SetLocalPosition(_restPosition);
  tr.SetLocalRotation(_restRotation);
}

void CameraShaker::Stop() {
  _amplitude = _peakAmplitude = _sustainLeft = 0.0f;
  if (!_settled) ApplyRestPose();
}

// Takes the current transform as the new rest pose, so call it once the camera is where it should
// rest, not while a shake offset is applied.
void CameraShaker::ResetRestPose() {
  _amplitude = _peakAmplitude = _sustainLeft = 0.0f;
  _settled = true;
  engine::Transform& tr = Owner().Transform();
  _restPosition = tr.localPosition();
  _restRotation = tr.localRotation();
}

}  // namespace Quorvel::Feel
