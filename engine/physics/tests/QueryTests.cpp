// Scene queries: casts, overlaps, penetration, buffers, trigger handling and transform sync.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

class QueryScene : public PhysicsScene {
 protected:
  // A static unit box on a layer.
  Object& Block(const Vector3& p, int layer = 0, const std::string& name = "Block", bool trigger = false) {
    Object& o = Object::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition(p);
    o.AddComponent<BoxCollider>().SetTrigger(trigger);
    return o;
  }
};

TEST_F(QueryScene, RaycastFindsTheNearestColliderWithItsDetails) {
  Block(Vector3(0, 0, 5), 0, "Near");
  Block(Vector3(0, 0, 9), 0, "Far");
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
  EXPECT_EQ(hit.object->Name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.body, nullptr);
  EXPECT_EQ(hit.collider, hit.object->GetComponent<BoxCollider>());
  EXPECT_FALSE(world.Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 4.0f));
  EXPECT_FALSE(world.Raycast(Vector3(0, 0, 0), Vector3::back(), hit));

  std::array<RaycastHit, 4> all;
  const int n = world.RaycastAll(Vector3(0, 0, 0), Vector3::forward(), all);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(all[0].object->Name(), "Near");
  EXPECT_EQ(all[1].object->Name(), "Far");

  ASSERT_TRUE(world.Linecast(Vector3(0, 0, 20), Vector3(0, 0, 0), hit));
  EXPECT_EQ(hit.object->Name(), "Far");
  EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

struct FilterCase {
  const char* name;
  std::uint32_t mask;
  QueryTriggers triggers;
  bool globalHitsTriggers;
  const char* expect;  // name of the first hit, "" for none
};

class QueryFilterTest : public QueryScene, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(QueryFilterTest, MasksAndTriggerChoicesPickTheHit) {
  const FilterCase& c = GetParam();
  Block(Vector3(0, 0, 3), 0, "Zone", true);
  Block(Vector3(0, 0, 6), 6, "Object");
  Block(Vector3(0, 0, 9), 8, "Ground");
  world.SetQueriesHitTriggers(c.globalHitsTriggers);
  RaycastHit hit;
  const bool any = world.Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, PhysicsWorld::Infinity, c.mask, c.triggers);
  EXPECT_EQ(any ? hit.object->Name() : std::string(), std::string(c.expect));
  Collider* found[4] = {};
  const int n = world.OverlapSphere(Vector3(0, 0, 3), 0.2f, found, c.mask, c.triggers);
  const bool zoneExpected = std::string(c.expect) == "Zone";
  EXPECT_EQ(n, zoneExpected ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, QueryFilterTest,
    ::testing::Values(FilterCase{"GlobalOn", Layers::Everything, QueryTriggers::UseGlobal, true, "Zone"},
                      FilterCase{"GlobalOff", Layers::Everything, QueryTriggers::UseGlobal, false, "Object"},
                      FilterCase{"Ignore", Layers::Everything, QueryTriggers::Ignore, true, "Object"},
                      FilterCase{"Collide", Layers::Everything, QueryTriggers::Collide, false, "Zone"},
                      FilterCase{"GroundOnly", Layers::Bit(8), QueryTriggers::Collide, true, "Ground"},
                      FilterCase{"NoLayer", Layers::Bit(3), QueryTriggers::Collide, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Unmasked casts leave out layer 2 ("Ignore Raycast"); naming the layer in the mask finds it.
TEST_F(QueryScene, UnmaskedCastsSkipTheIgnoreRaycastLayer) {
  Block(Vector3(0, 0, 3), Layers::IgnoreRaycastLayer, "Hidden");
  Block(Vector3(0, 0, 6), 0, "Seen");
  const std::uint32_t withHidden = Layers::Bit(Layers::IgnoreRaycastLayer) | Layers::Bit(0);
  EXPECT_EQ(Layers::DefaultRayMask, Layers::Everything & ~Layers::Bit(2));
  RaycastHit hit;
  std::array<RaycastHit, 4> all;
  struct Cast {
    const char* name;
    std::function<std::string(std::uint32_t*)> first;  // null mask: the default
  };
  const auto nameOf = [&](bool any) { return any ? hit.object->Name() : std::string("<none>"); };
  const Vector3 o(0, 0, 0);
  const Vector3 f = Vector3::forward();
  const std::vector<Cast> casts{
      {"Raycast", [&](std::uint32_t* m) { return nameOf(m ? world.Raycast(o, f, hit, 20.0f, *m) : world.Raycast(o, f, hit)); }},
      {"Linecast", [&](std::uint32_t* m) {
         const Vector3 end(0, 0, 20);
         return nameOf(m ? world.Linecast(o, end, hit, *m) : world.Linecast(o, end, hit));
       }},
      {"SphereCast", [&](std::uint32_t* m) {
         return nameOf(m ? world.SphereCast(o, 0.2f, f, hit, 20.0f, *m) : world.SphereCast(o, 0.2f, f, hit));
       }},
      {"RaycastAll", [&](std::uint32_t* m) {
         const int n = m ? world.RaycastAll(o, f, all, 20.0f, *m) : world.RaycastAll(o, f, all);
         return n > 0 ? all[0].object->Name() + "/" + std::to_string(n) : std::string("<none>");
       }},
      {"SphereCastAll", [&](std::uint32_t* m) {
         const int n = m ? world.SphereCastAll(o, 0.2f, f, all, 20.0f, *m) : world.SphereCastAll(o, 0.2f, f, all);
         return n > 0 ? all[0].object->Name() + "/" + std::to_string(n) : std::string("<none>");
       }}};
  for (const Cast& c : casts) {
    std::uint32_t mask = withHidden;
    const std::string masked = c.first(&mask);
    const std::string unmasked = c.first(nullptr);
    const bool many = std::string(c.name).ends_with("All");
    EXPECT_EQ(masked, many ? "Hidden/2" : "Hidden") << c.name;
    EXPECT_EQ(unmasked, many ? "Seen/1" : "Seen") << c.name;
  }
  // Overlaps are not casts: they still see every layer unless masked.
  Collider* found[2] = {};
  EXPECT_EQ(world.OverlapSphere(Vector3(0, 0, 3), 0.2f, found), 1);
}

TEST_F(QueryScene, SphereCastReportsAStartOverlapAtDistanceZero) {
  Block(Vector3(0, 0, 0), 6, "Inside");
  Block(Vector3(0, 0, 5), 6, "Ahead");
  std::array<RaycastHit, 8> hits;
  const int n = world.SphereCastAll(Vector3(0, 0, 0.2f), 0.25f, Vector3::forward(), hits, 10.0f);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].object->Name(), "Inside");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5f);
  EXPECT_EQ(hits[1].object->Name(), "Ahead");
  // Sphere front at 0.45, the face at 4.5.
  EXPECT_NEAR(hits[1].distance, 4.5f - 0.45f, 0.01f);
  EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-2f);
  EXPECT_NEAR(hits[1].point.z, 4.5f, 0.01f);

  RaycastHit first;
  ASSERT_TRUE(world.SphereCast(Vector3(0, 0, 0.2f), 0.25f, Vector3::forward(), first, 10.0f));
  EXPECT_EQ(first.object->Name(), "Inside");
  // The tunnelling guard's view: starting clear of "Inside", the cast meets "Ahead" only.
  ASSERT_TRUE(world.SphereCast(Vector3(0, 0, 1.0f), 0.25f, Vector3::forward(), first, 10.0f));
  EXPECT_EQ(first.object->Name(), "Ahead");
  EXPECT_NEAR(first.distance, 4.5f - 1.25f, 0.01f);
}

