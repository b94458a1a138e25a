#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DInternal.h"
#include "engine/physics/PendingRemovals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

using physics_detail::Body2DRec;
using physics_detail::Collider2DRec;

namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kMaxQueryDistance = 1.0e5f;

Collider2DRec* RecOf(b2Fixture* f) {
  return f ? reinterpret_cast<Collider2DRec*>(f->GetUserData().pointer) : nullptr;
}

// The object's pose in the plane: origin and turn about z (radians).
void PlanarPose(const Transform& t, Vector2& p, float& angle) {
  const Vector3 pos = t.position();
  const Vector3 right = t.right();
  p = Vector2(pos.x, pos.y);
  angle = std::atan2(right.y, right.x);
}

Vector2 Rotate(const Vector2& v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return Vector2(c * v.x - s * v.y, s * v.x + c * v.y);
}

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Area of the convex hull of a few points (monotone chain).
float HullArea(std::vector<Vector2> pts) {
  if (pts.size() < 3) return 0;
  std::sort(pts.begin(), pts.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  float area = 0;
  for (std::size_t i = 0; i + 1 < k; ++i) area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
  return std::fabs(area) * 0.5f;
}

}  // namespace

struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter {
  struct Side {
    Handle<Collider2D> collider;
    Handle<RigidBody2D> body;
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Side a;
    Side b;
  };
  struct Touch {
    std::uint32_t serialA = 0;
    std::uint32_t serialB = 0;
    Side a;
    Side b;
    int contacts = 0;
    std::uint64_t enteredStep = 0;
  };

  PhysicsWorld2D* self = nullptr;
  Runtime* runtime = nullptr;
  std::unique_ptr<b2World> world;
  Vector2 gravity{0.0f, DefaultGravityY};
  float unitsPerMeter = DefaultUnitsPerMeter;
  int velocityIterations = DefaultVelocityIterations;
  int positionIterations = DefaultPositionIterations;
  bool queriesHitTriggers = true;
  engine::SimulationMode mode = engine::SimulationMode::Automatic;
  std::array<std::uint32_t, 32> layerMasks{};

  std::vector<std::unique_ptr<Body2DRec>> bodies;
  std::vector<std::unique_ptr<Collider2DRec>> colliders;
  std::uint32_t nextSerial = 1;
  std::vector<Touch> touches;
  std::vector<Event> events;
  physics_detail::PendingRemovals<Body2DRec, Collider2DRec> pending;
  bool stepping = false;
  bool dispatching = false;
  std::uint64_t stepCount = 0;
  int physicsHook = 0;

  float ToMeters() const { return 1.0f / unitsPerMeter; }
  b2Vec2 ToB2(const Vector2& v) const { return b2Vec2(v.x / unitsPerMeter, v.y / unitsPerMeter); }
  Vector2 FromB2(const b2Vec2& v) const { return Vector2(v.x * unitsPerMeter, v.y * unitsPerMeter); }

  // --- contacts -------------------------------------------------------------------------
  static Side SideOf(const Collider2DRec* r) {
    Side s;
    s.collider = r->handle;
    if (r->body) s.body = r->body->handle;
    return s;
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2DRec* ra = RecOf(a);
    const Collider2DRec* rb = RecOf(b);
    if (!ra || !rb) return true;
    return ((layerMasks[ra->layer] >> rb->layer) & 1u) != 0;
  }

  void BeginContact(b2Contact* contact) override {
    Collider2DRec* ra = RecOf(contact->GetFixtureA());
    Collider2DRec* rb = RecOf(contact->GetFixtureB());
    if (!ra || !rb || (!ra->trigger && !rb->trigger)) return;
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

  void EndContact(b2Contact* contact) override {
    Collider2DRec* ra = RecOf(contact->GetFixtureA());
    Collider2DRec* rb = RecOf(contact->GetFixtureB());
    if (!ra || !rb || (!ra->trigger && !rb->trigger)) return;
    if (ra->serial > rb->serial) std::swap(ra, rb);
    for (std::size_t i = 0; i < touches.size(); ++i) {
      Touch& t = touches[i];
      if (t.serialA != ra->serial || t.serialB != rb->serial) continue;
      if (--t.contacts > 0) return;
      events.push_back({Kind::Exit, t.a, t.b});
      touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }

  static bool Receives(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->Owner().DestroyRequested();
  }

  void Deliver(const Event& e, bool second) {
    const Side& me = second ? e.b : e.a;
    const Side& other = second ? e.a : e.b;
    Collider2D* self = me.collider.Get();
    if (!self || !other.collider.Get()) return;
    Object& selfObject = self->Owner();
    Object* bodyObject = nullptr;
    if (RigidBody2D* rb = me.body.Get()) bodyObject = &rb->Owner();
    if (bodyObject == &selfObject) bodyObject = nullptr;
    auto send = [&](Object& o) {
      for (ITriggerHandler2D* h : o.GetComponents<ITriggerHandler2D>()) {
        auto* comp = dynamic_cast<Component*>(h);
        if (!Receives(comp)) continue;
        Collider2D* target = other.collider.Get();
        if (!target) return;
        Runtime::Guard(comp, [&] {
          if (e.kind == Kind::Enter)
            h->OnTriggerEnter2D(*target);
          else if (e.kind == Kind::Stay)
            h->OnTriggerStay2D(*target);
          else
            h->OnTriggerExit2D(*target);
        });
      }
    };
    send(selfObject);
    if (bodyObject) send(*bodyObject);
  }

  void DispatchAll() {
    if (dispatching || stepping) return;
    dispatching = true;
    std::size_t i = 0;
    while (true) {
      for (; i < events.size(); ++i) {
        const Event e = events[i];
        Deliver(e, false);
        Deliver(e, true);
      }
      if (pending.Empty()) break;
      ProcessPending();
    }
    events.clear();
    dispatching = false;
  }

  // --- fixtures -------------------------------------------------------------------------
  b2Body* HostBody(const Collider2DRec& c) const { return c.body ? c.body->body : c.ownBody; }

  void DestroyFixtures(Collider2DRec& c) {
    b2Body* host = HostBody(c);
    if (host) {
      for (b2Fixture* f = host->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (RecOf(f) == &c) host->DestroyFixture(f);
        f = next;
      }
    }
    c.fixture = nullptr;
  }

  void ComputeLocalPose(Collider2DRec& c) {
    if (!c.body) {
      c.localPosition = Vector2();
      c.localAngle = 0;
      return;
    }
    Vector2 cp, bp;
    float ca, ba;
    PlanarPose(c.comp->Owner().Transform(), cp, ca);
    PlanarPose(c.body->comp->Owner().Transform(), bp, ba);
    c.localPosition = Rotate(Vector2(cp - bp), -ba);
    c.localAngle = ca - ba;
  }

  // Builds the collider's fixtures on its host body, in meters.
  void CreateFixtures(Collider2DRec& c) {
    b2Body* host = HostBody(c);
    if (!host || !c.comp) return;
    const Collider2D::Shape s = c.comp->Describe();
    const Vector2 scale(c.scale.x, c.scale.y);
    auto place = [&](const Vector2& p) {
      const Vector2 scaled(p.x * scale.x, p.y * scale.y);
      return ToB2(Vector2(c.localPosition + Rotate(scaled, c.localAngle)));
    };
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = c.comp->Friction();
    def.restitution = c.comp->Bounciness();
    def.isSensor = c.trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    const std::string& name = c.comp->Owner().Name();
    switch (s.kind) {
      case Collider2D::Shape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = place(s.offset);
        circle.m_radius = std::max(std::fabs(s.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)) * ToMeters(),
                                   0.5f * b2_linearSlop);
        def.shape = &circle;
        c.fixture = host->CreateFixture(&def);
        break;
      }
      case Collider2D::Shape::Kind::Box:
      case Collider2D::Shape::Kind::Polygon: {
        std::vector<Vector2> local;
        if (s.kind == Collider2D::Shape::Kind::Box) {
          const Vector2 h(std::fabs(s.size.x) * 0.5f, std::fabs(s.size.y) * 0.5f);
          local = {Vector2(s.offset.x - h.x, s.offset.y - h.y), Vector2(s.offset.x + h.x, s.offset.y - h.y),
                   Vector2(s.offset.x + h.x, s.offset.y + h.y), Vector2(s.offset.x - h.x, s.offset.y + h.y)};
        } else {
          for (const Vector2& p : s.points) local.push_back(Vector2(p + s.offset));
        }
        if (local.size() < 3 || local.size() > b2_maxPolygonVertices) {
          Log::Warning("[Physics2D] Polygon collider '" + name + "' needs 3 to 8 points; it has no shape.", c.comp);
          return;
        }
        std::array<b2Vec2, b2_maxPolygonVertices> pts{};
        std::vector<Vector2> meters;
        for (std::size_t i = 0; i < local.size(); ++i) {
          pts[i] = place(local[i]);
          meters.push_back(Vector2(pts[i].x, pts[i].y));
        }
        if (HullArea(meters) <= b2_linearSlop * b2_linearSlop) {
          Log::Warning("[Physics2D] Collider '" + name + "' encloses no area; it has no shape.", c.comp);
          return;
        }
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int32>(local.size()));
        def.shape = &poly;
        c.fixture = host->CreateFixture(&def);
        break;
      }
      case Collider2D::Shape::Kind::Edge: {
        std::vector<b2Vec2> pts;
        for (const Vector2& p : s.points) {
          const b2Vec2 v = place(Vector2(p + s.offset));
          if (!pts.empty() && b2DistanceSquared(pts.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
          pts.push_back(v);
        }
        if (pts.size() < 2) {
          Log::Warning("[Physics2D] Edge collider '" + name + "' needs two distinct points; it has no shape.", c.comp);
          return;
        }
        // Two-sided segments, one fixture each.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          b2EdgeShape edge;
          edge.SetTwoSided(pts[i], pts[i + 1]);
          def.shape = &edge;
          b2Fixture* f = host->CreateFixture(&def);
          if (!c.fixture) c.fixture = f;
        }
        break;
      }
    }
  }

  void ApplyMass(Body2DRec& b) {
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData data;
    b.body->GetMassData(&data);
    const float mass = b.comp->Mass();
    const float autoMass = data.mass;
    data.I = autoMass > 0 ? data.I * (mass / autoMass) : 0.0f;
    data.mass = mass;
    if (data.I <= 0) data.I = mass * 0.1f * ToMeters() * ToMeters();
    b.body->SetMassData(&data);
  }

  static b2BodyType TypeOf(BodyType2D t) {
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

  void ApplyBodySettings(Body2DRec& b) {
    RigidBody2D& rb = *b.comp;
    if (b.body->GetType() != TypeOf(rb.BodyType())) b.body->SetType(TypeOf(rb.BodyType()));
    b.body->SetGravityScale(rb.GravityScale());
    b.body->SetLinearDamping(rb.LinearDamping());
    b.body->SetAngularDamping(rb.AngularDamping());
    b.body->SetFixedRotation(rb.FreezeRotation());
    ApplyMass(b);
  }

  void AttachTo(Collider2DRec& c, Body2DRec* b) {
    c.body = b;
    if (b) {
      b->colliders.push_back(&c);
    } else {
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
    if (b) ApplyMass(*b);
  }

  void Detach(Collider2DRec& c) {
    DestroyFixtures(c);
    if (c.ownBody) {
      world->DestroyBody(c.ownBody);
      c.ownBody = nullptr;
    }
    if (Body2DRec* b = c.body) {
      std::erase(b->colliders, &c);
      if (b->body && !b->leaving) ApplyMass(*b);
    }
    c.body = nullptr;
  }

  Body2DRec* FindBodyFor(const Collider2D& c) const {
    for (const Transform* t = &c.Owner().Transform(); t; t = t->parent()) {
      RigidBody2D* rb = t->Owner().GetComponent<RigidBody2D>();
      if (!rb) continue;
      if (!rb->Enabled() || !rb->Owner().ActiveInHierarchy()) continue;
      Body2DRec* rec = *rb->rec_;
      return rec && !rec->leaving ? rec : nullptr;
    }
    return nullptr;
  }

  void RecordStamps(Body2DRec& b) {
    b.stamp = b.comp->Owner().Transform().ChangeStamp();
    for (Collider2DRec* c : b.colliders)
      if (c->comp && !c->leaving) c->stamp = c->comp->Owner().Transform().ChangeStamp();
  }

  void RemoveBodyNow(Body2DRec* b) {
    b->leaving = true;
    std::vector<Collider2DRec*> attached = b->colliders;
    for (Collider2DRec* c : attached) {
      Detach(*c);
      if (c->comp && !c->leaving && c->comp->IsActiveAndEnabled()) AttachTo(*c, nullptr);
    }
    if (b->body) world->DestroyBody(b->body);
    b->body = nullptr;
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) bodies.erase(it);
  }

  void RemoveColliderNow(Collider2DRec* c) {
    Detach(*c);
    auto it = std::find_if(colliders.begin(), colliders.end(), [c](const auto& p) { return p.get() == c; });
    if (it != colliders.end()) colliders.erase(it);
  }

  void ProcessPending() {
    pending.Drain([this](auto* b) { RemoveBodyNow(b); }, [this](auto* c) { RemoveColliderNow(c); });
  }


  void Rebuild(Collider2DRec& c) {
    DestroyFixtures(c);
    ComputeLocalPose(c);
    CreateFixtures(c);
    if (c.body) ApplyMass(*c.body);
  }

  // --- sync and stepping ----------------------------------------------------------------
  void Sync(bool structural) {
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

  void Step(float dt) {
    if (!(dt > 0)) return;
    stepping = true;
    ProcessPending();
    Sync(true);
    struct Saved {
      Body2DRec* body;
      b2Vec2 velocity;
      float angular;
    };
    std::vector<Saved> restore;
    for (auto& bp : bodies) {
      Body2DRec& b = *bp;
      if (b.leaving || !b.body || !(b.hasMovePosition || b.hasMoveRotation)) continue;
      const b2Vec2 target = b.hasMovePosition ? ToB2(b.movePosition) : b.body->GetPosition();
      const float angle = b.hasMoveRotation ? b.moveRotation : b.body->GetAngle();
      if (b.body->GetType() == b2_kinematicBody) {
        restore.push_back({&b, b.body->GetLinearVelocity(), b.body->GetAngularVelocity()});
        b.body->SetLinearVelocity((1.0f / dt) * (target - b.body->GetPosition()));
        b.body->SetAngularVelocity((angle - b.body->GetAngle()) / dt);
      } else {
        b.body->SetTransform(target, angle);
        b.body->SetAwake(true);
      }
      b.hasMovePosition = b.hasMoveRotation = false;
    }
    world->Step(dt, velocityIterations, positionIterations);
    ++stepCount;
    for (const Saved& s : restore) {
      s.body->body->SetLinearVelocity(s.velocity);
      s.body->body->SetAngularVelocity(s.angular);
    }
    for (auto& bp : bodies) {
      Body2DRec& b = *bp;
      if (b.leaving || !b.body || !b.comp || b.body->GetType() == b2_staticBody || !b.body->IsAwake()) continue;
      Transform& t = b.comp->Owner().Transform();
      const Vector2 p = FromB2(b.body->GetPosition());
      t.SetPositionAndRotation(Vector3(p.x, p.y, t.position().z),
                               Quaternion::AngleAxis(b.body->GetAngle() * kDegrees, Vector3::forward()));
    }
    for (auto& bp : bodies)
      if (!bp->leaving && bp->body && bp->comp) RecordStamps(*bp);
    for (const Touch& t : touches)
      if (t.enteredStep != stepCount) events.push_back({Kind::Stay, t.a, t.b});
    stepping = false;
    DispatchAll();
  }

  // --- queries --------------------------------------------------------------------------
  bool HitsTriggers(QueryTriggers q) const {
    return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
  }
  static bool Accepts(const Collider2DRec* c, std::uint32_t mask, bool triggers) {
    return c && c->comp && !c->leaving && ((mask >> c->layer) & 1u) != 0 && (triggers || !c->trigger);
  }

  template <class Fn>
  void QueryBox(const b2AABB& box, Fn&& fn) {
    struct Callback final : b2QueryCallback {
      Fn* fn;
      bool ReportFixture(b2Fixture* f) override { return (*fn)(f); }
    } cb;
    cb.fn = &fn;
    world->QueryAABB(&cb, box);
  }

  int OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> out, std::uint32_t mask,
                   bool triggers) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    int count = 0;
    QueryBox(box, [&](b2Fixture* f) {
      Collider2DRec* c = RecOf(f);
      if (!Accepts(c, mask, triggers)) return true;
      for (int i = 0; i < count; ++i)
        if (out[static_cast<std::size_t>(i)] == c->comp) return true;  // an edge chain's other segment
      bool hit = false;
      for (int32 child = 0; child < f->GetShape()->GetChildCount() && !hit; ++child)
        hit = b2TestOverlap(&shape, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform());
      if (!hit) return true;
      if (count < static_cast<int>(out.size())) out[static_cast<std::size_t>(count++)] = c->comp;
      return count < static_cast<int>(out.size());
    });
    return count;
  }

  int RayQuery(const Vector2& origin, const Vector2& direction, float distance, std::uint32_t mask, bool triggers,
               std::span<RaycastHit2D> out, bool nearestOnly) {
    const Vector2 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(distance > 0) || out.empty()) return 0;
    const float len = std::min(distance, kMaxQueryDistance);
    const b2Vec2 p1 = ToB2(origin);
    const b2Vec2 p2 = ToB2(Vector2(origin + dir * len));
    int count = 0;
    auto keep = [&](const RaycastHit2D& h) {
      if (count < static_cast<int>(out.size())) {
        out[static_cast<std::size_t>(count++)] = h;
        return;
      }
      std::size_t far = 0;
      for (std::size_t i = 1; i < out.size(); ++i)
        if (out[i].distance > out[far].distance) far = i;
      if (h.distance < out[far].distance) out[far] = h;
    };
    struct Callback final : b2RayCastCallback {
      Impl* impl = nullptr;
      std::uint32_t mask = 0;
      bool triggers = false;
      bool nearestOnly = false;
      float len = 0;
      decltype(keep)* keepFn = nullptr;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2DRec* c = RecOf(f);
        if (!Accepts(c, mask, triggers)) return -1.0f;
        RaycastHit2D h;
        h.point = impl->FromB2(point);
        h.normal = Vector2(normal.x, normal.y);
        h.fraction = fraction;
        h.distance = fraction * len;
        h.collider = c->comp;
        h.body = c->body ? c->body->comp : nullptr;
        h.object = &c->comp->Owner();
        h.layer = c->layer;
        (*keepFn)(h);
        return nearestOnly ? fraction : 1.0f;
      }
    } cb;
    cb.impl = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.nearestOnly = nearestOnly;
    cb.len = len;
    cb.keepFn = &keep;
    world->RayCast(&cb, p1, p2);
    std::span<RaycastHit2D> hits = out.first(static_cast<std::size_t>(count));
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return count;
  }
};

