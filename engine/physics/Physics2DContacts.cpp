// The 2D world's trigger contacts: filtering, touch bookkeeping and notice delivery.

#include "engine/physics/PhysicsWorld2DImpl.h"

namespace engine {

// Turns Box2D's fixture contacts into enter and exit notices for collider pairs with at least one
// trigger. BeginContact and EndContact count the touching fixtures of a pair in touches and queue
// an event only for the first and the last. Touches and events hold handles rather than pointers,
// so a component may vanish before Deliver resolves them and calls the handlers of the collider's
// object and of its body's object.
PhysicsWorld2D::Impl::Side PhysicsWorld2D::Impl::SideOf(const Collider2DRec* r) {
  Side s;
  s.collider = r->handle;
  if (r->body) s.body = r->body->handle;
  return s;
}

bool PhysicsWorld2D::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2DRec* ra = RecOf(a);
  const Collider2DRec* rb = RecOf(b);
  // A fixture without a record is never filtered out.
  if (!ra || !rb) return true;
  // Bit n of a layer's mask admits layer n: with layerMasks[2] at 8, 8 >> 3 leaves bit 1, so layer
  // 2 meets layer 3. Only the first fixture's row is read, so the rows must be symmetric.
  return ((layerMasks[ra->layer] >> rb->layer) & 1u) != 0;
}

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
  Collider2DRec* ra = RecOf(contact->GetFixtureA());
  Collider2DRec* rb = RecOf(contact->GetFixtureB());
  if (!ra || !rb || (!ra->trigger && !rb->trigger)) return;
  // Lower serial first, so a pair matches its Touch whichever way round Box2D reports it.
  if (ra->serial > rb->serial) std::swap(ra, rb);
  for (Touch& t : touches) {
    if (t.serialA == ra->serial && t.serialB == rb->serial) {
      ++t.contacts;
      return;
    }
  }
  Touch t;
  t.serialA = ra->serial;
  t.serialB = rb->serial;
  t.a = SideOf(ra);
  t.b = SideOf(rb);
  t.contacts = 1;
  t.enteredStep = stepCount + 1;
  touches.push_back(t);
  events.push_back({Kind::Enter, t.a, t.b});
}

void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
  Collider2DRec* ra = RecOf(contact->GetFixtureA());
  Collider2DRec* rb = RecOf(contact->GetFixtureB());
  if (!ra || !rb || (!ra->trigger && !rb->trigger)) return;
  if (ra->serial > rb->serial) std::swap(ra, rb);
  for (std::size_t i = 0; i < touches.size(); ++i) {
    Touch& t = touches[i];
    if (t.serialA != ra->serial || t.serialB != rb->serial) continue;
    // With two fixtures touching, the count goes 2 to 1 and nothing is sent, then 1 to 0 and Exit
    // is queued.
    if (--t.contacts > 0) return;
    // Copies the sides out before erase invalidates t.
    events.push_back({Kind::Exit, t.a, t.b});
    touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

physics_detail::HandlerList<ITriggerHandler2D>* PhysicsWorld2D::Impl::CacheOf(Collider2D* c) {
  Collider2DRec* r = c ? *c->rec_ : nullptr;
  return r ? &r->handlers : nullptr;
}

physics_detail::HandlerList<ITriggerHandler2D>* PhysicsWorld2D::Impl::CacheOf(RigidBody2D* b) {
  Body2DRec* r = b ? *b->rec_ : nullptr;
  return r ? &r->handlers : nullptr;
}

void PhysicsWorld2D::Impl::Deliver(const Event& e, bool second) {
  const Side& me = second ? e.b : e.a;
  const Side& other = second ? e.a : e.b;
  Collider2D* self = me.collider.Get();
  // Both colliders must still be alive, so an Exit whose partner has been destroyed is dropped.
  if (!self || !other.collider.Get()) return;
  Object& selfObject = self->Owner();
  RigidBody2D* body = me.body.Get();
  Object* bodyObject = body ? &body->Owner() : nullptr;
  // When body and collider share an object, one send suffices; a second would call the same
  // handlers twice.
  if (bodyObject == &selfObject) bodyObject = nullptr;
  auto send = [&](Object& o, physics_detail::HandlerList<ITriggerHandler2D>* cache) {
    physics_detail::SendToHandlers(
        o, cache, fallbackHandlers, handlerScratch, [&] { return other.collider.Get() != nullptr; },
        [&](ITriggerHandler2D& h) {
          // Resolved afresh for each handler, because an earlier one may have destroyed the other
          // collider.
          Collider2D& target = *other.collider.Get();
          if (e.kind == Kind::Enter)
            h.OnTriggerEnter2D(target);
          else if (e.kind == Kind::Stay)
            h.OnTriggerStay2D(target);
          else
            h.OnTriggerExit2D(target);
        });
  };
  physics_detail::HandlerList<ITriggerHandler2D>* own = CacheOf(self);
  physics_detail::HandlerList<ITriggerHandler2D>* bodyCache = bodyObject ? CacheOf(body) : nullptr;
  send(selfObject, own);
  if (bodyObject) send(*bodyObject, bodyCache);
}

void PhysicsWorld2D::Impl::DispatchAll() {
  DispatchNotices(
      dispatching, stepping, events, pending, [this](const Event& e, bool second) { Deliver(e, second); },
      [this] { ProcessPending(); });
}

}  // namespace engine
