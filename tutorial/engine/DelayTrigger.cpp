/*
 * Runs a one-shot callback from an unscaled timer: Arm schedules Tick, which either fires or
 * schedules itself again while the condition fails.
 */
#include "tutorial/engine/DelayTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/tweens/Tweens.h"

namespace BaseUI::Tutorial {

namespace {
// NaN and infinity also become the floor. The floor of 0.05 for retries keeps Schedule from
// calling Tick directly, which would recurse without end while the condition fails.
float AtLeast(float value, float floor) { return std::isfinite(value) ? std::max(value, floor) : floor; }
}  // namespace

DelayTrigger::DelayTrigger(float seconds, std::function<bool()> condition, float retrySeconds)
    : _seconds(AtLeast(seconds, 0.0f)), _condition(std::move(condition)), _retrySeconds(AtLeast(retrySeconds, 0.05f)) {}

DelayTrigger::~DelayTrigger() { _timer.Kill(); }

void DelayTrigger::Arm(StepRuntime&, engine::Action<> onFire) {
  _onFire = std::move(onFire);
  Schedule(_seconds);
}

void DelayTrigger::Schedule(float seconds) {
  _timer.Kill();
  _timer.Reset();
  if (seconds <= 0.0f) {
    Tick();
    return;
  }
  _timer = engine::Tweens::After(seconds, engine::Action<>(this, &DelayTrigger::Tick)).Unscaled();
}

void DelayTrigger::Tick() {
  _timer.Reset();
  if (!_onFire) return;
  if (_condition && !_condition()) {
    Schedule(_retrySeconds);
    return;
  }
  const engine::Action<> fire = std::move(_onFire);
  // Cleared before the call so that the callback can arm the trigger again.
  _onFire = nullptr;
  fire();
}

void DelayTrigger::Disarm() {
  _timer.Kill();
  _timer.Reset();
  _onFire = nullptr;
}

}  // namespace BaseUI::Tutorial