// --- the world ------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Runtime& runtime) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.self = this;
  m.runtime = &runtime;
  m.world = std::make_unique<b2World>(m.ToB2(m.gravity));
  m.world->SetContactListener(&m);
  m.world->SetContactFilter(&m);
  m.layerMasks.fill(0xFFFFFFFFu);
  m.physicsHook = runtime.AddPhysicsHook(10, [this](float dt) {
    Impl& w = *impl_;
    if (w.mode != engine::SimulationMode::Automatic) return;
    // A scripted 3D step is not a step of the 2D world.
    if (PhysicsWorld* w3 = PhysicsWorld::CurrentOrNull(); w3 && w3->InScriptedStep()) return;
    w.Step(dt);
  });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  Impl& m = *impl_;
  if (Runtime::CurrentOrNull() == m.runtime) m.runtime->RemoveHook(m.physicsHook);
  m.world->SetContactListener(nullptr);
  for (auto& b : m.bodies)
    if (b->comp && !b->leaving && *b->comp->rec_ == b.get()) b->comp->rec_ = nullptr;
  for (auto& c : m.colliders)
    if (c->comp && !c->leaving && *c->comp->rec_ == c.get()) c->comp->rec_ = nullptr;
  m.world.reset();
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return Runtime::Current().Extension<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<PhysicsWorld2D>() : nullptr;
}