TEST_F(QueryScene, CastBuffersKeepTheNearestHits) {
  for (int i = 0; i < 6; ++i) Block(Vector3(0, 0, 2.0f + 2.0f * static_cast<float>(5 - i)), 0, "B" + std::to_string(5 - i));
  std::array<RaycastHit, 3> hits;
  ASSERT_EQ(world.RaycastAll(Vector3(0, 0, 0), Vector3::forward(), hits), 3);
  EXPECT_EQ(hits[0].object->Name(), "B0");
  EXPECT_EQ(hits[1].object->Name(), "B1");
  EXPECT_EQ(hits[2].object->Name(), "B2");
}

TEST_F(QueryScene, OverlapBuffersAreCappedAndUntouchedBeyondTheCount) {
  for (int i = 0; i < 5; ++i) Block(Vector3(static_cast<float>(i) * 0.5f, 0, 0));
  Collider* sentinel = reinterpret_cast<Collider*>(0x1);
  std::array<Collider*, 4> small{nullptr, nullptr, nullptr, sentinel};
  EXPECT_EQ(world.OverlapSphere(Vector3(1, 0, 0), 3.0f, std::span<Collider*>(small.data(), 3)), 3);
  EXPECT_EQ(small[3], sentinel);
  for (int i = 0; i < 3; ++i) EXPECT_NE(small[static_cast<std::size_t>(i)], nullptr);
  std::array<Collider*, 8> big{};
  EXPECT_EQ(world.OverlapSphere(Vector3(1, 0, 0), 3.0f, big), 5);
  EXPECT_EQ(world.OverlapBox(Vector3(1, 0, 0), Vector3(3, 1, 1), big), 5);
  EXPECT_EQ(world.OverlapBox(Vector3(1, 0, 0), Vector3(3, 1, 1), std::span<Collider*>()), 0);
  EXPECT_TRUE(world.CheckSphere(Vector3(0, 0, 0), 0.1f));
  EXPECT_FALSE(world.CheckSphere(Vector3(0, 3, 0), 0.1f));
}

TEST_F(QueryScene, RotatedOverlapBoxFollowsItsRotation) {
  Block(Vector3(1.5f, 1.5f, 0), 0, "Corner");
  std::array<Collider*, 2> found{};
  // A long thin box along x misses the block; turned 45 degrees about z it reaches it.
  EXPECT_EQ(world.OverlapBox(Vector3(0, 0, 0), Vector3(2.5f, 0.1f, 0.1f), found), 0);
  EXPECT_EQ(world.OverlapBox(Vector3(0, 0, 0), Vector3(2.5f, 0.1f, 0.1f), found, Quaternion::Euler(0, 0, 45)), 1);
}

// Keeps the colliders without a body and the bodies named "Kept…"; notes every body asked about.
struct KeptByName final : PhysicsWorld::BodyFilter {
  mutable std::vector<std::string> asked;
  bool Keeps(const RigidBody* body) const override {
    asked.push_back(body ? body->Owner().Name() : std::string("<none>"));
    return !body || body->Owner().Name().rfind("Kept", 0) == 0;
  }
};

TEST_F(QueryScene, FilteredOverlapBoxTestsAndReturnsOnlyTheKeptBodiesColliders) {
  Block(Vector3(0, 0, 0), 0, "Static");
  const std::array<const char*, 5> names{"Refused0", "Kept0", "Refused1", "Kept1", "Refused2"};
  for (std::size_t i = 0; i < names.size(); ++i)
    Block(Vector3(0.3f * static_cast<float>(i + 1), 0, 0), 0, names[i]).AddComponent<RigidBody>().SetKinematic(true);
  Block(Vector3(0, 0.5f, 0), 6, "MaskedOut").AddComponent<RigidBody>();
  Block(Vector3(0, 8, 0), 0, "FarAway").AddComponent<RigidBody>();
  const std::uint32_t mask = ~Layers::Bit(6);

  std::array<Collider*, 8> all{};
  const int n = world.OverlapBox(Vector3(1, 0, 0), Vector3(2, 1, 1), all, Quaternion::identity(), mask,
                                 QueryTriggers::UseGlobal);
  ASSERT_EQ(n, 6);
  std::vector<std::string> expected;  // the unfiltered answer less the refused, in its order
  for (int i = 0; i < n; ++i) {
    const std::string name = all[static_cast<std::size_t>(i)]->Owner().Name();
    if (name.rfind("Refused", 0) != 0) expected.push_back(name);
  }

  KeptByName keep;
  std::array<Collider*, 8> kept{};
  const int k = world.OverlapBox(Vector3(1, 0, 0), Vector3(2, 1, 1), kept, Quaternion::identity(), mask,
                                 QueryTriggers::UseGlobal, keep);
  std::vector<std::string> got;
  for (int i = 0; i < k; ++i) got.push_back(kept[static_cast<std::size_t>(i)]->Owner().Name());
  EXPECT_EQ(got, expected);
  // Colliders out of the box or of the mask are never offered; one without a body comes as null.
  std::sort(keep.asked.begin(), keep.asked.end());
  EXPECT_EQ(keep.asked, (std::vector<std::string>{"<none>", "Kept0", "Kept1", "Refused0", "Refused1", "Refused2"}));

  // A small buffer is filled by kept colliders only, however many refused ones come first.
  std::array<Collider*, 2> two{};
  ASSERT_EQ(world.OverlapBox(Vector3(1.2f, 0, 0), Vector3(1, 1, 1), two, Quaternion::identity(), mask,
                             QueryTriggers::UseGlobal, keep),
            2);
  for (Collider* c : two) EXPECT_NE(c->Owner().Name().rfind("Refused", 0), 0u) << c->Owner().Name();
}

struct PenetrationCase {
  const char* name;
  bool spheres;
  Vector3 offset;  // of b from a
  bool overlaps;
  float depth;
  Vector3 direction;  // to move a by
};

