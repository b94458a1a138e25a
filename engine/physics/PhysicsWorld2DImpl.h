/*
 * Converts between engine units and Box2D's meters, reads an object's pose in the plane, and holds
 * the state of one 2D world. The implementation object is also a Box2D contact listener and
 * filter, so Box2D calls back into it while the b2World works. Collider records are reached from
 * fixtures through their user data, while touches and events name their sides by handles. Lengths
 * and positions handed to Box2D must first be scaled by `unitsPerMeter`, and results scaled back.
 */
#pragma once
// Internal to the 2D world's sources (PhysicsWorld2D.cpp and the Physics2DShapes,
// Physics2DBodies, Physics2DContacts and Physics2DQueries files): Box2D helpers and the
// world's implementation. Game code never includes this.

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
#include "engine/physics/WorldShared.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics_detail::Body2DRec;
using physics_detail::Collider2DRec;

namespace physics2d_detail {
// Degrees per radian: half a turn, 3.14159 radians, gives 180.
constexpr float kDegrees = 57.29577951308232f;
constexpr float kMaxQueryDistance = 1.0e5f;

// The cast is unchecked: a fixture's user data must hold the address of a Collider2DRec or zero,
// and zero comes back as null.
inline Collider2DRec* RecOf(b2Fixture* f) {
  return f ? reinterpret_cast<Collider2DRec*>(f->GetUserData().pointer) : nullptr;
}

// The object's pose in the plane: origin and turn about z (radians).
inline void PlanarPose(const Transform& t, Vector2& p, float& angle) {
  const Vector3 pos = t.position();
  const Vector3 right = t.right();
  p = Vector2(pos.x, pos.y);
  // Only the x and y of the right axis count, so a tilt out of the plane shortens it without
  // failing. Right = (0, 1, 0) gives pi/2.
  angle = std::atan2(right.y, right.x);
}

// Counterclockwise for a positive angle in radians: (1, 0) turned by pi/2 becomes (0, 1).
inline Vector2 Rotate(const Vector2& v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return Vector2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line.
// (0,0), (1,0), (0,1) gives 1, twice the triangle's area.
inline float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Area of the convex hull of a few points (monotone chain).
inline float HullArea(std::vector<Vector2> pts) {
  // Also keeps an empty list from the `pts.size() - 1` below, which would wrap around.
  if (pts.size() < 3) return 0;
  // The chain needs points ordered by x, then y; this also puts duplicates side by side. `pts` is
  // a copy, so the caller's order stays.
  std::sort(pts.begin(), pts.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Room for both passes: the first pushes at most n points, the second n - 1.
  std::vector<Vector2> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The way back starts at the second-last point, as the last is already on the hull. `t` stops
  // the pops from eating into the finished first chain.
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  float area = 0;
  // The second pass ends on the first point again, so the outline is closed and needs no
  // wrap-around term. A unit square sums to 2, halved to 1.
  for (std::size_t i = 0; i + 1 < k; ++i) area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
  return std::fabs(area) * 0.5f;
}

}  // namespace physics2d_detail

using namespace physics_detail;
using namespace physics2d_detail;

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
  // Declared before the records, so it is destroyed after them; the b2World frees its bodies,
  // fixtures and joints itself.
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
  // At 100 units per meter, 250 units become 2.5 m. `unitsPerMeter` must not be zero.
  b2Vec2 ToB2(const Vector2& v) const { return b2Vec2(v.x / unitsPerMeter, v.y / unitsPerMeter); }
  Vector2 FromB2(const b2Vec2& v) const { return Vector2(v.x * unitsPerMeter, v.y * unitsPerMeter); }
  // --- contacts -------------------------------------------------------------------------
  static Side SideOf(const Collider2DRec* r);

  // Box2D asks this when a pair is first made or flagged for filtering, so a changed rule doesn't
  // reach existing contacts until they are refiltered.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // Runs with the b2World locked during a step: bodies and fixtures can't be created or destroyed
  // here.
  void BeginContact(b2Contact* contact) override;

  // Box2D also calls this outside a step, when a touching fixture or its body is destroyed.
  void EndContact(b2Contact* contact) override;

  physics_detail::HandlerList<ITriggerHandler2D> fallbackHandlers;
  std::vector<physics_detail::HandlerList<ITriggerHandler2D>::Entry> handlerScratch;

  static physics_detail::HandlerList<ITriggerHandler2D>* CacheOf(Collider2D* c);
  static physics_detail::HandlerList<ITriggerHandler2D>* CacheOf(RigidBody2D* b);

  void Deliver(const Event& e, bool second);

  void DispatchAll();
  // --- fixtures -------------------------------------------------------------------------
  b2Body* HostBody(const Collider2DRec& c) const { return c.body ? c.body->body : c.ownBody; }

  void DestroyFixtures(Collider2DRec& c);

  void ComputeLocalPose(Collider2DRec& c);

  // Builds the collider's fixtures on its host body, in meters.
  void CreateFixtures(Collider2DRec& c);

  void ApplyMass(Body2DRec& b);

  static b2BodyType TypeOf(BodyType2D t);

  void ApplyBodySettings(Body2DRec& b);

  void AttachTo(Collider2DRec& c, Body2DRec* b);

  void Detach(Collider2DRec& c);

  Body2DRec* FindBodyFor(const Collider2D& c) const;

  void RecordStamps(Body2DRec& b);

  void RemoveBodyNow(Body2DRec* b);

  void RemoveColliderNow(Collider2DRec* c);

  void ProcessPending();


  void Rebuild(Collider2DRec& c);
  // --- sync and stepping ----------------------------------------------------------------
  void Sync(bool structural);

  void Step(float dt);
  // --- queries --------------------------------------------------------------------------
  bool HitsTriggers(QueryTriggers q) const;
  static bool Accepts(const Collider2DRec* c, std::uint32_t mask, bool triggers);

  // `box` is in meters. Box2D compares enlarged bounds, so `fn` may get fixtures that don't really
  // touch the box, and a collider once per fixture. `fn` returns false to stop the search. Pass it
  // as a temporary: a named callable would make `Fn` a reference, to which `Fn*` can't point.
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
                   bool triggers);

  int PlaneRayQuery(const Vector3& origin, const Vector3& direction, float distance, std::uint32_t mask,
                    bool triggers, std::span<RaycastHit2D> out);
  // --- joints (Physics2DJoints.cpp) -------------------------------------------------------
  std::vector<std::unique_ptr<physics_detail::Joint2DRec>> joints;
  std::vector<Handle<Joint2D>> brokenJoints;
  b2Body* ground = nullptr;  // the world side of joints without a connected body
  void PrepareJoints();
  void CheckJoints(float dt);
  void BuildJoint(physics_detail::Joint2DRec& j, Body2DRec* a, Body2DRec* b);
  void DropJoint(physics_detail::Joint2DRec& j);
  void DropJointsOf(const Body2DRec* b);
  void DeliverBreaks();
  void DeleteJoints();

  int RayQuery(const Vector2& origin, const Vector2& direction, float distance, std::uint32_t mask, bool triggers,
               std::span<RaycastHit2D> out, bool nearestOnly);
};

}  // namespace engine
