/*
 * Combines the hit-stop and slow-motion channels into one time scale and hands it to the time
 * authority. Requests change the channels, and Tick advances them, multiplies their scales and
 * reports when slow motion starts or ends. While paused, Tick returns at once and both channels
 * keep their remaining time.
 */
#include "feel/director/HitStopService.h"

#include <algorithm>

#include "feel/performance/TimeAuthority.h"

namespace Quorvel::Feel {

HitStopService::HitStopService(float recovery, const SlowMotionSettings& settings,
                               std::shared_ptr<Performance::ITimeAuthority> time,
                               const Performance::ISlowMotionBudget* budget)
    : _time(time ? std::move(time) : Performance::TimeAuthority::Default()),
      _budget(budget ? budget : &Performance::UnboundedSlowMotion::Instance()),
      _settings(settings),
      _stop(recovery) {}

HitStopService::HitStopService(float recovery, std::shared_ptr<Performance::ITimeAuthority> time)
    : HitStopService(recovery, SlowMotionSettings::Default(), std::move(time), nullptr) {}

void HitStopService::Request(float duration) {
  if (!(duration > 0.0f) || Paused()) return;
  if (_settings.SuppressStops && _slow.Active()) return;
  _stop.Request(duration);
}

void HitStopService::RequestSlowMotion(float scale, float duration) {
  if (!(duration > 0.0f) || !_budget->Enabled()) return;
  scale = _budget->ClampScale(scale);
  duration = _budget->ClampDuration(duration);
  // Applied after the budget's own clamp, so whatever the budget returns, the scale ends between
  // MinDepth and 1; NaN becomes MinDepth.
  scale = scale > SlowMotionChannel::MinDepth ? std::min(scale, 1.0f) : SlowMotionChannel::MinDepth;
  if (scale >= 0.98f || !(duration > 0.0f)) return;
  _slow.Request(scale, duration, _settings.EaseIn, _settings.EaseOut);
}

void HitStopService::Tick(float unscaledDeltaTime) {
  if (Paused()) return;
  // Slow motion waits while a stop holds, so the freeze does not eat into its duration. The test
  // must come before the stop advances, or the tick that ends the hold would count for both.
  if (!_stop.Holding()) _slow.Advance(unscaledDeltaTime);
  _stop.Advance(unscaledDeltaTime);
  _time->SetStepFollowsScale(_slow.Active() || _settings.StepFollowsHitStop);
  _scale = _slow.Scale() * _stop.Scale();
  _time->SetScale(_scale);
  ReportEdge();
}

void HitStopService::Reset() {
  _stop.Reset();
  _slow.Reset();
  _scale = 1.0f;
  _time->SetScale(1.0f);
  // Listeners that heard slow motion start also hear it end when a reset cuts it short.
  ReportEdge();
}

void HitStopService::SetSuspended(bool value) {
  _suspended = value;
  _time->SetSuspended(value);
}

void HitStopService::ReportEdge() {
  const bool active = _slow.Active();
  if (active == _slowMotionWasActive) return;
  // Stored before the listeners run, so one that calls Reset from its handler does not get the
  // same edge twice.
  _slowMotionWasActive = active;
  _slowMotionChanged.Invoke(active);
}

}  // namespace Quorvel::Feel
