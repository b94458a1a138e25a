// The 2D world's bodies and colliders: mass, settings, attaching, removal and transform sync.

#include "engine/physics/PhysicsWorld2DImpl.h"

namespace engine {

// Keeps Box2D bodies and fixtures in line with the components' settings and transforms. A collider
// hangs either on a Body2DRec or on a static body of its own; AttachTo and Detach move it between
// the two and refresh the body's mass. Sync compares each transform's change stamp with the
// recorded one, so unmoved objects cost little, and RecordStamps marks what has been seen. Removal
// detaches first and erases the record last.
void PhysicsWorld2D::Impl::ApplyMass(Body2DRec& b) {
  if (!b.body || b.body->GetType() != b2_dynamicBody) return;
  b.body->ResetMassData();
  b2MassData data;
  b.body->GetMassData(&data);
  const float mass = b.comp->Mass();
  const float autoMass = data.mass;
  // Keeps the shape's inertia but scales it to the component's mass: fixtures weighing 4 with
  // inertia 2 and a wanted mass of 8 give 4.
  data.I = autoMass > 0 ? data.I * (mass / autoMass) : 0.0f;
  data.mass = mass;
  // Fallback when the fixtures yield no inertia; mass 2 with ToMeters() at 0.5 gives 0.05.
  if (data.I <= 0) data.I = mass * 0.1f * ToMeters() * ToMeters();
  b.body->SetMassData(&data);
}

b2BodyType PhysicsWorld2D::Impl::TypeOf(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
    case BodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

void PhysicsWorld2D::Impl::ApplyBodySettings(Body2DRec& b) {
  RigidBody2D& rb = *b.comp;
  if (b.body->GetType() != TypeOf(rb.BodyType())) b.body->SetType(TypeOf(rb.BodyType()));
  b.body->SetGravityScale(rb.GravityScale());
  b.body->SetLinearDamping(rb.LinearDamping());
  b.body->SetAngularDamping(rb.AngularDamping());
  b.body->SetFixedRotation(rb.FreezeRotation());
  ApplyMass(b);
}

void PhysicsWorld2D::Impl::AttachTo(Collider2DRec& c, Body2DRec* b) {
  c.body = b;
  if (b) {
    b->colliders.push_back(&c);
  } else {
    // No rigid body will carry this collider, so its own static body takes the collider's pose
    // directly.
    Vector2 p;
    float a;
    PlanarPose(c.comp->Owner().Transform(), p, a);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(p);
    def.angle = a;
    c.ownBody = world->CreateBody(&def);
  }
  ComputeLocalPose(c);
  CreateFixtures(c);
  // Mass comes last because ResetMassData sums the fixtures that now exist.
  if (b) ApplyMass(*b);
}

void PhysicsWorld2D::Impl::Detach(Collider2DRec& c) {
  // Fixtures go before ownBody, since destroying a Box2D body frees its fixtures too.
  DestroyFixtures(c);
  if (c.ownBody) {
    world->DestroyBody(c.ownBody);
    c.ownBody = nullptr;
  }
  if (Body2DRec* b = c.body) {
    std::erase(b->colliders, &c);
    // A leaving body is about to be destroyed, so its mass is not worked out again for each
    // collider it loses.
    if (b->body && !b->leaving) ApplyMass(*b);
  }
  c.body = nullptr;
}

Body2DRec* PhysicsWorld2D::Impl::FindBodyFor(const Collider2D& c) const {
  return NearestBodyRecord<RigidBody2D, Body2DRec>(c, [](RigidBody2D& rb) { return *rb.rec_; });
}

void PhysicsWorld2D::Impl::RecordStamps(Body2DRec& b) {
  b.stamp = b.comp->Owner().Transform().ChangeStamp();
  for (Collider2DRec* c : b.colliders)
    if (c->comp && !c->leaving) c->stamp = c->comp->Owner().Transform().ChangeStamp();
}

void PhysicsWorld2D::Impl::RemoveBodyNow(Body2DRec* b) {
  b->leaving = true;
  // A copy, because Detach erases from b->colliders during the loop.
  std::vector<Collider2DRec*> attached = b->colliders;
  for (Collider2DRec* c : attached) {
    Detach(*c);
    // Colliders that outlive the body stay in the world on static bodies of their own.
    if (c->comp && !c->leaving && c->comp->IsActiveAndEnabled()) AttachTo(*c, nullptr);
  }
  // Must precede DestroyBody, which would free the attached Box2D joints and leave the joint
  // records pointing at them.
  DropJointsOf(b);
  if (b->body) world->DestroyBody(b->body);
  b->body = nullptr;
  EraseRecord(bodies, b);
}

void PhysicsWorld2D::Impl::RemoveColliderNow(Collider2DRec* c) {
  Detach(*c);
  EraseRecord(colliders, c);
}

void PhysicsWorld2D::Impl::Sync(bool structural) {
  if (structural) {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      Collider2DRec& c = *colliders[i];
      if (c.leaving || !c.comp || c.comp->Owner().Transform().ChangeStamp() == c.stamp) continue;
      Body2DRec* want = FindBodyFor(*c.comp);
      if (want == c.body) continue;
      Detach(c);
      AttachTo(c, want);
    }
  }
  for (auto& bp : bodies) {
    Body2DRec& b = *bp;
    if (b.leaving || !b.body || !b.comp) continue;
    const Transform& t = b.comp->Owner().Transform();
    const bool moved = t.ChangeStamp() != b.stamp;
    for (Collider2DRec* c : b.colliders) {
      if (!c->comp || c->leaving) continue;
      const Object& o = c->comp->Owner();
      // The new layer is stored before Refilter, because ShouldCollide reads it from the record.
      // The body's fixture list mixes several colliders, hence the RecOf test.
      if (o.Layer() != c->layer) {
        c->layer = o.Layer();
        for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
          if (RecOf(f) == c) f->Refilter();
      }
      if (o.Transform().ChangeStamp() == c->stamp) continue;
      const Vector3 scale = o.Transform().lossyScale();
      const Vector2 oldPos = c->localPosition;
      const float oldAngle = c->localAngle;
      ComputeLocalPose(*c);
      // A stamp also changes when collider and body move together; the local pose then stays put
      // and the fixtures are kept. The squared limit 1e-10 means a shift of 1e-5.
      if (scale != c->scale || Vector2(c->localPosition - oldPos).sqrMagnitude() > 1e-10f ||
          std::fabs(c->localAngle - oldAngle) > 1e-6f) {
        c->scale = scale;
        Rebuild(*c);
      }
    }
    if (moved) {
      Vector2 p;
      float a;
      PlanarPose(t, p, a);
      b.body->SetTransform(ToB2(p), a);
      // Woken so that a sleeping body reacts to its new surroundings.
      b.body->SetAwake(true);
    }
    RecordStamps(b);
  }
  for (auto& cp : colliders) {
    Collider2DRec& c = *cp;
    if (c.leaving || c.body || !c.ownBody || !c.comp) continue;
    const Object& o = c.comp->Owner();
    if (o.Layer() != c.layer) {
      c.layer = o.Layer();
      // No RecOf test here: the static body carries this collider alone.
      for (b2Fixture* f = c.ownBody->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    if (o.Transform().ChangeStamp() == c.stamp) continue;
    c.stamp = o.Transform().ChangeStamp();
    const Vector3 scale = o.Transform().lossyScale();
    if (scale != c.scale) {
      c.scale = scale;
      Rebuild(c);
    }
    Vector2 p;
    float a;
    PlanarPose(o.Transform(), p, a);
    c.ownBody->SetTransform(ToB2(p), a);
  }
}

}  // namespace engine
