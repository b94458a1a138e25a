#pragma once
// Keeps a weakened ground-only object from stalling a level: once it has taken its
// allowance of ball hits, the next blows knock it off its table (twice, harder the second
// time) and then break it.

#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"

namespace Quorvel::Objects {

enum class BackstopAction : int { None = 0, Dislodge = 1, Concede = 2 };
QV_ENUM_NAMES(BackstopAction, None, Dislodge, Concede)

class GroundOnlyBackstop {
 public:
  static constexpr float DislodgeSpeed = 5.5f;
  static constexpr float DislodgeLift = 0.45f;
  static constexpr float AttemptEscalation = 0.6f;
  static constexpr int MaxAttempts = 2;
  static constexpr float MinHorizontalSqr = 0.01f;

  int Attempts() const { return _attempts; }
  void Reset() { _attempts = 0; }
  BackstopAction Decide(int ballHitsTaken, int allowance) const;
  // The dislodge velocity for a blow in this direction; zero (and no attempt used) for a
  // blow with too little horizontal part.
  engine::Vector3 ConsumeAttempt(const engine::Vector3& blowDirection);

 private:
  int _attempts = 0;
};

}  // namespace Quorvel::Objects
