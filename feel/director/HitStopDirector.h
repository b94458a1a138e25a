#pragma once
// Gameplay's door to hit-stop: each volley allows a few stops, a total of stop seconds and
// a minimum gap between stops, all scaled by the tier's hit-stop budget. The finishing blow
// bypasses the count, the seconds and the gap (but not a disabled budget). Time is
// unscaled, so stops never slow the gap down. Main thread only.

#include <functional>

#include "feel/contracts/TimeBudgets.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/HitStopService.h"

namespace Quorvel::Feel {

enum class HitStopMoment : int { FirstImpact = 0, Break = 1, FinishingBlow = 2 };

class HitStopDirector {
 public:
  static constexpr float MinAudibleStop = 0.006f;

  // Null budget: the unbounded one; no clock: the engine's unscaled time.
  HitStopDirector(HitStopService* service, const GameplayFeelConfig* config, const Performance::IHitStopBudget* budget,
                  std::function<float()> clock = {});

  void BeginVolley();
  void Request(HitStopMoment moment, float seconds);
  // Gap cleared, new volley.
  void Reset();

  float Intensity() const { return _intensity; }
  void SetIntensity(float value);
  float SecondsLeft() const { return _secondsLeft; }
  int BudgetLeft() const { return _budgetLeft; }

 private:
  float Now() const;

  HitStopService* _service;
  const GameplayFeelConfig* _config;
  const Performance::IHitStopBudget* _budget;
  int _budgetLeft = 0;
  float _secondsLeft = -1.0f;
  float _nextAnyAllowed = 0.0f;
  float _intensity;
  std::function<float()> _clock;
};

}  // namespace Quorvel::Feel