Vector2 PhysicsWorld2D::Gravity() const { return impl_->gravity; }
void PhysicsWorld2D::SetGravity(const Vector2& gravity) {
  impl_->gravity = gravity;
  impl_->world->SetGravity(impl_->ToB2(gravity));
}

float PhysicsWorld2D::UnitsPerMeter() const { return impl_->unitsPerMeter; }
void PhysicsWorld2D::SetUnitsPerMeter(float units) {
  if (!(units > 0) || !std::isfinite(units)) {
    Log::Warning("[Physics2D] Units per meter must be above 0; keeping " + std::to_string(impl_->unitsPerMeter) + ".");
    return;
  }
  if (!impl_->bodies.empty() || !impl_->colliders.empty())
    Log::Warning("[Physics2D] Units per meter changed while colliders exist; they keep their built sizes.");
  impl_->unitsPerMeter = units;
  impl_->world->SetGravity(impl_->ToB2(impl_->gravity));
}

int PhysicsWorld2D::VelocityIterations() const { return impl_->velocityIterations; }
void PhysicsWorld2D::SetVelocityIterations(int iterations) { impl_->velocityIterations = std::max(1, iterations); }
int PhysicsWorld2D::PositionIterations() const { return impl_->positionIterations; }
void PhysicsWorld2D::SetPositionIterations(int iterations) { impl_->positionIterations = std::max(1, iterations); }
bool PhysicsWorld2D::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    Log::Warning("[Physics2D] IgnoreLayerCollision: layers must be in the range 0 to 31.");
    return;
  }
  auto& m = impl_->layerMasks;
  if (ignore) {
    m[layerA] &= ~Layers::Bit(layerB);
    m[layerB] &= ~Layers::Bit(layerA);
  } else {
    m[layerA] |= Layers::Bit(layerB);
    m[layerB] |= Layers::Bit(layerA);
  }
  for (b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
  return ((impl_->layerMasks[layerA] >> layerB) & 1u) == 0;
}

