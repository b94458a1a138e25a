/*
 * Moves an object from where it was spawned to a target point through a state machine that
 * OnUpdate advances. OnCreate captures the pool stamp and the resting scale once; OnSpawn rewinds
 * the state for each rental and reads the position, so the instance must be placed before it runs.
 * The phases share one timer, zeroed before each moving phase. The end of the flight and SkipToEnd
 * both finish in Arrive.
 */
#include "kits/pooler/FlyingObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "kits/pooler/PoolReturn.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

namespace {
constexpr float NearlyZero = 0.00001f;

// Shared by every flying object; only looked up, never walked.
std::unordered_map<std::string, engine::Handle<engine::Transform>>& TagTargetCache() {
  static std::unordered_map<std::string, engine::Handle<engine::Transform>> cache = [] {
    std::unordered_map<std::string, engine::Handle<engine::Transform>> c;
    c.reserve(4);
    return c;
  }();
  return cache;
}
}  // namespace

void FlyingObject::ClearTargetCache() { TagTargetCache().clear(); }

void FlyingObject::OnCreate() {
  *_pooledObject = FindPooledObject(*this);
  *_initialScale = Transform().localScale();
}

void FlyingObject::RemapReferences(const engine::CloneMap& map) { _target = map.Remap(_target); }

void FlyingObject::SetTarget(engine::Transform* target) {
  _target = target ? TransformHandle(*target) : engine::Handle<engine::Transform>();
}

void FlyingObject::SetTargetPosition(const engine::Vector3& worldPoint) {
  _target.Reset();
  _targetOffset = worldPoint;
}

engine::Vector3 FlyingObject::TargetPoint() const {
  const engine::Transform* t = _target.Get();
  return t ? engine::Vector3(t->position() + _targetOffset) : _targetOffset;
}

void FlyingObject::ResolveTagTarget() {
  // A target that still resolves wins over the tag.
  if (_target.Get() || _targetTag.empty()) return;
  auto& cache = TagTargetCache();
  if (auto it = cache.find(_targetTag); it != cache.end()) {
    // A cached handle comes up empty once its transform is gone; the entry is then dropped and the
    // tag searched afresh.
    if (it->second.Get()) {
      _target = it->second;
      return;
    }
    cache.erase(it);
  }
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  engine::Object* found = rt ? rt->FindWithTag(_targetTag) : nullptr;
  // A miss is not cached, so the next spawn searches again.
  if (!found) return;
  _target = TransformHandle(found->Transform());
  cache[_targetTag] = _target;
}

void FlyingObject::OnSpawn() {
  *_startPosition = Transform().position();
  // An earlier flight with _animateScale may have left another scale behind.
  Transform().SetLocalScale(*_initialScale);
  ResolveTagTarget();
  *_stateTimer = 0.0f;
  *_isFlying = true;
  if (_startDelay > 0.0f) {
    *_currentState = FlyState::WaitingDelay;
  } else {
    BeginMotion();
  }
}

void FlyingObject::BeginMotion() {
  if (_useAnticipation && _anticipationDistance > 0.0f) {
    const engine::Vector3 away = Transform().position() - TargetPoint();
    const float length = glm::length(static_cast<const glm::vec3&>(away));
    // An object already at its target gets a zero direction instead of a division by almost
    // nothing, and winds up on the spot. Otherwise, at (0,0,0) with the target at (3,0,0) and a
    // distance of 0.3, u is (-1,0,0) and the wind-up ends at (-0.3,0,0).
    const engine::Vector3 u = length < NearlyZero ? engine::Vector3::zero() : away / length;
    *_anticipationStartPos = *_startPosition;
    *_anticipationTargetPos = *_startPosition + u * _anticipationDistance;
    *_currentState = FlyState::Anticipation;
  } else {
    *_flightStartPos = *_startPosition;
    *_currentState = FlyState::Flight;
  }
}

void FlyingObject::OnDespawn() {
  *_isFlying = false;
  *_currentState = FlyState::Idle;
  *_stateTimer = 0.0f;
}

void FlyingObject::OnUpdate() {
  if (!*_isFlying) return;
  const float dt = engine::Time::DeltaTime();
  switch (*_currentState) {
    case FlyState::WaitingDelay:
      *_stateTimer += dt;
      if (*_stateTimer >= _startDelay) {
        *_stateTimer = 0.0f;
        BeginMotion();
      }
      break;
    case FlyState::Anticipation: {
      *_stateTimer += dt;
      const float s = _anticipationDuration > 0.0f ? engine::Clamp01(*_stateTimer / _anticipationDuration) : 1.0f;
      Transform().SetPosition(engine::Lerp(*_anticipationStartPos, *_anticipationTargetPos, s));
      if (s >= 1.0f) {
        *_currentState = FlyState::Flight;
        *_stateTimer = 0.0f;
        *_flightStartPos = Transform().position();
      }
      break;
    }
    case FlyState::Flight: {
      *_stateTimer += dt;
      const float s = _flightDuration > 0.0f ? engine::Clamp01(*_stateTimer / _flightDuration) : 1.0f;
      const float e = engine::Clamp01(_easeCurve.Evaluate(s));
      // The target is read anew on each update, so a moving one is followed, while the clamp on e
      // keeps an overshooting ease curve from carrying the object past it.
      Transform().SetPosition(engine::Lerp(*_flightStartPos, TargetPoint(), e));
      // Scale follows the linear time s, not the eased e, and is not clamped.
      if (_animateScale) Transform().SetLocalScale(*_initialScale * _scaleCurve.Evaluate(s));
      if (s >= 1.0f) {
        *_currentState = FlyState::Idle;
        Arrive();
      }
      break;
    }
    case FlyState::Idle:
      break;
  }
}

void FlyingObject::SkipToEnd() {
  *_currentState = FlyState::Idle;
  Arrive();
}

void FlyingObject::Arrive() {
  *_isFlying = false;
  // The callbacks run before the return, so they find the object at its arrival point and not yet
  // despawned, with IsFlying already false.
  _onArrival.InvokeCatching([this](std::exception_ptr e) { engine::Log::Exception(e, this); });
  ReturnToPoolOrDeactivate(*this, *_pooledObject);
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