class PenetrationTest : public QueryScene, public ::testing::WithParamInterface<PenetrationCase> {};

TEST_P(PenetrationTest, ReportsDirectionAndDepth) {
  const PenetrationCase& c = GetParam();
  auto make = [&](const char* name) -> Collider& {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(Vector3(30, 0, 0));  // where the colliders stand does not matter
    if (c.spheres) return o.AddComponent<SphereCollider>();
    return o.AddComponent<BoxCollider>();
  };
  Collider& a = make("A");
  Collider& b = make("B");
  Vector3 dir;
  float depth = -1;
  const Vector3 pa(0, 0, 0);
  const bool hit =
      world.ComputePenetration(a, pa, Quaternion::identity(), b, pa + c.offset, Quaternion::identity(), dir, depth);
  EXPECT_EQ(hit, c.overlaps);
  if (!c.overlaps) return;
  EXPECT_NEAR(depth, c.depth, 1e-3f);
  EXPECT_NEAR(dir.x, c.direction.x, 1e-3f);
  EXPECT_NEAR(dir.y, c.direction.y, 1e-3f);
  EXPECT_NEAR(dir.z, c.direction.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PenetrationTest,
    ::testing::Values(PenetrationCase{"BoxesAlongX", false, Vector3(0.8f, 0, 0), true, 0.2f, Vector3(-1, 0, 0)},
                      PenetrationCase{"BoxesBelow", false, Vector3(0, -0.7f, 0), true, 0.3f, Vector3(0, 1, 0)},
                      PenetrationCase{"SpheresAlongZ", true, Vector3(0, 0, 0.6f), true, 0.4f, Vector3(0, 0, -1)},
                      PenetrationCase{"BoxesApart", false, Vector3(1.2f, 0, 0), false, 0, Vector3()},
                      PenetrationCase{"SpheresApart", true, Vector3(0, 1.1f, 0), false, 0, Vector3()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryScene, PenetrationUsesTheGivenPosesAndTheShapesCentre) {
  Object& upper = Object::Create("Upper");
  auto& box = upper.AddComponent<BoxCollider>();
  box.SetCenter(Vector3(0, 0.5f, 0));
  Object& lower = Object::Create("Lower");
  auto& slab = lower.AddComponent<BoxCollider>();
  slab.SetSize(Vector3(4, 1, 4));
  // Upper's box spans y 0..1 above its origin; resting on the slab's top (y 0.5) it touches.
  Vector3 dir;
  float depth = 0;
  EXPECT_FALSE(world.ComputePenetration(box, Vector3(0, 0.52f, 0), Quaternion::identity(), slab, Vector3(), Quaternion::identity(), dir, depth));
  // Moved down by the support gap tolerance it overlaps.
  ASSERT_TRUE(world.ComputePenetration(box, Vector3(0, 0.42f, 0), Quaternion::identity(), slab, Vector3(), Quaternion::identity(), dir, depth));
  EXPECT_NEAR(depth, 0.08f, 1e-3f);
  EXPECT_NEAR(dir.y, 1.0f, 1e-3f);
}

// CheckPenetration must say what ComputePenetration says for every pair, touching and near
// ties included: boxes, spheres and hulls (one scaled, one off-centre box) in any pose, upright,
// and lowered onto one another's top by the gaps a support test uses.
TEST_F(QueryScene, CheckPenetrationAnswersAsComputePenetration) {
  struct Part {
    Collider* collider;
    float bottom, top;  // of the shape below and above its object's origin, unturned
  };
  std::vector<Part> parts;
  auto box = [&](const Vector3& size, const Vector3& center) {
    auto& c = Object::Create("Box").AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetCenter(center);
    parts.push_back({&c, center.y - size.y / 2, center.y + size.y / 2});
  };
  auto sphere = [&](float radius) {
    auto& c = Object::Create("Sphere").AddComponent<SphereCollider>();
    c.SetRadius(radius);
    parts.push_back({&c, -radius, radius});
  };
  auto wedge = [&](const Vector3& half, const Vector3& scale) {
    Object& o = Object::Create("Hull");
    o.Transform().SetLocalScale(scale);
    auto& c = o.AddComponent<ConvexHullCollider>();
    c.SetPoints({Vector3(-half.x, -half.y, -half.z), Vector3(half.x, -half.y, -half.z), Vector3(-half.x, -half.y, half.z),
                 Vector3(half.x, -half.y, half.z), Vector3(-half.x, half.y, 0), Vector3(half.x, half.y, 0)});
    parts.push_back({&c, -half.y * scale.y, half.y * scale.y});
  };
  box(Vector3(1, 1, 1), Vector3());
  box(Vector3(4, 1, 4), Vector3());
  box(Vector3(0.3f, 1.6f, 0.5f), Vector3(0, 0.8f, 0));
  box(Vector3(0.06f, 0.5f, 2.0f), Vector3());
  sphere(0.5f);
  sphere(0.12f);
  wedge(Vector3(0.5f, 0.4f, 0.6f), Vector3::one());
  wedge(Vector3(1.0f, 0.25f, 0.5f), Vector3(0.5f, 2.0f, 1.5f));
  engine::Random random(19);
  auto turn = [&](float angle) {
    Vector3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (axis.sqrMagnitude() < 1e-4f) axis = Vector3::up();
    return Quaternion::AngleAxis(angle, axis.normalized());
  };
  // Stacked gaps: apart, touching (a hull's outer margin, a sphere's or box's surface), deeper
  // by a margin, the support test's own, clearly deep; half of them jittered about that.
  const float gaps[] = {-0.02f, -0.01f, 0.0f, 0.01f, 0.04f, 0.08f, 0.3f};
  int overlaps = 0, pairs = 0;
  for (int i = 0; i < 6000; ++i) {
    const Part& a = parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size())))];
    const Part& b = parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size())))];
    if (a.collider == b.collider) continue;
    const Vector3 pb(random.Range(-30.0f, 30.0f), random.Range(0.0f, 5.0f), random.Range(-30.0f, 30.0f));
    Vector3 pa;
    Quaternion qa, qb;
    switch (i % 3) {
      case 0:  // any
        qa = turn(random.Range(0.0f, 180.0f));
        qb = turn(random.Range(0.0f, 180.0f));
        pa = pb + Vector3(random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f));
        break;
      case 1:  // upright, turned about y, barely tilted at times
        qa = Quaternion::AngleAxis(random.Range(0.0f, 180.0f), Vector3::up()) * turn(random.Value() < 0.5f ? 0.0f : 0.1f);
        qb = Quaternion::AngleAxis(random.Range(0.0f, 180.0f), Vector3::up());
        pa = pb + Vector3(random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f));
        break;
      default: {  // a rests on b's top, lowered by a gap
        const float jitter = random.Value() < 0.5f ? 0.0f : random.Range(-4e-3f, 4e-3f);
        const float gap = gaps[random.Range(0, static_cast<int>(std::size(gaps)))] + jitter;
        qa = Quaternion::AngleAxis(random.Range(0.0f, 180.0f), Vector3::up());
        qb = Quaternion::identity();
        pa = pb + Vector3(random.Range(-1.0f, 1.0f), b.top - a.bottom - gap, random.Range(-1.0f, 1.0f));
        break;
      }
    }
    Vector3 dir;
    float depth = 0;
    const bool computed = world.ComputePenetration(*a.collider, pa, qa, *b.collider, pb, qb, dir, depth);
    const bool checked = world.CheckPenetration(*a.collider, pa, qa, *b.collider, pb, qb);
    ASSERT_EQ(checked, computed) << "pair " << i << ": " << a.collider->Owner().Name() << " on "
                                 << b.collider->Owner().Name() << " depth " << depth;
    ++pairs;
    overlaps += computed ? 1 : 0;
  }
  // Both answers are well represented.
  EXPECT_GT(overlaps, pairs / 5);
  EXPECT_LT(overlaps, pairs * 4 / 5);
}

