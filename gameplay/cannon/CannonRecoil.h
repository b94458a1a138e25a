#pragma once
// The barrel's recoil: each frame a pitch offset that lifts the nose on every shot and is
// settled by a damped spring. Both models substep at no coarser than 1/240 s but take at
// most 8 substeps a frame, so a long frame integrates coarser instead of taking longer.

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class ICannonRecoil {
 public:
  virtual ~ICannonRecoil() = default;
  virtual bool IsIdle() const = 0;
  virtual void Fire() = 0;
  // The nose lift for this frame, applied after the aim.
  virtual engine::Quaternion Evaluate(float deltaTime) = 0;
  virtual void Reset() = 0;
};

// Substeps of the recoil springs for a frame: ceil(dt × 240) clamped to 1..8 (1 when that
// is not finite).
int RecoilSubsteps(float deltaTime);

// The settle-back model: a critically damped spring that every shot kicks; it comes back to
// rest and resets itself to exactly 0. Rapid shots add up.
class SpringCannonRecoil final : public ICannonRecoil {
 public:
  static constexpr float RestEpsilon = 0.05f;
  static constexpr float MaxSubStep = 1.0f / 240.0f;
  static constexpr int MaxSubSteps = 8;

  SpringCannonRecoil(float kickDegrees, float settleSeconds);

  bool IsIdle() const override;
  void Fire() override { _velocity += _kickImpulse; }
  engine::Quaternion Evaluate(float deltaTime) override;
  void Reset() override;
  float Angle() const { return _angle; }  // degrees
  float KickImpulse() const { return _kickImpulse; }

 private:
  float _kickImpulse;
  float _stiffness;
  float _damping;
  float _angle = 0.0f;
  float _velocity = 0.0f;
};

// The held-kick model: every shot springs the nose up to the kick angle, overshooting by
// about the overshoot fraction, and holds it there until the next shot or a reset.
class HeldKickRecoil final : public ICannonRecoil {
 public:
  static constexpr float RestEpsilon = 0.05f;
  static constexpr float MaxSubStep = 1.0f / 240.0f;
  static constexpr int MaxSubSteps = 8;
  static constexpr float RestVelocityEpsilon = 1.0f;
  static constexpr float MinDampingRatio = 0.15f;

  HeldKickRecoil(float kickDegrees, float settleSeconds, float overshoot);

  bool IsIdle() const override;
  void Fire() override;
  engine::Quaternion Evaluate(float deltaTime) override;
  void Reset() override;
  float Angle() const { return _angle; }  // degrees
  float Stiffness() const { return _stiffness; }
  float Damping() const { return _damping; }

 private:
  float _kickDegrees;
  float _stiffness;
  float _damping;
  float _angle = 0.0f;
  float _velocity = 0.0f;
  float _target = 0.0f;
};

}  // namespace Quorvel::Gameplay
