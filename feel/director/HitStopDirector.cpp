/*
 * Decides whether a gameplay stop reaches the time service and how long it lasts. The limits are
 * refilled by BeginVolley, while the gap between stops runs on across volleys until Reset clears
 * it.
 */
#include "feel/director/HitStopDirector.h"

#include <algorithm>

namespace Quorvel::Feel {

HitStopDirector::HitStopDirector(HitStopService* service, const GameplayFeelConfig* config,
                                 const Performance::IHitStopBudget* budget, std::function<float()> clock)
    : _service(service),
      _config(config),
      _budget(budget ? budget : &Performance::UnboundedHitStop::Instance()),
      _intensity(config ? config->ResolvedHitStopIntensity() : 1.0f),
      _clock(std::move(clock)) {
  BeginVolley();
}

void HitStopDirector::BeginVolley() {
  _budgetLeft = _config ? _config->ResolvedHitStopsPerVolley() : 3;
  // A negative value marks no limit, which keeps it apart from 0, a limit that is used up.
  _secondsLeft = (_config && _config->hitStopSecondsPerVolley > 0.0f) ? _config->hitStopSecondsPerVolley : -1.0f;
}

void HitStopDirector::Reset() {
  _nextAnyAllowed = 0.0f;
  BeginVolley();
}

void HitStopDirector::SetIntensity(float value) { _intensity = value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

float HitStopDirector::Now() const { return _clock ? _clock() : detail::UnscaledNow(); }

void HitStopDirector::Request(HitStopMoment moment, float seconds) {
  if (!_service || !(seconds > 0.0f) || !_config || _intensity <= 0.0f || !_budget->Enabled()) return;
  float d = _budget->ScaleDuration(_intensity * seconds);
  if (!(d >= MinAudibleStop)) return;
  const float now = Now();
  if (moment != HitStopMoment::FinishingBlow) {
    if (now < _nextAnyAllowed || _budgetLeft < 1) return;
    if (_secondsLeft >= 0.0f) {
      // The last stop is cut to what remains: with 0.1 s per volley, two stops of 0.04 leave about
      // 0.02 for a third of 0.055. A remainder too short to notice is refused before the count is
      // spent.
      d = std::min(d, _secondsLeft);
      if (d < MinAudibleStop) return;
      _secondsLeft -= d;
    }
    --_budgetLeft;
  }
  // A finishing blow sets the gap as well, so ordinary stops right after it are refused.
  _nextAnyAllowed = now + _config->ResolvedHitStopGap();
  _service->Request(d);
}

}  // namespace Quorvel::Feel
