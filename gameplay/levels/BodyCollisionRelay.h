#pragma once
// Sits on an object's body when the body is a child of the object: passes the body's
// contact begin notices to the object, and tells a physics hit on the body which object
// it belongs to.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "gameplay/levels/IObjectCollisionHandler.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Objects {

class BaseObject;

class BodyCollisionRelay : public engine::Component, public engine::ICollisionHandler {
 public:
  BodyCollisionRelay() = default;
  // A copy starts unbound: its object binds it again.
  BodyCollisionRelay(const BodyCollisionRelay& other) : engine::Component(other), engine::ICollisionHandler() {}

  // The object the body belongs to (the engine's Owner() is the scene object).
  BaseObject* OwnerObject() const;
  void Bind(IObjectCollisionHandler* handler, BaseObject* owner);

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  Contacts::LiveRef<IObjectCollisionHandler> _handler;
  engine::Handle<BaseObject> _owner;
};

}  // namespace Quorvel::Objects
