#pragma once
// Where the barrel drifts when the player has not fired for a while. An idle pose answers,
// each frame, with a pose and a turn speed once the barrel has been quiet long enough; the
// axis pose builds that pose from one rule for the heading and one for the elevation.

#include <memory>

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class ICannonIdlePose {
 public:
  virtual ~ICannonIdlePose() = default;
  virtual bool DrivesBarrel() const = 0;
  virtual bool TryGetIdleAim(float quietSeconds, const engine::Quaternion& currentAim, engine::Quaternion& pose,
                             float& degreesPerSecond) = 0;
};

// One axis of an idle pose: the wanted angle from the current one and the rest one.
class IIdleAxis {
 public:
  virtual ~IIdleAxis() = default;
  virtual bool Holds() const = 0;
  virtual float Resolve(float current, float rest) const = 0;
};

class HoldIdleAxis final : public IIdleAxis {
 public:
  static const HoldIdleAxis& Instance();
  bool Holds() const override { return true; }
  float Resolve(float current, float /*rest*/) const override { return current; }
};

class LiftToRestIdleAxis final : public IIdleAxis {
 public:
  static const LiftToRestIdleAxis& Instance();
  bool Holds() const override { return false; }
  float Resolve(float current, float rest) const override { return current > rest ? current : rest; }
};

class ReturnToRestIdleAxis final : public IIdleAxis {
 public:
  static const ReturnToRestIdleAxis& Instance();
  bool Holds() const override { return false; }
  float Resolve(float /*current*/, float rest) const override { return rest; }
};

// The barrel stays where it last aimed.
class HoldLastAimIdlePose final : public ICannonIdlePose {
 public:
  static HoldLastAimIdlePose& Instance();
  bool DrivesBarrel() const override { return false; }
  bool TryGetIdleAim(float quietSeconds, const engine::Quaternion& currentAim, engine::Quaternion& pose,
                     float& degreesPerSecond) override;
};

// Back to the whole rest pose at a constant speed once the delay has passed.
class ReturnToRestIdlePose final : public ICannonIdlePose {
 public:
  ReturnToRestIdlePose(const engine::Quaternion& restPose, float delaySeconds, float degreesPerSecond);
  bool DrivesBarrel() const override { return true; }
  bool TryGetIdleAim(float quietSeconds, const engine::Quaternion& currentAim, engine::Quaternion& pose,
                     float& degreesPerSecond) override;

 private:
  engine::Quaternion _restPose;
  float _delaySeconds;
  float _degreesPerSecond;
};

// Heading and elevation each follow their axis rule. The target is composed once, when the
// delay has passed, and kept (latched) until the barrel is commanded again; the drift eases
// in, slows over the last degrees and never crawls below a share of the idle speed.
class AxisIdlePose final : public ICannonIdlePose {
 public:
  static constexpr float EaseOutDegrees = 12.0f;
  static constexpr float MinSpeedFraction = 0.12f;
  static constexpr float MinSqrHeading = 1e-4f;

  // A missing axis holds.
  AxisIdlePose(const engine::Quaternion& restPose, const IIdleAxis* yaw, const IIdleAxis* pitch, float delaySeconds,
               float degreesPerSecond, float easeInSeconds);

  bool DrivesBarrel() const override { return !(_yaw->Holds() && _pitch->Holds()); }
  bool TryGetIdleAim(float quietSeconds, const engine::Quaternion& currentAim, engine::Quaternion& pose,
                     float& degreesPerSecond) override;

 private:
  engine::Quaternion ComposeTarget(const engine::Quaternion& currentAim) const;

  engine::Vector3 _restHeading;
  float _restElevation;  // degrees
  const IIdleAxis* _yaw;
  const IIdleAxis* _pitch;
  float _delaySeconds;
  float _degreesPerSecond;
  float _easeInSeconds;
  engine::Quaternion _target;
  bool _latched = false;
};

}  // namespace Quorvel::Gameplay