engine::SimulationMode PhysicsWorld2D::SimulationMode() const { return impl_->mode; }
void PhysicsWorld2D::SetSimulationMode(engine::SimulationMode mode) { impl_->mode = mode; }

void PhysicsWorld2D::Simulate(float dt) {
  if (impl_->stepping || impl_->dispatching) {
    Log::Error("[Physics2D] Simulate was called during a physics step; the call is ignored.");
    return;
  }
  impl_->Step(dt);
}

void PhysicsWorld2D::SyncTransforms() {
  if (impl_->stepping) return;
  impl_->Sync(!impl_->dispatching);
  impl_->DispatchAll();
}

std::uint64_t PhysicsWorld2D::StepCount() const { return impl_->stepCount; }

// --- registration -------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(RigidBody2D& body) {
  Impl& m = *impl_;
  if (*body.rec_) return;
  auto rec = std::make_unique<Body2DRec>();
  Body2DRec& b = *rec;
  b.world = this;
  b.comp = &body;
  b.handle = HandleOf(body);
  b.serial = m.nextSerial++;
  Vector2 p;
  float a;
  PlanarPose(body.Owner().Transform(), p, a);
  b2BodyDef def;
  def.type = Impl::TypeOf(body.BodyType());
  def.position = m.ToB2(p);
  def.angle = a;
  b.body = m.world->CreateBody(&def);
  m.bodies.push_back(std::move(rec));
  body.rec_ = &b;
  m.ApplyBodySettings(b);
  for (Collider2D* c : body.Owner().GetComponentsInChildren<Collider2D>(false)) {
    Collider2DRec* cr = *c->rec_;
    if (!cr || cr->leaving || cr->body == &b || m.FindBodyFor(*c) != &b) continue;
    m.Detach(*cr);
    m.AttachTo(*cr, &b);
  }
  m.ApplyMass(b);
  m.RecordStamps(b);
  m.DispatchAll();
}

