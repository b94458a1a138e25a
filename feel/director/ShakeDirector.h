#pragma once
// Gameplay asks for a camera shake by moment and strength (0..1); the director applies the
// moment's settings and repeat limit, the once-per-volley rule, a global gap and the
// per-volley budget (moments marked to ignore the budget skip the last three), and plays
// the resulting shake on the camera. Unscaled time. Main thread only.

#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/ICameraShake.h"

namespace Quorvel::Feel {

class ShakeDirector {
 public:
  // Null shake: the do-nothing one. With a configuration the shake's intensity is set.
  ShakeDirector(ICameraShake* shake, const GameplayFeelConfig* config, const CameraShakeProfile* profile);

  void BeginVolley();
  // The shake stopped, every gap cleared, new volley.
  void Reset();
  void Request(ShakeMoment moment, float strength01);

  float Intensity() const { return _shake->Intensity(); }
  void SetIntensity(float value);
  int BudgetLeft() const { return _gate.BudgetLeft(); }

 private:
  ICameraShake* _shake;
  const GameplayFeelConfig* _config;
  const CameraShakeProfile* _profile;
  detail::MomentGate<CameraShakeProfile::MomentCount> _gate;
};

}  // namespace Quorvel::Feel
