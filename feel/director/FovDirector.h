#pragma once
// Gameplay asks for a field-of-view kick by moment and strength (0..1); the director
// applies the same rules as the shake director (repeat limit, once per volley, global gap,
// per-volley budget) and plays the kick on the camera's impulse. Unscaled time.

#include "feel/director/GameplayFeelConfig.h"
#include "feel/director/ICameraFovImpulse.h"

namespace Quorvel::Feel {

class FovDirector {
 public:
  // Null impulse: the do-nothing one. With a configuration the impulse's intensity is set.
  FovDirector(ICameraFovImpulse* impulse, const GameplayFeelConfig* config, const CameraFovProfile* profile);

  void BeginVolley();
  void Reset();
  void Request(FovMoment moment, float strength01);

  float Intensity() const { return _impulse->Intensity(); }
  void SetIntensity(float value);
  int BudgetLeft() const { return _gate.BudgetLeft(); }

 private:
  ICameraFovImpulse* _impulse;
  const GameplayFeelConfig* _config;
  const CameraFovProfile* _profile;
  detail::MomentGate<CameraFovProfile::MomentCount> _gate;
};

}  // namespace Quorvel::Feel
