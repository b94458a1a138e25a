/*
 * Records how the bone is turned relative to its aim axis, then replays that offset on each new
 * aim. SetAim only stores the aim; OnLateUpdate writes it to the bone, which is left alone until a
 * first aim arrives.
 */
#include "gameplay/cannon/BoneAimBarrel.h"

#include "engine/core/CloneMap.h"
#include "engine/math/Maths.h"
#include "gameplay/cannon/CannonMath.h"

namespace Quorvel::Gameplay {

using engine::Quaternion;
using engine::Vector3;

// A clone captures its own rest pose when it is created.
BoneAimBarrel::BoneAimBarrel(const BoneAimBarrel& other)
    : engine::Component(other),
      ICannonBarrel(),
      aimBone(other.aimBone),
      muzzle(other.muzzle),
      localAimAxis(other.localAimAxis),
      weight(other.weight) {}

void BoneAimBarrel::RemapReferences(const engine::CloneMap& map) {
  aimBone = map.Remap(aimBone);
  muzzle = map.Remap(muzzle);
}

void BoneAimBarrel::OnCreate() { CaptureRestPose(); }

void BoneAimBarrel::CaptureRestPose() {
  engine::Transform* bone = aimBone.Get();
  if (!bone) return;
  const Quaternion boneRotation = bone->rotation();
  Vector3 axis = boneRotation * localAimAxis.normalized();
  if (axis.sqrMagnitude() < 1e-6f) axis = bone->forward();
  _restAxis = axis.normalized();
  _restAim = CannonMath::Look(_restAxis);
  _aim = _restAim;
  _composedAimValid = false;
  // Multiplying an aim by this offset gives the bone's rotation for it; the rest aim gives back
  // exactly the captured rotation.
  _boneFromAim = _restAim.inverse() * boneRotation;
}

void BoneAimBarrel::SetAim(const Quaternion& worldAimRotation) {
  _aim = worldAimRotation;
  _hasAim = true;
  _composedAimValid = false;
}

void BoneAimBarrel::OnLateUpdate() {
  engine::Transform* bone = aimBone.Get();
  if (!_hasAim || !bone || weight <= 0.0f) return;
  // The product is cached until the aim changes, but the bone is still written on each late
  // update.
  if (!_composedAimValid) {
    _composedAim = _aim * _boneFromAim;
    _composedAimValid = true;
  }
  if (weight >= 1.0f) {
    bone->SetRotation(_composedAim);
  } else {
    bone->SetRotation(engine::Slerp(bone->rotation(), _composedAim, weight));
  }
}

void BoneAimBarrel::OnValidate() {
  if (localAimAxis.sqrMagnitude() < 1e-6f) localAimAxis = Vector3::up();
}

}  // namespace Quorvel::Gameplay
