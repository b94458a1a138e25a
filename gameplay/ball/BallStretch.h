#pragma once
// The ball mesh's speed stretch along its motion, with a short pop at launch. The volume
// is kept: the cross-section shrinks by the square root of the stretch.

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