void PhysicsWorld2D::RemoveBody(RigidBody2D& body, bool notify) {
  Impl& m = *impl_;
  Body2DRec* b = *body.rec_;
  if (!b) return;
  body.rec_ = nullptr;
  if (m.pending.Defer(m.dispatching || m.stepping, b)) return;
  m.RemoveBodyNow(b);
  if (notify) m.DispatchAll();
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  Impl& m = *impl_;
  if (*collider.rec_) return;
  auto rec = std::make_unique<Collider2DRec>();
  Collider2DRec& c = *rec;
  c.world = this;
  c.comp = &collider;
  c.handle = HandleOf(collider);
  c.serial = m.nextSerial++;
  c.layer = collider.Owner().Layer();
  c.trigger = collider.IsTrigger();
  c.scale = collider.Owner().Transform().lossyScale();
  m.colliders.push_back(std::move(rec));
  collider.rec_ = &c;
  Body2DRec* b = m.FindBodyFor(collider);
  m.AttachTo(c, b);
  c.stamp = collider.Owner().Transform().ChangeStamp();
  if (b) m.RecordStamps(*b);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider, bool notify) {
  Impl& m = *impl_;
  Collider2DRec* c = *collider.rec_;
  if (!c) return;
  collider.rec_ = nullptr;
  if (m.pending.Defer(m.dispatching || m.stepping, c)) return;
  m.RemoveColliderNow(c);
  if (notify) m.DispatchAll();
}

