/*
 * Play stores a kick's target and timings, Step advances the clock and writes the envelope's value
 * to the offset, and readers take that offset. A new kick overwrites the stored timings, so one
 * envelope runs at a time.
 */
#include "feel/director/CameraFovImpulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "feel/director/SlowMotionChannel.h"

namespace Quorvel::Feel {

void CameraFovImpulse::OnCreate() {
  if (config) _intensity = config->ResolvedFovIntensity();
}

void CameraFovImpulse::SetIntensity(float value) { _intensity = value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

float CameraFovImpulse::MaxOffset() const {
  if (_intensity <= 0.0f) return 0.0f;
  if (config) return config->ResolvedFovMaxKick();
  return std::max(0.0f, fallbackMaxOffset);
}

void CameraFovImpulse::Play(const FovSpec& fovSpec) {
  const float m = MaxOffset();
  if (!(m > 0.0f)) return;
  const float a = std::clamp(fovSpec.Amount * _intensity, -m, m);
  if (!(std::fabs(a) > SilenceThreshold)) return;
  // Compares with the offset in effect, not the peak: a 2 degree kick replaces a 3 degree one that
  // has already eased back to 1.
  if (_playing && std::fabs(a) < std::fabs(_offset)) return;
  _amount = a;
  _startOffset = _offset;
  _elapsed = 0.0f;
  _playing = true;
  _attack = fovSpec.Attack;
  _hold = fovSpec.Hold;
  _release = fovSpec.Release;
}

void CameraFovImpulse::Stop() {
  _playing = false;
  _amount = _startOffset = _offset = 0.0f;
}

void CameraFovImpulse::OnUpdate() { Step(engine::Time::UnscaledDeltaTime()); }

void CameraFovImpulse::Step(float dt) {
  if (!_playing) return;
  _elapsed += dt > 0.0f ? dt : 0.0f;
  if (_elapsed >= _attack + _hold + _release) {
    _playing = false;
    _offset = 0.0f;
    return;
  }
  _offset = Envelope(_elapsed);
}

float CameraFovImpulse::Envelope(float t) const {
  // Being inside a phase means its length is above zero, so neither division here can be by zero.
  if (t < _attack) return _startOffset + SmoothStep01(t / _attack) * (_amount - _startOffset);
  if (t < _attack + _hold) return _amount;
  return _amount * (1.0f - SmoothStep01((t - _attack - _hold) / _release));
}

}  // namespace Quorvel::Feel
