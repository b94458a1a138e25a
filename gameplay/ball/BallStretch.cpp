/*
 * Stretches a mesh along its velocity by the larger of a decaying launch pop and a smear from
 * distance covered per step. Apply runs once per step: it decays the pop, eases the shown amount,
 * then writes rotation and scale, or calls Reset once the stretch is too small to see.
 */
#include "gameplay/ball/BallStretch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"

namespace Quorvel::Gameplay {

namespace {

engine::Handle<engine::Transform> HandleOfTransform(engine::Transform* transform) {
  if (!transform) return {};
  return engine::Handle<engine::Transform>(transform, transform->Owner().GetHandle().Ref());
}

}  // namespace

BallStretch::BallStretch(engine::Handle<engine::Transform> target, const engine::Vector3& baseScale,
                         const engine::Quaternion& baseRotation, float maxStretch, float popSeconds,
                         float slewPerSecond)
    : _target(target),
      _baseScale(baseScale),
      _baseRotation(baseRotation),
      _maxStretch(maxStretch),
      _popSeconds(std::max(0.01f, popSeconds)),
      _slewPerSecond(std::max(0.01f, slewPerSecond)),
      _enabled(static_cast<bool>(target) && maxStretch > MinMaxStretch) {
  // Velocity arrives in world space but the rotation written is local, so Apply needs the parent
  // to convert.
  if (engine::Transform* t = _target.Get()) _parent = HandleOfTransform(t->parent());
}

void BallStretch::Apply(const engine::Vector3& worldVelocity, float deltaTime, float diameter) {
  if (!_enabled) return;
  engine::Transform* target = _target.Get();
  if (!target) return;
  if (_pop > 0.0f) _pop = std::max(0.0f, _pop - deltaTime / _popSeconds);

  const float s = worldVelocity.magnitude();
  float amount = 0.0f;
  if (s >= MinSpeed) {
    // The smear starts once a step outruns the diameter: 30 * 0.02 / 0.4 - 1 = 0.5.
    const float smear = diameter <= 1e-4f ? 0.0f : std::max(0.0f, s * deltaTime / diameter - 1.0f);
    amount = std::min(1.0f, std::max(_pop * _pop, smear));
  }
  // Rises at once but falls no faster than the slew rate, so the mesh does not snap back.
  _shownAmount = amount > _shownAmount ? amount : engine::MoveTowards(_shownAmount, amount, _slewPerSecond * deltaTime);

  const float stretch = 1.0f + (_maxStretch - 1.0f) * engine::Clamp01(_shownAmount);
  if (stretch - 1.0f < RoundEpsilon) {
    Reset();
    return;
  }
  engine::Vector3 localForward = _lastLocalForward;
  // Below MinSpeed the last direction is kept while the stretch eases out.
  if (s >= MinSpeed) {
    localForward = worldVelocity / s;
    if (engine::Transform* parent = _parent.Get()) localForward = parent->rotation().inverse() * localForward;
    _lastLocalForward = localForward;
  }
  // A stretch of 1.44 thins both other axes to about 0.833.
  const float thin = 1.0f / std::sqrt(stretch);
  target->SetLocalRotation(engine::LookRotation(localForward));
  target->SetLocalScale(engine::Vector3(_baseScale.x * thin, _baseScale.y * thin, _baseScale.z * stretch));
  _deformed = true;
}

void BallStretch::Reset() {
  engine::Transform* target = _target.Get();
  // An undeformed mesh is left untouched, its transform not rewritten.
  if (!_deformed || !target) return;
  _shownAmount = 0.0f;
  target->SetLocalRotation(_baseRotation);
  target->SetLocalScale(_baseScale);
  _deformed = false;
}

}  // namespace Quorvel::Gameplay