TEST_F(QueryScene, TeleportedBodyIsFoundAtItsNewPlaceAfterTheSync) {
  Object& box = Box(Vector3(0, 10, 0));
  Body(box).SetUseGravity(false);
  Steps(1);
  Collider* found[2] = {};
  ASSERT_EQ(world.OverlapSphere(Vector3(0, 10, 0), 0.2f, found), 1);
  box.Transform().SetPosition(Vector3(20, 10, 0));
  // Queries see the last synced state until the sync.
  EXPECT_EQ(world.OverlapSphere(Vector3(20, 10, 0), 0.2f, found), 0);
  world.SyncTransforms();
  EXPECT_EQ(world.OverlapSphere(Vector3(20, 10, 0), 0.2f, found), 1);
  EXPECT_EQ(world.OverlapSphere(Vector3(0, 10, 0), 0.2f, found), 0);
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast(Vector3(20, 20, 0), Vector3::down(), hit));
  EXPECT_FALSE(world.Raycast(Vector3(0, 20, 0), Vector3::down(), hit));
  EXPECT_EQ(Body(box).Position(), Vector3(20, 10, 0));
}

// Kinematic bodies and the triggers that ride on them never sleep; queries after a step must
// see each where its last change put it, whichever way it moved, and also when nothing changed.
TEST_F(QueryScene, KinematicBodiesAndTheirTriggersAreFoundWhereTheyAreAfterEachStep) {
  Object& o = Box(Vector3(0, 5, 0), Vector3(1, 1, 1), 1.0f, "Mover");
  Body(o).SetKinematic(true);
  Object& sensor = Block(Vector3(0, 7, 0), 0, "Sensor", true);
  sensor.Transform().SetParent(&o.Transform(), true);
  struct Change {
    const char* what;
    std::function<void()> apply;
    Vector3 at;      // where the body is after the step
    float halfSize;  // of its box after the step
  };
  const std::vector<Change> changes = {
      {"move", [&] { Body(o).MovePosition(Vector3(10, 5, 0)); }, Vector3(10, 5, 0), 0.5f},
      {"nothing", [] {}, Vector3(10, 5, 0), 0.5f},
      {"transform edit", [&] { o.Transform().SetPosition(Vector3(-10, 5, 0)); }, Vector3(-10, 5, 0), 0.5f},
      {"nothing again", [] {}, Vector3(-10, 5, 0), 0.5f},
      {"move back", [&] { Body(o).MovePosition(Vector3(10, 5, 0)); }, Vector3(10, 5, 0), 0.5f},
      {"move to where it stands", [&] { Body(o).MovePosition(Vector3(10, 5, 0)); }, Vector3(10, 5, 0), 0.5f},
      {"grow", [&] { o.Transform().SetLocalScale(Vector3(4, 4, 4)); }, Vector3(10, 5, 0), 2.0f},
      {"move to where it stands grown", [&] { Body(o).MovePosition(Vector3(10, 5, 0)); }, Vector3(10, 5, 0), 2.0f},
      {"off and on elsewhere",
       [&] {
         o.SetActive(false);
         o.Transform().SetPosition(Vector3(0, 5, 20));
         o.SetActive(true);
       },
       Vector3(0, 5, 20), 2.0f},
      {"nothing after coming back", [] {}, Vector3(0, 5, 20), 2.0f},
      {"layer change", [&] { o.SetLayer(3); }, Vector3(0, 5, 20), 2.0f},
      {"shrink", [&] { o.Transform().SetLocalScale(Vector3(1, 1, 1)); }, Vector3(0, 5, 20), 0.5f},
      {"nothing after shrinking", [] {}, Vector3(0, 5, 20), 0.5f},
      {"move far", [&] { Body(o).MovePosition(Vector3(0, 5, -30)); }, Vector3(0, 5, -30), 0.5f},
  };
  Vector3 before(0, 5, 0);
  for (const Change& c : changes) {
    c.apply();
    Steps(1);
    Collider* found[4] = {};
    const Vector3 edge = c.at + Vector3(c.halfSize - 0.1f, 0, 0);
    EXPECT_EQ(world.OverlapSphere(edge, 0.05f, found, ~0u, QueryTriggers::Ignore), 1) << c.what;
    EXPECT_EQ(found[0], o.GetComponent<BoxCollider>()) << c.what;
    const Vector3 sensorAt = c.at + Vector3(0, 2.0f * c.halfSize / 0.5f, 0);
    EXPECT_EQ(world.OverlapSphere(sensorAt, 0.05f, found, ~0u, QueryTriggers::Collide), 1) << c.what;
    EXPECT_EQ(found[0], sensor.GetComponent<BoxCollider>()) << c.what;
    if (before != c.at) {
      EXPECT_EQ(world.OverlapSphere(before, 0.05f, found), 0) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(c.at + Vector3(0, 50, 0), Vector3::down(), hit, 100.0f, ~0u, QueryTriggers::Ignore))
        << c.what;
    EXPECT_NEAR(hit.point.y, c.at.y + c.halfSize, 0.02f) << c.what;
    before = c.at;
  }
}

