/*
 * Turns a moment and a strength into one kick on the camera's impulse. Request takes the moment's
 * row from the profile, or the built-in row when there is no profile, and lets the gate decide
 * whether the kick plays. BeginVolley and Reset both hand the gate the kicks allowed per volley, 3
 * without a configuration.
 */
#include "feel/director/FovDirector.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Feel {

FovDirector::FovDirector(ICameraFovImpulse* impulse, const GameplayFeelConfig* config, const CameraFovProfile* profile)
    : _impulse(impulse ? impulse : &NullFovImpulse::Instance()), _config(config), _profile(profile) {
  if (_config) _impulse->SetIntensity(_config->ResolvedFovIntensity());
  BeginVolley();
}

void FovDirector::BeginVolley() { _gate.BeginVolley(_config ? _config->ResolvedFovKicksPerVolley() : 3); }

void FovDirector::Reset() {
  _impulse->Stop();
  _gate.Reset(_config ? _config->ResolvedFovKicksPerVolley() : 3);
}

void FovDirector::SetIntensity(float value) { _impulse->SetIntensity(value > 0.0f ? std::min(value, 1.0f) : 0.0f); }

void FovDirector::Request(FovMoment moment, float strength01) {
  if (!_config) return;
  const int m = static_cast<int>(moment);
  if (m < 0 || m >= CameraFovProfile::MomentCount) return;
  const FovMomentSetting& row = _profile ? _profile->Get(moment) : CameraFovProfile::Default(moment);
  // The absolute value lets a negative amount through: a row of -2 at strength 0.5 plays a kick of
  // -1.
  if (!(std::fabs(row.amount) > 0.001f)) return;
  const float strength = strength01 > 0.0f ? std::min(strength01, 1.0f) : 0.0f;
  if (strength == 0.0f) return;
  // Asked last, so a request without strength or amount never reaches the gate's budget and gaps.
  if (!_gate.TryPass(m, row.oncePerVolley, row.minRepeat, row.ignoreBudget, _config->ResolvedFovMinGap(),
                     detail::UnscaledNow())) {
    return;
  }
  _impulse->Play(FovSpec(strength * row.amount, row.attack, row.hold, row.release));
}

}  // namespace Quorvel::Feel
