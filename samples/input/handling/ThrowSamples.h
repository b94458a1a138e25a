#pragma once
// Three samples around the throw component: a ball that floats until thrown and comes back
// three seconds later, a grenade whose first throw arms a fuse that ends in an explosion,
// and a slingshot whose band follows the projectile and that puts a cancelled shot back.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "input/manipulation/pointer/ThrowInput.h"

namespace CoreModules::InputManagerSystem::Examples {

using Pointer::ThrowInput;

class BasketballThrow : public engine::Component {
 public:
  engine::Handle<ThrowInput> _throwInput;
  float _resetDelay = 3.0f;

  bool IsThrown() const { return _isThrown; }
  engine::Vector3 ResetPosition() const { return _resetPosition; }
  void OnDragStart() {}
  void OnThrow(engine::Vector3 velocity, float speed);
  void ResetBall();

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }
  void OnStart() override;

 private:
  void Listen(bool on);
  engine::Handle<ThrowInput> _listening;
  engine::Handle<engine::RigidBody> _rb;
  engine::Vector3 _resetPosition;
  bool _isThrown = false;
};

class GrenadeToss : public engine::Component {
 public:
  engine::Handle<ThrowInput> _throwInput;
  float _fuseTime = 3.0f;
  float _explosionRadius = 5.0f;
  float _explosionForce = 700.0f;
  engine::Handle<engine::Object> _explosionEffect;

  bool IsLive() const { return _isLive; }
  void TossGrenade(engine::Vector3 velocity, float speed);
  void Explode();

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }

 private:
  void Listen(bool on);
  engine::Routine Fuse();
  engine::Handle<ThrowInput> _listening;
  bool _isLive = false;
};

class SlingshotMechanic : public engine::Component {
 public:
  engine::Handle<ThrowInput> _throwInput;
  engine::Handle<engine::Object> _centerPoint;
  float _maxPullDistance = 3.0f;  // descriptive only
  engine::Handle<engine::LineRenderer> _rubberBand;

  engine::Vector3 InitialPosition() const { return _initialPos; }
  void OnDragging(engine::Vector2 /*dragPos*/) {}
  void OnThrow(engine::Vector3 velocity, float speed);
  void OnReset();

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Listen(bool on);
  engine::Handle<ThrowInput> _listening;
  engine::Vector3 _initialPos;
};

}  // namespace CoreModules::InputManagerSystem::Examples