// A collider that comes to stand alone after the world has synced (added, its body gone, or
// moved off its body) must follow its transform from then on.
TEST_F(QueryScene, CollidersThatComeToStandAloneFollowTheirTransforms) {
  enum class How { Added, BodyDestroyed, MovedOffItsBody };
  struct Case {
    const char* name;
    How how;
  };
  const Case cases[] = {
      {"added", How::Added}, {"body destroyed", How::BodyDestroyed}, {"moved off its body", How::MovedOffItsBody}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block(Vector3(0, 0, -40), 0, "Other");  // a stand-alone collider the world knows already
    Object& holder = Box(Vector3(0, 20, 0));
    Body(holder).SetKinematic(true);
    Object* part = nullptr;
    if (c.how == How::MovedOffItsBody) {
      part = &Block(Vector3(3, 20, 0), 0, "Part");
      part->Transform().SetParent(&holder.Transform(), true);
    }
    Steps(2);
    switch (c.how) {
      case How::Added:
        part = &Block(Vector3(3, 0, 0), 0, "Part");
        break;
      case How::BodyDestroyed:
        part = &holder;
        Object::Destroy(*holder.GetComponent<RigidBody>());
        break;
      case How::MovedOffItsBody:
        part->Transform().SetParent(nullptr, true);
        break;
    }
    Steps(1);
    Collider* const collider = part->GetComponent<BoxCollider>();
    part->Transform().SetPosition(Vector3(0, 0, 40));
    Steps(1);
    Collider* found[4] = {};
    EXPECT_EQ(world.OverlapSphere(Vector3(0, 0, 40), 0.1f, found), 1);
    EXPECT_EQ(found[0], collider);
    Object::Destroy(holder);
    if (part != &holder) Object::Destroy(*part);
    Steps(1);
  }
}

TEST_F(QueryScene, SleepingBodiesTeleportedByTheirTransformWakeAtTheNextStep) {
  Ground();
  Object& box = Box(Vector3(0, 0.5f, 0));
  while (!Body(box).IsSleeping() && world.StepCount() < 300) Steps(1);
  ASSERT_TRUE(Body(box).IsSleeping());
  box.Transform().SetPosition(Vector3(5, 3, 0));
  Steps(1);
  EXPECT_FALSE(Body(box).IsSleeping());
  EXPECT_LT(Body(box).Position().y, 3.0f);
  EXPECT_NEAR(Body(box).Position().x, 5.0f, 1e-4f);
  Collider* found[2] = {};
  EXPECT_EQ(world.OverlapSphere(Vector3(5, Body(box).Position().y, 0), 0.2f, found), 1);
}

TEST_F(QueryScene, WorldBoundsFollowTheColliderAndScale) {
  Object& o = Block(Vector3(1, 2, 3));
  o.Transform().SetLocalScale(Vector3(2, 1, 1));
  o.Transform().SetRotation(Quaternion::Euler(0, 90, 0));
  world.SyncTransforms();
  const Bounds b = o.GetComponent<BoxCollider>()->WorldBounds();
  EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
  const Vector3 closest = o.GetComponent<BoxCollider>()->ClosestPointOnBounds(Vector3(1, 10, 3));
  EXPECT_NEAR(closest.y, 2.5f, 1e-4f);
}

TEST_F(QueryScene, CapsuleAndHullCollidersAnswerQueries) {
  Object& cap = Object::Create("Capsule");
  cap.Transform().SetPosition(Vector3(0, 0, 5));
  auto& capsule = cap.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(3.0f);
  Object& hullObject = Object::Create("Hull");
  hullObject.Transform().SetPosition(Vector3(5, 0, 0));
  hullObject.AddComponent<ConvexHullCollider>().SetPoints(
      {Vector3(-1, 0, -1), Vector3(1, 0, -1), Vector3(0, 0, 1), Vector3(0, 2, 0)});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(Vector3(0, 10, 5), Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 0.02f);
  ASSERT_TRUE(world.Raycast(Vector3(5, 10, 0), Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
}

// The step's bounds pass takes a moving body's pose bounds from its proxy where a query pass or
// a teleport since the last step left them there. Whatever happened to the body in between,
// the pass must leave each moving body's proxy as Bullet's own update of it would.
TEST_F(QueryScene, StepBoundsOfMovingBodiesAreBulletsOwn) {
  using Change = std::function<void(Object&)>;
  struct Case {
    const char* name;
    bool query;  // a query between the steps
    Change change;
  };
  const std::vector<Case> cases = {
      {"untouched", true, [](Object&) {}},
      {"no query since the last step", false, [](Object&) {}},
      {"moved by its transform", true,
       [](Object& o) { o.Transform().SetPosition(o.Transform().position() + Vector3(0.3f, 0.0f, 0.0f)); }},
      {"rescaled", true, [](Object& o) { o.Transform().SetLocalScale(Vector3(1.5f, 0.5f, 1.5f)); }},
      {"moved by its body", true,
       [](Object& o) { Body(o).MovePosition(Body(o).Position() + Vector3(0.0f, 0.2f, 0.0f)); }},
      {"placed by its body", true,
       [](Object& o) { Body(o).SetPosition(Body(o).Position() + Vector3(0.0f, 0.0f, 0.4f)); }},
      {"collider resized", true,
       [](Object& o) {
         if (auto* box = o.GetComponent<BoxCollider>()) box->SetSize(Vector3(2.0f, 0.5f, 1.0f));
         if (auto* ball = o.GetComponent<SphereCollider>()) ball->SetRadius(0.8f);
       }},
      {"put to sleep and woken", true,
       [](Object& o) {
         Body(o).Sleep();
         Body(o).WakeUp();
       }},
      {"made kinematic and back", true,
       [](Object& o) {
         Body(o).SetKinematic(true);
         Body(o).SetKinematic(false);
       }},
  };
  PhysicsWorld::Impl& m = *PhysicsWorld::Impl::active;
  const float dt = 0.02f;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    // A box, a ball, an off-centre box (a compound) and a hull, all moving and turning.
    const Vector3 at(20.0f * static_cast<float>(i), 0.0f, 0.0f);
    std::vector<Object*> moving = {&Box(at), &Ball(at + Vector3(3, 0, 0)), &Box(at + Vector3(6, 0, 0))};
    moving[2]->GetComponent<BoxCollider>()->SetCenter(Vector3(0.5f, 0.0f, 0.0f));
    Object& hull = Object::Create("Hull");
    hull.Transform().SetPosition(at + Vector3(9, 0, 0));
    hull.AddComponent<ConvexHullCollider>().SetPoints(
        {Vector3(-1, 0, -1), Vector3(1, 0, -1), Vector3(0, 0, 1), Vector3(0, 2, 0)});
    hull.AddComponent<RigidBody>();
    moving.push_back(&hull);
    for (Object* o : moving) {
      Body(*o).SetVelocity(Vector3(1.0f, 2.0f, -0.5f));
      Body(*o).SetAngularVelocity(Vector3(0.5f, 1.0f, 0.2f));
    }
    Steps(2);
    if (k.query) world.PrepareQueries();
    for (Object* o : moving) k.change(*o);
    // The step up to its bounds pass.
    m.ProcessPending();
    m.SyncFromTransforms(true);
    m.PreStep(dt);
    btCollisionObjectArray& objects = m.world->getCollisionObjectArray();
    for (int j = 0; j < objects.size(); ++j) {
      btRigidBody* rb = btRigidBody::upcast(objects[j]);
      if (rb && !rb->isStaticOrKinematicObject())
        rb->predictIntegratedTransform(dt, rb->getInterpolationWorldTransform());
    }
    m.UpdateActiveBounds();
    int compared = 0;
    for (int j = 0; j < objects.size(); ++j) {
      btCollisionObject* o = objects[j];
      if (o->isStaticOrKinematicObject() || !o->isActive()) continue;
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      const btVector3 mn = proxy->m_aabbMin;
      const btVector3 mx = proxy->m_aabbMax;
      m.world->updateSingleAabb(o);
      for (int a = 0; a < 3; ++a) {
        EXPECT_TRUE(SameBits(mn[a], proxy->m_aabbMin[a])) << "object " << j << " axis " << a;
        EXPECT_TRUE(SameBits(mx[a], proxy->m_aabbMax[a])) << "object " << j << " axis " << a;
      }
      ++compared;
    }
    EXPECT_GE(compared, static_cast<int>(moving.size()));
    ++m.poseBoundsMark;  // as the step does after its pass
  }
}

// The world keeps what it knows of each object's bounds in its own records, none of it in
// Bullet's objects: a kinematic body and a trigger riding on a moving body know theirs
// after a step and a query; a swept moving body carries the next step's
// pose mark; Bullet's user index 3 stays as Bullet made it on all of them.
TEST_F(QueryScene, BoundsStateLivesInTheRecords) {
  PhysicsWorld::Impl& m = *PhysicsWorld::Impl::active;
  Ground();
  Object& lift = Box(Vector3(4.0f, 2.0f, 0.0f));
  Body(lift).SetKinematic(true);
  Object& ball = Ball(Vector3(0.0f, 3.0f, 0.0f));
  Body(ball).SetCollisionDetectionMode(CollisionDetection::Continuous);
  Object& sensor = Object::Create("Sensor");
  sensor.Transform().SetParent(&ball.Transform());
  sensor.AddComponent<SphereCollider>().SetTrigger(true);
  Steps(3);
  world.PrepareQueries();
  const btCollisionObjectArray& objects = m.world->getCollisionObjectArray();
  const int untouched = btCollisionObject().getUserIndex3();
  int known = 0;
  int marked = 0;
  for (int i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->getUserIndex3(), untouched) << "object " << i;
    if (const ColliderRec* c = StandaloneOf(objects[i])) known += c->boundsKnown ? 1 : 0;
    if (const BodyRec* b = BodyOf(objects[i])) {
      known += b->boundsKnown ? 1 : 0;
      marked += b->poseBoundsMark == m.poseBoundsMark ? 1 : 0;
    }
  }
  EXPECT_EQ(known, 2) << "the lift and the sensor (the sleeping ground was never refreshed)";
  EXPECT_EQ(marked, 1) << "the ball";
}

