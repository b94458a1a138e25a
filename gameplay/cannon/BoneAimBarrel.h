#pragma once
// A skinned barrel: turns a rig's aim bone so that its own aim axis points along the aim,
// after animation has posed it, blended by weight. The rest pose is captured when the
// component is created, so it must exist before the cannon binds.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "gameplay/cannon/ICannonBarrel.h"

namespace Quorvel::Gameplay {

class BoneAimBarrel : public engine::Component, public ICannonBarrel {
 public:
  engine::Handle<engine::Transform> aimBone;
  engine::Handle<engine::Transform> muzzle;
  // The bone's own axis that should point along the aim.
  engine::Vector3 localAimAxis = engine::Vector3::up();
  // How strongly the aim overrides the animated rotation: 0 leaves the bone to the animation.
  float weight = 1.0f;

  BoneAimBarrel() = default;
  BoneAimBarrel(const BoneAimBarrel& other);

  // The cannon uses the bone barrel only with its aim bone set.
  bool IsUsable() const { return aimBone.IsAlive(); }

  engine::Transform* Pivot() const override { return aimBone.Get(); }
  engine::Transform* Muzzle() const override { return muzzle.Get(); }
  engine::Quaternion RestAimRotation() const override { return _restAim; }
  engine::Quaternion AimRotation() const override { return _hasAim ? _aim : _restAim; }
  void SetAim(const engine::Quaternion& worldAimRotation) override;

  // After an edit: a vanishing aim axis becomes up.
  void OnValidate();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void CaptureRestPose();

  engine::Vector3 _restAxis = engine::Vector3::forward();
  engine::Quaternion _restAim;
  engine::Quaternion _boneFromAim;
  engine::Quaternion _aim;
  bool _hasAim = false;
  engine::Quaternion _composedAim;
  bool _composedAimValid = false;
};

}  // namespace Quorvel::Gameplay