void PhysicsWorld2D::ColliderChanged(Collider2D& collider) {
  Collider2DRec* c = *collider.rec_;
  if (!c || c->leaving) return;
  c->trigger = collider.IsTrigger();
  impl_->Rebuild(*c);
  impl_->DispatchAll();
}

void PhysicsWorld2D::BodyChanged(Body2DRec& rec) {
  if (rec.leaving || !rec.body) return;
  impl_->ApplyBodySettings(rec);
  impl_->DispatchAll();
}

void PhysicsWorld2D::BodyTeleported(Body2DRec& rec) {
  if (rec.leaving || !rec.body) return;
  Vector2 p;
  float a;
  PlanarPose(rec.comp->Owner().Transform(), p, a);
  rec.body->SetTransform(impl_->ToB2(p), a);
  rec.body->SetAwake(true);
  impl_->RecordStamps(rec);
}

// --- queries ------------------------------------------------------------------------------

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, std::uint32_t layerMask, QueryTriggers triggers) {
  Collider2D* one = nullptr;
  return OverlapPointAll(point, std::span<Collider2D*>(&one, 1), layerMask, triggers) > 0 ? one : nullptr;
}

int PhysicsWorld2D::OverlapPointAll(const Vector2& point, std::span<Collider2D*> results, std::uint32_t layerMask,
                                    QueryTriggers triggers) {
  Impl& m = *impl_;
  if (results.empty()) return 0;
  const bool hitTriggers = m.HitsTriggers(triggers);
  const b2Vec2 p = m.ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  int count = 0;
  m.QueryBox(box, [&](b2Fixture* f) {
    Collider2DRec* c = RecOf(f);
    if (!Impl::Accepts(c, layerMask, hitTriggers) || !f->TestPoint(p)) return true;
    results[static_cast<std::size_t>(count++)] = c->comp;
    return count < static_cast<int>(results.size());
  });
  return count;
}

