#pragma once
// A barrel that turns a plain pivot transform. Its rest aim is the pivot's world rotation
// when it is built.

#include "engine/core/Handle.h"
#include "gameplay/cannon/ICannonBarrel.h"

namespace Quorvel::Gameplay {

class TransformBarrel final : public ICannonBarrel {
 public:
  TransformBarrel(engine::Transform* pivot, engine::Transform* muzzle);

  engine::Transform* Pivot() const override { return _pivot.Get(); }
  engine::Transform* Muzzle() const override { return _muzzle.Get(); }
  engine::Quaternion RestAimRotation() const override { return _restAim; }
  // The pivot's current world rotation; the rest aim without a pivot.
  engine::Quaternion AimRotation() const override;
  void SetAim(const engine::Quaternion& worldAimRotation) override;

 private:
  engine::Handle<engine::Transform> _pivot;
  engine::Handle<engine::Transform> _muzzle;
  engine::Quaternion _restAim;
};

}  // namespace Quorvel::Gameplay
