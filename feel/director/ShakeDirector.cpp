/*
 * Turns a moment and a strength into one shake on the camera, or into nothing. Request looks up
 * the moment's row, rules out silent requests, and asks the gate last, because a pass there spends
 * budget and starts the gaps. Without a configuration it plays nothing.
 */
#include "feel/director/ShakeDirector.h"

#include <algorithm>

namespace Quorvel::Feel {

ShakeDirector::ShakeDirector(ICameraShake* shake, const GameplayFeelConfig* config, const CameraShakeProfile* profile)
    : _shake(shake ? shake : &NullCameraShake::Instance()), _config(config), _profile(profile) {
  if (_config) _shake->SetIntensity(_config->ResolvedShakeIntensity());
  BeginVolley();
}

void ShakeDirector::BeginVolley() { _gate.BeginVolley(_config ? _config->ResolvedShakesPerVolley() : 1); }

void ShakeDirector::Reset() {
  _shake->Stop();
  _gate.Reset(_config ? _config->ResolvedShakesPerVolley() : 1);
}

// The comparison is false for NaN, so NaN becomes 0 like a negative value.
void ShakeDirector::SetIntensity(float value) { _shake->SetIntensity(value > 0.0f ? std::min(value, 1.0f) : 0.0f); }

void ShakeDirector::Request(ShakeMoment moment, float strength01) {
  if (!_config) return;
  const int m = static_cast<int>(moment);
  if (m < 0 || m >= CameraShakeProfile::MomentCount) return;
  const ShakeMomentSetting& row = _profile ? _profile->Get(moment) : CameraShakeProfile::Default(moment);
  if (!(row.strength > 0.0f)) return;
  const float strength = strength01 > 0.0f ? std::min(strength01, 1.0f) : 0.0f;
  if (strength == 0.0f) return;
  if (!_gate.TryPass(m, row.oncePerVolley, row.minRepeat, row.ignoreBudget, _config->ResolvedShakeGap(),
                     detail::UnscaledNow())) {
    return;
  }
  // With a largest amplitude of 0.4, a row strength of 0.5 and a request of 0.5, the amplitude is
  // 0.1.
  _shake->Play(ShakeSpec(strength * _config->shakeMaxAmplitude * row.strength, row.sustain,
                         std::max(0.01f, _config->shakeDecay * row.decayScale), row.rollScale));
}

}  // namespace Quorvel::Feel