bool PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
                             std::uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit2D one;
  if (impl_->RayQuery(origin, direction, distance, layerMask, impl_->HitsTriggers(triggers),
                      std::span<RaycastHit2D>(&one, 1), true) == 0)
    return false;
  hit = one;
  return true;
}

int PhysicsWorld2D::RaycastAll(const Vector2& origin, const Vector2& direction, std::span<RaycastHit2D> results,
                               float distance, std::uint32_t layerMask, QueryTriggers triggers) {
  return impl_->RayQuery(origin, direction, distance, layerMask, impl_->HitsTriggers(triggers), results, false);
}

int PhysicsWorld2D::OverlapCircle(const Vector2& center, float radius, std::span<Collider2D*> results,
                                  std::uint32_t layerMask, QueryTriggers triggers) {
  if (!(radius > 0) || results.empty()) return 0;
  b2CircleShape circle;
  circle.m_radius = radius * impl_->ToMeters();
  b2Transform xf;
  xf.Set(impl_->ToB2(center), 0);
  return impl_->OverlapShape(circle, xf, results, layerMask, impl_->HitsTriggers(triggers));
}

int PhysicsWorld2D::OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees,
                               std::span<Collider2D*> results, std::uint32_t layerMask, QueryTriggers triggers) {
  if (results.empty()) return 0;
  const float s = impl_->ToMeters();
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f * s, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f * s, b2_linearSlop));
  b2Transform xf;
  xf.Set(impl_->ToB2(center), angleDegrees / kDegrees);
  return impl_->OverlapShape(box, xf, results, layerMask, impl_->HitsTriggers(triggers));
}

}  // namespace engine
