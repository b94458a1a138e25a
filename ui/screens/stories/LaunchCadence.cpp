/*
 * Turns elapsed time into launches: Reset sets the timer and the tempo factor, Tick counts down
 * and checks the guards in turn, and a launch takes its next wait from NextInterval.
 */
#include "ui/screens/stories/LaunchCadence.h"

#include <algorithm>
#include <cmath>

LaunchCadence::LaunchCadence(engine::Random* rng) : _rng(rng ? rng : &_own) {}

void LaunchCadence::Reset(const Settings& settings, float tempo, float firstDelay, int firstSide) {
  _s = settings;
  _beat = 0;
  // Large enough to pass any sanitized cooldown: 10 s at the slowest factor, 10, makes 100 s.
  _sinceLast = _sinceLeft = _sinceRight = 999.0f;
  _nextSide = firstSide < 0 ? -1 : 1;
  _k = 1.0f / std::max(0.1f, tempo);
  _timer = std::max(0.0f, firstDelay);
}

bool LaunchCadence::Tick(float dt, float progress01, int inFlight, float sinceCannonShot, int& side) {
  side = 0;
  _timer -= dt;
  _sinceLast += dt;
  _sinceLeft += dt;
  _sinceRight += dt;
  if (_timer > 0.0f) return false;
  if (_s.maxInFlight >= 1 && inFlight >= _s.maxInFlight) return false;
  if (_sinceLast < _s.minGap * _k) return false;
  if (sinceCannonShot < _s.clearance * _k) return false;
  const float cooldown = _s.sideCooldown * _k;
  int candidate = _nextSide;
  if (SinceSide(candidate) < cooldown) {
    candidate = -candidate;
    if (SinceSide(candidate) < cooldown) return false;
  }
  side = candidate;
  _sinceLast = 0.0f;
  (candidate < 0 ? _sinceLeft : _sinceRight) = 0.0f;
  _nextSide = -candidate;
  _timer = NextInterval(progress01);
  return true;
}

float LaunchCadence::NextInterval(float progress01) {
  float m = 1.0f;
  if (!_s.rhythm.empty()) {
    m = std::max(0.1f, _s.rhythm[static_cast<std::size_t>(_beat) % _s.rhythm.size()]);
    _beat = static_cast<int>((static_cast<std::size_t>(_beat) + 1) % _s.rhythm.size());
  }
  const float b = std::pow(std::clamp(progress01, 0.0f, 1.0f), std::max(0.01f, _s.curve));
  const float base = _s.intervalStart + (_s.intervalEnd - _s.intervalStart) * std::clamp(b, 0.0f, 1.0f);
  const float r = _rng->Value();
  // With the default settings, progress 0.5 and the third beat, b is 0.25 and base 1.0, so the
  // wait is 1.7 s; jitter spreads it over 1.445 to 1.955 s before _k scales it.
  const float value = base * m * (1.0f + _s.jitter * (2.0f * r - 1.0f));
  return _k * std::max(_s.minGap, value);
}
