#pragma once
// When, and from which side, the next loading rocket leaves: a progress-driven interval with
// a rhythm and jitter, held back by a minimum gap, a per-side cooldown, an in-flight limit
// and a short clearance after each cannon shot. A blocked launch stays due.

#include <vector>

#include "engine/math/Random.h"

class LaunchCadence {
 public:
  struct Settings {
    float intervalStart = 1.1f;
    float intervalEnd = 0.7f;
    float curve = 2.0f;
    float jitter = 0.15f;
    float minGap = 0.55f;
    float sideCooldown = 1.1f;
    int maxInFlight = 3;
    float clearance = 0.12f;
    std::vector<float> rhythm{1.0f, 1.0f, 1.7f};
    static Settings Default() { return {}; }
  };

  // Without a generator the cadence draws from its own, seeded with 1.
  explicit LaunchCadence(engine::Random* rng = nullptr);
  LaunchCadence(const LaunchCadence&) = delete;
  LaunchCadence& operator=(const LaunchCadence&) = delete;

  void Reset(const Settings& settings, float tempo, float firstDelay, int firstSide);
  bool Tick(float dt, float progress01, int inFlight, float sinceCannonShot, int& side);
  float NextInterval(float progress01);
  float SinceSide(int side) const { return side < 0 ? _sinceLeft : _sinceRight; }
  float Timer() const { return _timer; }

 private:
  engine::Random _own{1};
  engine::Random* _rng;
  Settings _s;
  float _k = 1.0f;
  float _timer = 0.0f;
  float _sinceLast = 999.0f, _sinceLeft = 999.0f, _sinceRight = 999.0f;
  int _nextSide = -1;
  int _beat = 0;
};
