#pragma once
// The ball mesh's speed stretch along its motion, with a short pop at launch. The volume
// is kept: the cross-section shrinks by the square root of the stretch.

#include <algorithm>
#include <cmath>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class IBallStretch {
 public:
  virtual ~IBallStretch() = default;
  virtual void Launch() = 0;
  virtual void Apply(const engine::Vector3& worldVelocity, float deltaTime, float diameter) = 0;
  virtual void Reset() = 0;
};

class BallStretch final : public IBallStretch {
 public:
  static constexpr float MinSpeed = 1.0f;
  static constexpr float MinMaxStretch = 1.001f;
  static constexpr float RoundEpsilon = 0.004f;

  BallStretch(engine::Handle<engine::Transform> target, const engine::Vector3& baseScale,
              const engine::Quaternion& baseRotation, float maxStretch, float popSeconds, float slewPerSecond);

  void Launch() override { _pop = 1.0f; }
  void Apply(const engine::Vector3& worldVelocity, float deltaTime, float diameter) override;
  void Reset() override;

  // Whether Apply leaves this stretch as it is for any motion that AsksNone: switched off, or at
  // rest (no pop, nothing shown, the mesh as authored, a finite ceiling). A shown amount of -0
  // would be written back as +0: only +0 rests.
  bool Rests() const {
    return !_enabled || (_pop == 0.0f && _shownAmount == 0.0f && !std::signbit(_shownAmount) && !_deformed &&
                         std::isfinite(_maxStretch));
  }
  // Whether a resting stretch given this motion would stay at rest: no speed to smear it (Apply's
  // smear; with no pop the amount is zero exactly when the smear is), and a time step of at least
  // 0, so that the shown amount cannot step off zero (the slew is positive).
  static bool AsksNone(const engine::Vector3& worldVelocity, float deltaTime, float diameter) {
    if (!(deltaTime >= 0.0f)) return false;
    const float s = worldVelocity.magnitude();
    if (!(s >= MinSpeed)) return true;
    const float smear = diameter <= 1e-4f ? 0.0f : std::max(0.0f, s * deltaTime / diameter - 1.0f);
    return !(smear > 0.0f);
  }

  bool Enabled() const { return _enabled; }
  float Pop() const { return _pop; }
  float ShownAmount() const { return _shownAmount; }
  bool Deformed() const { return _deformed; }

 private:
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::Transform> _parent;
  engine::Vector3 _baseScale;
  engine::Quaternion _baseRotation;
  float _maxStretch;
  float _popSeconds;
  float _slewPerSecond;
  bool _enabled;
  float _pop = 0.0f;
  float _shownAmount = 0.0f;
  engine::Vector3 _lastLocalForward{0.0f, 0.0f, 1.0f};
  bool _deformed = false;
};

}  // namespace Quorvel::Gameplay