// Every query must find a moving body where it stands: right after a step, after game code
// changed its motion (so the next step's pose is not the one its velocities led to), moved it,
// or touched nothing. Whatever the tree holds for a body must also cover the bounds the step
// pairs it with.
TEST_F(QueryScene, MovingBodiesAreFoundWhereTheyStandWhateverHappenedSinceTheStep) {
  using Change = std::function<void(Object&)>;
  struct Case {
    const char* name;
    Change change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Object&) {}},
      {"reversed", [](Object& o) { Body(o).SetVelocity(-Body(o).Velocity()); }},
      {"sped up", [](Object& o) { Body(o).SetVelocity(Body(o).Velocity() * 20.0f); }},
      {"stopped",
       [](Object& o) {
         Body(o).SetVelocity(Vector3());
         Body(o).SetAngularVelocity(Vector3());
       }},
      {"spun", [](Object& o) { Body(o).SetAngularVelocity(Vector3(0.0f, 0.0f, 6.5f)); }},
      {"pushed", [](Object& o) { Body(o).AddForce(Vector3(0.0f, 0.0f, 3.0f), ForceMode::VelocityChange); }},
      {"moved by its transform",
       [](Object& o) { o.Transform().SetPosition(o.Transform().position() + Vector3(0.0f, 0.0f, 2.0f)); }},
      {"moved by its body", [](Object& o) { Body(o).MovePosition(Body(o).Position() + Vector3(0.0f, 1.5f, 0.0f)); }},
      {"placed by its body", [](Object& o) { Body(o).SetPosition(Body(o).Position() + Vector3(-1.0f, 0.0f, 0.0f)); }},
      {"rescaled", [](Object& o) { o.Transform().SetLocalScale(Vector3(2.0f, 0.5f, 2.0f)); }},
  };
  PhysicsWorld::Impl& m = *PhysicsWorld::Impl::active;
  // Each tree leaf holds its proxy's bounds, and a body's collider where it stands.
  const auto checkTree = [&](const char* when) {
    btCollisionObjectArray& objects = m.world->getCollisionObjectArray();
    for (int j = 0; j < objects.size(); ++j) {
      btCollisionObject* o = objects[j];
      if (!o->isActive()) continue;
      const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
      btVector3 mn, mx;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
      EXPECT_TRUE(proxy->leaf->volume.Contain(btDbvtVolume::FromMM(mn, mx))) << when << ", object " << j;
      EXPECT_TRUE(proxy->leaf->volume.Contain(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax)))
          << when << ", object " << j;
    }
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.name);
    const Vector3 at(30.0f * static_cast<float>(i), 0.0f, 0.0f);
    std::vector<Object*> moving = {&Box(at, Vector3(1.0f, 0.2f, 0.6f)), &Ball(at + Vector3(4, 0, 0), 0.3f),
                                   &Box(at + Vector3(8, 0, 0))};
    moving[2]->GetComponent<BoxCollider>()->SetCenter(Vector3(0.5f, 0.0f, 0.0f));
    for (Object* o : moving) {
      Body(*o).SetVelocity(Vector3(6.0f, 4.0f, -1.0f));
      Body(*o).SetAngularVelocity(Vector3(1.0f, 3.0f, 0.5f));
    }
    for (int step = 0; step < 4; ++step) {
      Steps(1);
      // The first query after the step, then game code, then the next step's pairing.
      world.PrepareQueries();
      checkTree("after the step");
      for (Object* o : moving) {
        Collider* found[4] = {};
        EXPECT_EQ(world.OverlapSphere(Body(*o).WorldCenterOfMass(), 0.01f, found), 1) << "step " << step;
        EXPECT_EQ(found[0], o->GetComponent<Collider>()) << "step " << step;
      }
      if (step == 2) {
        for (Object* o : moving) k.change(*o);
        world.SyncTransforms();
        checkTree("after the change");
        for (Object* o : moving) {
          Collider* found[4] = {};
          EXPECT_EQ(world.OverlapSphere(Body(*o).WorldCenterOfMass(), 0.01f, found), 1) << "changed";
          EXPECT_EQ(found[0], o->GetComponent<Collider>()) << "changed";
        }
      }
    }
    Steps(1);
    checkTree("after the step's pass");
    for (Object* o : moving) Object::Destroy(*o);
    Steps(1);
  }
}

