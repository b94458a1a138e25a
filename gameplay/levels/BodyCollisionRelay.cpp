/*
 * Forwards each contact begin to the bound handler and does nothing while that handler is gone;
 * Bind replaces both references together, and a null owner clears the owner side.
 */
#include "gameplay/levels/BodyCollisionRelay.h"

#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Objects {

BaseObject* BodyCollisionRelay::OwnerObject() const { return _owner.Get(); }

void BodyCollisionRelay::Bind(IObjectCollisionHandler* handler, BaseObject* owner) {
  _handler.Reset(handler);
  _owner = owner ? engine::HandleOf(*owner) : engine::Handle<BaseObject>();
}

void BodyCollisionRelay::OnCollisionEnter(const engine::Collision& collision) {
  if (IObjectCollisionHandler* handler = _handler.Get()) handler->HandleBodyCollision(collision);
}

}  // namespace Quorvel::Objects
