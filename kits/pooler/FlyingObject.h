#pragma once
// Flies a pooled object to a target (a transform, a tagged object or a world point), after an
// optional delay and a short wind-up away from it, and returns it on arrival.

#include <cstdint>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

enum class FlyState : std::int32_t { Idle = 0, WaitingDelay = 1, Anticipation = 2, Flight = 3 };

class FlyingObject final : public engine::Component, public Interfaces::IPooledListener {
 public:
  float _flightDuration = 0.8f;
  float _startDelay = 0.0f;
  engine::Curve _easeCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  bool _useAnticipation = true;
  float _anticipationDistance = 0.3f;
  float _anticipationDuration = 0.15f;
  engine::Handle<engine::Transform> _target;
  std::string _targetTag;
  engine::Vector3 _targetOffset;  // the target point itself without a target
  bool _animateScale = false;
  engine::Curve _scaleCurve = engine::Curve::Constant(0.0f, 1.0f, 1.0f);
  // Callbacks wired up with the scene; an exception is logged and the object still returns.
  engine::Event<> _onArrival;

  void SetTarget(engine::Transform* target);
  // Clears the target; the point becomes the target point.
  void SetTargetPosition(const engine::Vector3& worldPoint);
  // Arrives where it is.
  void SkipToEnd();
  static void ClearTargetCache();

  bool IsFlying() const { return *_isFlying; }
  engine::Transform* Target() const { return _target.Get(); }
  FlyState CurrentState() const { return *_currentState; }

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Vector3 TargetPoint() const;
  void ResolveTagTarget();
  void BeginMotion();
  void Arrive();

  engine::Fresh<engine::Handle<Pools::PooledObject>> _pooledObject;
  engine::Fresh<engine::Vector3> _startPosition;
  engine::Fresh<engine::Vector3> _initialScale;
  engine::Fresh<bool> _isFlying;
  engine::Fresh<FlyState> _currentState;
  engine::Fresh<float> _stateTimer;
  engine::Fresh<engine::Vector3> _anticipationStartPos;
  engine::Fresh<engine::Vector3> _anticipationTargetPos;
  engine::Fresh<engine::Vector3> _flightStartPos;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