// A body the solver turns back within a step ends it outside the bounds the step paired it
// with (its pose and the pose it was heading for): the first query after the step must still
// find it where it is, at every step of the bounce.
TEST_F(QueryScene, BodiesTurnedBackByTheSolverAreFoundWhereTheyLandedAfterTheStep) {
  Object& wall = Block(Vector3(0, 0, 0), 0, "Wall");
  wall.Transform().SetLocalScale(Vector3(1.0f, 10.0f, 10.0f));
  const auto bouncy = PhysicsMaterial::Make("Bouncy", 0.0f, 0.0f, 1.0f, CombineMode::Average, CombineMode::Maximum);
  for (const float speed : {8.0f, 20.0f}) {
    SCOPED_TRACE(speed);
    Object& ball = Ball(Vector3(-1.2f, 0, 0), 0.2f);
    ball.GetComponent<SphereCollider>()->SetMaterial(bouncy);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity(Vector3(speed, 0, 0));
    bool turned = false;
    for (int step = 0; step < 8; ++step) {
      Steps(1);
      turned = turned || Body(ball).Velocity().x < 0;
      // It may have sunk into the wall, which then is found too.
      Collider* found[4] = {};
      const int n = world.OverlapSphere(Body(ball).Position(), 0.01f, found);
      EXPECT_NE(std::find(found, found + n, ball.GetComponent<Collider>()), found + n) << "step " << step;
    }
    EXPECT_TRUE(turned);
    Object::Destroy(ball);
    Steps(1);
  }
}

}  // namespace
}  // namespace physics_test

// The closed-form answers for boxes and spheres against Bullet's GJK on the same shapes: where
// the shortcut answers, it says what GJK says; it leaves only near-touching pairs to GJK.
namespace closed_form {

using namespace engine::physics_detail;

struct ShapePair {
  std::unique_ptr<btConvexShape> a, b;
  btTransform ta, tb;
};

// A scaled hull keeps its points unscaled and applies its scaling to them.
enum class Kind { Box, Sphere, Hull, ScaledHull };

std::unique_ptr<btConvexShape> MakeShape(Kind kind, const btVector3& half) {
  if (kind == Kind::Sphere) return std::make_unique<btSphereShape>(half.x());
  if (kind == Kind::Hull || kind == Kind::ScaledHull) {
    // A wedge: a box's bottom face and a ridge along its top.
    const btVector3 scaling = kind == Kind::ScaledHull ? btVector3(0.5f, 2.0f, 1.5f) : btVector3(1, 1, 1);
    const btVector3 unscaled = half / scaling;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const float x : {-1.0f, 1.0f}) {
      for (const float z : {-1.0f, 1.0f})
        hull->addPoint(btVector3(x * unscaled.x(), -unscaled.y(), z * unscaled.z()), false);
      hull->addPoint(btVector3(x * unscaled.x(), unscaled.y(), 0), false);
    }
    hull->setLocalScaling(scaling);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
  }
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(std::min(kDefaultBoxMargin, 0.5f * half[half.minAxis()]));
  return box;
}

btQuaternion Turn(engine::Random& random, float tilt) {
  btVector3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
  if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
  return btQuaternion(axis.normalized(), tilt);
}

// Kinds of pose: any turn and offset; upright and turned about y only (resting objects);
// the lower one's top face touched by the upper one lowered by a gap (support tests).
enum class Pose { Any, Upright, Stacked };

ShapePair RandomPair(engine::Random& random, Kind kindA, Kind kindB, Pose pose) {
  const bool sphereA = kindA == Kind::Sphere;
  const bool sphereB = kindB == Kind::Sphere;
  ShapePair p;
  const btVector3 ha(random.Range(0.03f, 2.0f), random.Range(0.03f, 2.0f), random.Range(0.03f, 2.0f));
  const btVector3 hb(random.Range(0.03f, 2.0f), random.Range(0.03f, 2.0f), random.Range(0.03f, 2.0f));
  p.a = MakeShape(kindA, ha);
  p.b = MakeShape(kindB, hb);
  const btVector3 base(random.Range(-20.0f, 20.0f), random.Range(0.0f, 5.0f), random.Range(-20.0f, 20.0f));
  switch (pose) {
    case Pose::Any:
      p.ta = btTransform(Turn(random, random.Range(0.0f, 3.1f)), base);
      p.tb = btTransform(Turn(random, random.Range(0.0f, 3.1f)),
                         base + btVector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)) * 3.0f);
      break;
    case Pose::Upright: {
      const float tilt = random.Value() < 0.5f ? 0.0f : random.Range(0.0f, 2e-3f);
      p.ta = btTransform(btQuaternion(btVector3(0, 1, 0), random.Range(0.0f, 3.1f)) * Turn(random, tilt), base);
      p.tb = btTransform(btQuaternion(btVector3(0, 1, 0), random.Range(0.0f, 3.1f)) * Turn(random, tilt),
                         base + btVector3(random.Range(-1.0f, 1.0f) * 3.0f, random.Range(-1.0f, 1.0f) * 3.0f, random.Range(-1.0f, 1.0f) * 3.0f));
      break;
    }
    case Pose::Stacked: {
      // b rests on a's top, then moves down by a gap tolerance of up to 0.1.
      const float lower = sphereA ? ha.x() : ha.y();
      const float upper = sphereB ? hb.x() : hb.y();
      const float gap = random.Value() < 0.3f ? 0.08f : random.Range(-0.1f, 0.1f);
      p.ta = btTransform(btQuaternion::getIdentity(), base);
      p.tb = btTransform(btQuaternion(btVector3(0, 1, 0), random.Range(0.0f, 3.1f)),
                         base + btVector3(random.Range(-1.0f, 1.0f) * ha.x(), lower + upper - gap, random.Range(-1.0f, 1.0f) * ha.z()));
      break;
    }
  }
  return p;
}

TEST(QuickShapeTests, AgreeWithGjkWhereTheyAnswer) {
  engine::Random random(55);
  struct Case {
    Kind a, b;
    Pose pose;
    bool mostlyDecided;  // hulls: where a point or a box axis shows the answer
  };
  const Case cases[] = {
      {Kind::Box, Kind::Box, Pose::Any, true},        {Kind::Box, Kind::Box, Pose::Upright, true},
      {Kind::Box, Kind::Box, Pose::Stacked, true},    {Kind::Sphere, Kind::Box, Pose::Any, true},
      {Kind::Box, Kind::Sphere, Pose::Any, true},     {Kind::Sphere, Kind::Box, Pose::Stacked, true},
      {Kind::Sphere, Kind::Sphere, Pose::Any, true},  {Kind::Box, Kind::Sphere, Pose::Stacked, true},
      {Kind::Box, Kind::Hull, Pose::Any, false},      {Kind::Hull, Kind::Box, Pose::Stacked, false},
      {Kind::Box, Kind::Hull, Pose::Stacked, false},  {Kind::Sphere, Kind::Hull, Pose::Any, false},
      {Kind::ScaledHull, Kind::Box, Pose::Any, false}, {Kind::Sphere, Kind::ScaledHull, Pose::Any, false}};
  for (const Case& kind : cases) {
    int decided = 0, pairs = 0;
    for (int i = 0; i < 3000; ++i) {
      const ShapePair p = RandomPair(random, kind.a, kind.b, kind.pose);
      PointCollectorResult gjk;
      const bool found = ConvexDistance(p.a.get(), p.ta, p.b.get(), p.tb, gjk);
      const bool overlaps = found && gjk.distance <= 0;
      const QuickAnswer overlap = QuickOverlap(p.a.get(), p.ta, p.b.get(), p.tb);
      ++pairs;
      if (overlap != QuickAnswer::Unsure) {
        ++decided;
        ASSERT_EQ(overlap == QuickAnswer::Overlap, overlaps) << "pair " << i << " distance " << gjk.distance;
      }
      btVector3 direction;
      btScalar depth = 0;
      const QuickAnswer pen = QuickPenetration(p.a.get(), p.ta, p.b.get(), p.tb, direction, depth);
      if (pen == QuickAnswer::Unsure) continue;
      ASSERT_EQ(pen == QuickAnswer::Overlap, found && gjk.distance < 0) << "pair " << i;
      if (pen != QuickAnswer::Overlap) continue;
      EXPECT_NEAR(depth, -gjk.distance, 2e-3f) << "pair " << i;
      // Moved along the direction by the depth, a just clears b (where GJK's own normal is
      // arbitrary, as for cores that touch, this still holds).
      for (const float beyond : {2e-3f, -2e-3f}) {
        btTransform moved = p.ta;
        moved.getOrigin() += direction * (depth + beyond);
        PointCollectorResult after;
        ASSERT_TRUE(ConvexDistance(p.a.get(), moved, p.b.get(), p.tb, after));
        EXPECT_EQ(after.distance > 0, beyond > 0) << "pair " << i << " moved " << beyond;
      }
    }
    // The shortcut takes nearly every pair; GJK sees only the razor's edge.
    EXPECT_GT(decided, kind.mostlyDecided ? pairs * 9 / 10 : pairs / 2);
  }
}

// A box lowered onto another by exactly the two margins (their cores just touch, as a support
// test sees a resting object) is answered without GJK, up and as deep as the margins.
TEST(QuickShapeTests, ResolvesTouchingCoresWithoutGjk) {
  const auto lower = MakeShape(Kind::Box, btVector3(2.0f, 0.5f, 2.0f));
  const auto upper = MakeShape(Kind::Box, btVector3(0.4f, 0.4f, 0.4f));
  const btTransform tl(btQuaternion::getIdentity(), btVector3(0, 0, 0));
  const btTransform tu(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0.5f, 0.9f - 0.08f, 0.2f));
  btVector3 direction;
  btScalar depth = 0;
  ASSERT_EQ(QuickPenetration(upper.get(), tu, lower.get(), tl, direction, depth), QuickAnswer::Overlap);
  EXPECT_NEAR(depth, 0.08f, 1e-4f);
  EXPECT_NEAR(direction.y(), 1.0f, 1e-5f);
  EXPECT_EQ(QuickOverlap(upper.get(), tu, lower.get(), tl), QuickAnswer::Overlap);
}

// A sphere cast the shortcut calls clear must be one the cast itself misses from the start on;
// grazing casts, which pass the shape closer than the cast's reach, are left to the cast.
TEST(QuickShapeTests, ClearSweepsAreOnesTheCastMisses) {
  engine::Random random(71);
  for (const Kind kind : {Kind::Box, Kind::Hull, Kind::ScaledHull, Kind::Sphere}) {
    int clear = 0, misses = 0;
    for (int i = 0; i < 3000; ++i) {
      const btVector3 half(random.Range(0.03f, 2.0f), random.Range(0.03f, 2.0f), random.Range(0.03f, 2.0f));
      const auto shape = MakeShape(kind, half);
      const btTransform pose(Turn(random, random.Range(0.0f, 3.1f)), btVector3(20.0f, 1.0f, -7.0f));
      const btScalar radius = random.Range(0.05f, 0.5f);
      const btVector3 offset(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
      const btVector3 from = pose.getOrigin() + offset * 4.0f;
      const btVector3 to = from + btVector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                            random.Range(-1.0f, 1.0f)) * random.Range(0.0f, 6.0f);
      btSphereShape sphere(radius);
      const btTransform fromT(btQuaternion::getIdentity(), from);
      const btTransform toT(btQuaternion::getIdentity(), to);
      btVoronoiSimplexSolver simplex;
      btGjkEpaPenetrationDepthSolver epa;
      btContinuousConvexCollision caster(&sphere, shape.get(), &simplex, &epa);
      btConvexCast::CastResult r;
      const bool hit = caster.calcTimeOfImpact(fromT, toT, pose, pose, r);
      PointCollectorResult start;
      const bool startFound = ConvexDistance(&sphere, fromT, shape.get(), pose, start);
      misses += hit ? 0 : 1;
      if (!SweepClearOf(radius, from, to, shape.get(), pose)) continue;
      ++clear;
      ASSERT_FALSE(hit) << "cast " << i << " at " << r.m_fraction;
      ASSERT_TRUE(!startFound || start.distance > 0) << "cast " << i;
    }
    EXPECT_GT(clear, misses / 3);
  }
  // Passing a box face by half the cast's reach is a hit for the cast, and not clear.
  const auto box = MakeShape(Kind::Box, btVector3(1, 1, 1));
  const btTransform at(btQuaternion::getIdentity(), btVector3(0, 0, 0));
  const btScalar radius = 0.25f;
  const btScalar side = 1.0f + radius - 0.0005f;
  EXPECT_FALSE(SweepClearOf(radius, btVector3(side, -3, 0), btVector3(side, 3, 0), box.get(), at));
  EXPECT_TRUE(SweepClearOf(radius, btVector3(side + 0.01f, -3, 0), btVector3(side + 0.01f, 3, 0), box.get(), at));
}

}  // namespace closed_form
