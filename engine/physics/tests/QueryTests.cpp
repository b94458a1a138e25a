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

// Adds a builder for bodiless boxes to the shared scene. Most tests query right after building,
// without a step, so colliders must be in the world from the moment they are added.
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
  // The default box is one unit wide, so the near face of the block at z = 5 is at 4.5. The normal
  // points back at the ray's start.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // A block has a collider and no RigidBody, and the hit says so with a null body.
  EXPECT_EQ(hit.body, nullptr);
  EXPECT_EQ(hit.collider, hit.object->GetComponent<BoxCollider>());
  // The limit of 4 ends half a unit before the face, so the ray misses.
  EXPECT_FALSE(world.Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 4.0f));
  EXPECT_FALSE(world.Raycast(Vector3(0, 0, 0), Vector3::back(), hit));

  std::array<RaycastHit, 4> all;
  const int n = world.RaycastAll(Vector3(0, 0, 0), Vector3::forward(), all);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(all[0].object->Name(), "Near");
  EXPECT_EQ(all[1].object->Name(), "Far");

  ASSERT_TRUE(world.Linecast(Vector3(0, 0, 20), Vector3(0, 0, 0), hit));
  EXPECT_EQ(hit.object->Name(), "Far");
  // The line comes from the other side and meets Far's back face at 9.5. The distance is in world
  // units, 20 - 9.5 = 10.5, not a fraction of the line.
  EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

// One choice of mask and trigger handling for a row of three blocks. The world's own setting,
// globalHitsTriggers, counts just where triggers is UseGlobal.
struct FilterCase {
  const char* name;
  std::uint32_t mask;
  QueryTriggers triggers;
  bool globalHitsTriggers;
  const char* expect;  // name of the first hit, "" for none
};

// QueryScene already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class QueryFilterTest : public QueryScene, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(QueryFilterTest, MasksAndTriggerChoicesPickTheHit) {
  const FilterCase& c = GetParam();
  // Along the ray stand a trigger on layer 0, a solid block on layer 6 and a solid block on layer
  // 8, so the name of the first hit tells which of them the filter let through.
  Block(Vector3(0, 0, 3), 0, "Zone", true);
  Block(Vector3(0, 0, 6), 6, "Object");
  Block(Vector3(0, 0, 9), 8, "Ground");
  world.SetQueriesHitTriggers(c.globalHitsTriggers);
  RaycastHit hit;
  // The distance precedes the mask in the parameter list, so Infinity is passed to reach it
  // without limiting the ray.
  const bool any = world.Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, PhysicsWorld::Infinity, c.mask, c.triggers);
  EXPECT_EQ(any ? hit.object->Name() : std::string(), std::string(c.expect));
  Collider* found[4] = {};
  // This small sphere lies wholly inside the zone's block, so the overlap finds one collider
  // exactly when the filter lets the ray hit the zone.
  const int n = world.OverlapSphere(Vector3(0, 0, 3), 0.2f, found, c.mask, c.triggers);
  const bool zoneExpected = std::string(c.expect) == "Zone";
  EXPECT_EQ(n, zoneExpected ? 1 : 0);
}

// Collide finds the zone though the world's setting is off, and Ignore passes it though the
// setting is on: an explicit choice wins over the global one. GroundOnly must look past two nearer
// blocks, and NoLayer names a layer with no block on it.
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
  // The default mask is every layer but layer 2, which is what the unmasked calls below depend on.
  EXPECT_EQ(Layers::DefaultRayMask, Layers::Everything & ~Layers::Bit(2));
  RaycastHit hit;
  std::array<RaycastHit, 4> all;
  // Wraps one query so the loop can run it both ways: with a mask through the full parameter list,
  // or with null through the short call that uses the defaults.
  struct Cast {
    const char* name;
    std::function<std::string(std::uint32_t*)> first;  // null mask: the default
  };
  // Reads the shared hit. The query is the argument and so has finished filling hit before this
  // body runs.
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
         // The list queries return the first name and the count together, such as "Hidden/2", so
         // one comparison covers both order and number.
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
    // The queries whose names end in "All" answer with name and count, the single ones with the
    // name alone.
    const bool many = std::string(c.name).ends_with("All");
    // With both layers named, the hidden block at z = 3 comes before the seen one at 6. Without a
    // mask the hidden one is missing from the list too, not merely moved back in it.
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
  // The sphere starts at z = 0.2 with radius 0.25, entirely within the first block, which spans
  // -0.5 to 0.5.
  const int n = world.SphereCastAll(Vector3(0, 0, 0.2f), 0.25f, Vector3::forward(), hits, 10.0f);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].object->Name(), "Inside");
  // An overlap at the start is reported as a hit at exactly zero and therefore sorts before
  // anything ahead.
  EXPECT_EQ(hits[0].distance, 0.0f);
  // For a start overlap the normal is the reverse of the cast direction. It is not the shortest
  // way out, which here would be through the face at z = +0.5.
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
  // From z = 1 the sphere's back is at 0.75, clear of the first block's face at 0.5. Its front is
  // at 1.25, leaving 4.5 - 1.25 = 3.25 to travel.
  EXPECT_NEAR(first.distance, 4.5f - 1.25f, 0.01f);
}

TEST_F(QueryScene, CastBuffersKeepTheNearestHits) {
  // Blocks are created from the farthest, B5 at z = 12, to the nearest, B0 at z = 2. A query that
  // filled its three places in order of creation and stopped would return the wrong ones.
  for (int i = 0; i < 6; ++i) {
    std::string name = "B";  // appended: GCC 12 warns falsely on a literal plus a string
    name += std::to_string(5 - i);
    Block(Vector3(0, 0, 2.0f + 2.0f * static_cast<float>(5 - i)), 0, name);
  }
  std::array<RaycastHit, 3> hits;
  ASSERT_EQ(world.RaycastAll(Vector3(0, 0, 0), Vector3::forward(), hits), 3);
  EXPECT_EQ(hits[0].object->Name(), "B0");
  EXPECT_EQ(hits[1].object->Name(), "B1");
  EXPECT_EQ(hits[2].object->Name(), "B2");
}

TEST_F(QueryScene, OverlapBuffersAreCappedAndUntouchedBeyondTheCount) {
  for (int i = 0; i < 5; ++i) Block(Vector3(static_cast<float>(i) * 0.5f, 0, 0));
  // A marker for the place past the span's end. It is compared and not dereferenced, so it need
  // not point at a collider.
  Collider* sentinel = reinterpret_cast<Collider*>(0x1);
  std::array<Collider*, 4> small{nullptr, nullptr, nullptr, sentinel};
  // The sphere covers all five boxes, whose centres run from x = 0 to 2, but the span has three
  // places. The count is capped at three and the fourth element must stay as it was.
  EXPECT_EQ(world.OverlapSphere(Vector3(1, 0, 0), 3.0f, std::span<Collider*>(small.data(), 3)), 3);
  EXPECT_EQ(small[3], sentinel);
  for (int i = 0; i < 3; ++i) EXPECT_NE(small[static_cast<std::size_t>(i)], nullptr);
  std::array<Collider*, 8> big{};
  EXPECT_EQ(world.OverlapSphere(Vector3(1, 0, 0), 3.0f, big), 5);
  EXPECT_EQ(world.OverlapBox(Vector3(1, 0, 0), Vector3(3, 1, 1), big), 5);
  // An empty span is allowed and gives a count of zero, although five colliders match.
  EXPECT_EQ(world.OverlapBox(Vector3(1, 0, 0), Vector3(3, 1, 1), std::span<Collider*>()), 0);
  EXPECT_TRUE(world.CheckSphere(Vector3(0, 0, 0), 0.1f));
  // The boxes' tops are at y = 0.5, far below a small sphere at y = 3.
  EXPECT_FALSE(world.CheckSphere(Vector3(0, 3, 0), 0.1f));
}

TEST_F(QueryScene, RotatedOverlapBoxFollowsItsRotation) {
  Block(Vector3(1.5f, 1.5f, 0), 0, "Corner");
  std::array<Collider*, 2> found{};
  // A long thin box along x misses the block; turned 45 degrees about z it reaches it.
  EXPECT_EQ(world.OverlapBox(Vector3(0, 0, 0), Vector3(2.5f, 0.1f, 0.1f), found), 0);
  // The sizes are half extents: the turned box reaches 2.5 along the diagonal, and the block's
  // nearest corner, (1, 1), is about 1.41 away. Were 2.5 the full length, the 1.25 to either side
  // would not reach it.
  EXPECT_EQ(world.OverlapBox(Vector3(0, 0, 0), Vector3(2.5f, 0.1f, 0.1f), found, Quaternion::Euler(0, 0, 45)), 1);
}

// Keeps the colliders without a body and the bodies named "Kept…"; notes every body asked about.
struct KeptByName final : PhysicsWorld::BodyFilter {
  // Mutable because Keeps is const yet has to note each question.
  mutable std::vector<std::string> asked;
  bool Keeps(const RigidBody* body) const override {
    asked.push_back(body ? body->Owner().Name() : std::string("<none>"));
    // Finding the prefix at position 0 means the name starts with "Kept". The null test comes
    // first, so colliders without a body are kept and the name is read from a real body.
    return !body || body->Owner().Name().rfind("Kept", 0) == 0;
  }
};

TEST_F(QueryScene, FilteredOverlapBoxTestsAndReturnsOnlyTheKeptBodiesColliders) {
  Block(Vector3(0, 0, 0), 0, "Static");
  // Kept and refused names alternate, at x = 0.3 to 1.5, so a filter applied to one end of the
  // results alone would show.
  const std::array<const char*, 5> names{"Refused0", "Kept0", "Refused1", "Kept1", "Refused2"};
  for (std::size_t i = 0; i < names.size(); ++i)
    Block(Vector3(0.3f * static_cast<float>(i + 1), 0, 0), 0, names[i]).AddComponent<RigidBody>().SetKinematic(true);
  Block(Vector3(0, 0.5f, 0), 6, "MaskedOut").AddComponent<RigidBody>();
  Block(Vector3(0, 8, 0), 0, "FarAway").AddComponent<RigidBody>();
  const std::uint32_t mask = ~Layers::Bit(6);

  std::array<Collider*, 8> all{};
  const int n = world.OverlapBox(Vector3(1, 0, 0), Vector3(2, 1, 1), all, Quaternion::identity(), mask,
                                 QueryTriggers::UseGlobal);
  // The box reaches from x = -1 to 3 and takes in the static block and the five named ones. The
  // masked and the distant block stay out.
  ASSERT_EQ(n, 6);
  // Built from the query's own answer instead of a fixed list, because the order in which an
  // overlap returns colliders is not assumed here.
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
  // Comparing the lists as they stand checks the order as well: filtering must drop entries
  // without rearranging the others.
  EXPECT_EQ(got, expected);
  // Colliders out of the box or of the mask are never offered; one without a body comes as null.
  std::sort(keep.asked.begin(), keep.asked.end());
  // The order of asking is left open, so the names are sorted first. Comparing whole lists also
  // shows that each candidate was asked about once and no more.
  EXPECT_EQ(keep.asked, (std::vector<std::string>{"<none>", "Kept0", "Kept1", "Refused0", "Refused1", "Refused2"}));

  // A small buffer is filled by kept colliders only, however many refused ones come first.
  std::array<Collider*, 2> two{};
  // The box covers x = 0.2 to 2.2, so all six candidates touch it and three would be kept, more
  // than the two places. A query that cut its results to two before filtering could return fewer.
  ASSERT_EQ(world.OverlapBox(Vector3(1.2f, 0, 0), Vector3(1, 1, 1), two, Quaternion::identity(), mask,
                             QueryTriggers::UseGlobal, keep),
            2);
  for (Collider* c : two) EXPECT_NE(c->Owner().Name().rfind("Refused", 0), 0u) << c->Owner().Name();
}

// One pair of equal shapes, unit boxes or spheres of radius 0.5, with the answer expected when b
// stands at offset from a.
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
    // Both objects stand on the same spot, far from the poses passed in. If the query used the
    // transforms, the pairs listed as apart would overlap.
    o.Transform().SetPosition(Vector3(30, 0, 0));  // where the colliders stand does not matter
    if (c.spheres) return o.AddComponent<SphereCollider>();
    return o.AddComponent<BoxCollider>();
  };
  Collider& a = make("A");
  Collider& b = make("B");
  Vector3 dir;
  // Starts at a value no case expects, so a depth that is left unwritten fails the check.
  float depth = -1;
  const Vector3 pa(0, 0, 0);
  const bool hit =
      world.ComputePenetration(a, pa, Quaternion::identity(), b, pa + c.offset, Quaternion::identity(), dir, depth);
  EXPECT_EQ(hit, c.overlaps);
  // Without an overlap there is no depth or direction to compare.
  if (!c.overlaps) return;
  EXPECT_NEAR(depth, c.depth, 1e-3f);
  EXPECT_NEAR(dir.x, c.direction.x, 1e-3f);
  EXPECT_NEAR(dir.y, c.direction.y, 1e-3f);
  EXPECT_NEAR(dir.z, c.direction.z, 1e-3f);
}

// The depth is the sum of the half sizes less the distance: 1 - 0.8 = 0.2 for the boxes along x
// and 0.5 + 0.5 - 0.6 = 0.4 for the spheres. The direction leads a away from b, so with b below, a
// moves up.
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
  // Raises the unit box by half its height, so its underside is level with the object's origin and
  // the pose's y is the height of that underside.
  box.SetCenter(Vector3(0, 0.5f, 0));
  Object& lower = Object::Create("Lower");
  auto& slab = lower.AddComponent<BoxCollider>();
  slab.SetSize(Vector3(4, 1, 4));
  // Upper's box spans y 0..1 above its origin; resting on the slab's top (y 0.5) it touches.
  Vector3 dir;
  float depth = 0;
  // The underside at 0.52 is 0.02 above the slab's top at 0.5, and that small space must count as
  // no contact.
  EXPECT_FALSE(world.ComputePenetration(box, Vector3(0, 0.52f, 0), Quaternion::identity(), slab, Vector3(), Quaternion::identity(), dir, depth));
  // Moved down by the support gap tolerance it overlaps.
  ASSERT_TRUE(world.ComputePenetration(box, Vector3(0, 0.42f, 0), Quaternion::identity(), slab, Vector3(), Quaternion::identity(), dir, depth));
  // The underside at 0.42 is 0.5 - 0.42 = 0.08 inside the slab, and the short way out is up.
  EXPECT_NEAR(depth, 0.08f, 1e-3f);
  EXPECT_NEAR(dir.y, 1.0f, 1e-3f);
}

// CheckPenetration must say what ComputePenetration says for every pair, touching and near
// ties included: boxes, spheres and hulls (one scaled, one off-centre box) in any pose, upright,
// and lowered onto one another's top by the gaps a support test uses.
TEST_F(QueryScene, CheckPenetrationAnswersAsComputePenetration) {
  // A collider with its lowest and highest points relative to its object's origin. The stacked
  // poses need these to put one part on top of another.
  struct Part {
    Collider* collider;
    float bottom, top;  // of the shape below and above its object's origin, unturned
  };
  std::vector<Part> parts;
  auto box = [&](const Vector3& size, const Vector3& center) {
    auto& c = Object::Create("Box").AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetCenter(center);
    // An off-centre box has uneven ends: height 1.6 with its centre at 0.8 runs from 0 to 1.6.
    parts.push_back({&c, center.y - size.y / 2, center.y + size.y / 2});
  };
  auto sphere = [&](float radius) {
    auto& c = Object::Create("Sphere").AddComponent<SphereCollider>();
    c.SetRadius(radius);
    parts.push_back({&c, -radius, radius});
  };
  // A roof shape: a flat rectangular base at -half.y and a ridge along x at +half.y. The points
  // are given unscaled, and the object's scale stretches the hull.
  auto wedge = [&](const Vector3& half, const Vector3& scale) {
    Object& o = Object::Create("Hull");
    o.Transform().SetLocalScale(scale);
    auto& c = o.AddComponent<ConvexHullCollider>();
    c.SetPoints({Vector3(-half.x, -half.y, -half.z), Vector3(half.x, -half.y, -half.z), Vector3(-half.x, -half.y, half.z),
                 Vector3(half.x, -half.y, half.z), Vector3(-half.x, half.y, 0), Vector3(half.x, half.y, 0)});
    // The ends include the scale: a half height of 0.25 scaled by 2 runs from -0.5 to 0.5.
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
  // The fixed seed makes each run draw the same poses, so the pair number in a failure message can
  // be found again.
  engine::Random random(19);
  auto turn = [&](float angle) {
    Vector3 axis(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    // A vector this close to zero has no usable direction to normalize, so the up axis takes its
    // place.
    if (axis.sqrMagnitude() < 1e-4f) axis = Vector3::up();
    return Quaternion::AngleAxis(angle, axis.normalized());
  };
  // Stacked gaps: apart, touching (a hull's outer margin, a sphere's or box's surface), deeper
  // by a margin, the support test's own, clearly deep; half of them jittered about that.
  const float gaps[] = {-0.02f, -0.01f, 0.0f, 0.01f, 0.04f, 0.08f, 0.3f};
  int overlaps = 0, pairs = 0;
  for (int i = 0; i < 6000; ++i) {
    // The size itself is passed as the upper bound and the result used as an index, so the integer
    // Range must leave its upper bound out.
    const Part& a = parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size())))];
    const Part& b = parts[static_cast<std::size_t>(random.Range(0, static_cast<int>(parts.size())))];
    // The two draws are independent and can name the same part; such a round is skipped and not
    // counted in pairs.
    if (a.collider == b.collider) continue;
    // The pairs are spread far from the origin while the objects themselves stay put; the queries
    // are given these poses instead.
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
        // Half of the time the tilt is zero and otherwise a tenth of a degree, which makes faces
        // nearly but not quite parallel.
        qa = Quaternion::AngleAxis(random.Range(0.0f, 180.0f), Vector3::up()) * turn(random.Value() < 0.5f ? 0.0f : 0.1f);
        qb = Quaternion::AngleAxis(random.Range(0.0f, 180.0f), Vector3::up());
        pa = pb + Vector3(random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f));
        break;
      default: {  // a rests on b's top, lowered by a gap
        // Half of the stacked pairs get exactly the listed gap; the others are moved by up to
        // 0.004 to either side of it.
        const float jitter = random.Value() < 0.5f ? 0.0f : random.Range(-4e-3f, 4e-3f);
        const float gap = gaps[random.Range(0, static_cast<int>(std::size(gaps)))] + jitter;
        // Turned about y alone, a keeps its lowest point at a.bottom, and b is not turned at all,
        // so the recorded ends still hold.
        qa = Quaternion::AngleAxis(random.Range(0.0f, 180.0f), Vector3::up());
        qb = Quaternion::identity();
        // Puts a's lowest point gap below b's top; a negative gap leaves a space. With a.bottom =
        // 0, b.top = 0.5 and a gap of 0.08, a's origin is 0.42 above b's.
        pa = pb + Vector3(random.Range(-1.0f, 1.0f), b.top - a.bottom - gap, random.Range(-1.0f, 1.0f));
        break;
      }
    }
    Vector3 dir;
    float depth = 0;
    const bool computed = world.ComputePenetration(*a.collider, pa, qa, *b.collider, pb, qb, dir, depth);
    const bool checked = world.CheckPenetration(*a.collider, pa, qa, *b.collider, pb, qb);
    // Stops at the first disagreement and prints the pair and the computed depth, which tells a
    // near tie from a plain error.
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
  // Without gravity the body stays at y = 10 during the step, so the first overlap has a known
  // place to look.
  Body(box).SetUseGravity(false);
  Steps(1);
  Collider* found[2] = {};
  ASSERT_EQ(world.OverlapSphere(Vector3(0, 10, 0), 0.2f, found), 1);
  box.Transform().SetPosition(Vector3(20, 10, 0));
  // Queries see the last synced state until the sync.
  EXPECT_EQ(world.OverlapSphere(Vector3(20, 10, 0), 0.2f, found), 0);
  world.SyncTransforms();
  // After the sync the body must be at the new place and gone from the old one. A query structure
  // that was added to but not cleared would fail the second check.
  EXPECT_EQ(world.OverlapSphere(Vector3(20, 10, 0), 0.2f, found), 1);
  EXPECT_EQ(world.OverlapSphere(Vector3(0, 10, 0), 0.2f, found), 0);
  RaycastHit hit;
  EXPECT_TRUE(world.Raycast(Vector3(20, 20, 0), Vector3::down(), hit));
  EXPECT_FALSE(world.Raycast(Vector3(0, 20, 0), Vector3::down(), hit));
  // The sync hands the transform's position to the body as well, with no step needed.
  EXPECT_EQ(Body(box).Position(), Vector3(20, 10, 0));
}

// Kinematic bodies and the triggers that ride on them never sleep; queries after a step must
// see each where its last change put it, whichever way it moved, and also when nothing changed.
TEST_F(QueryScene, KinematicBodiesAndTheirTriggersAreFoundWhereTheyAreAfterEachStep) {
  Object& o = Box(Vector3(0, 5, 0), Vector3(1, 1, 1), 1.0f, "Mover");
  Body(o).SetKinematic(true);
  Object& sensor = Block(Vector3(0, 7, 0), 0, "Sensor", true);
  // The sensor keeps its world position when attached, two units above the body. Having no body of
  // its own, it rides on its parent's.
  sensor.Transform().SetParent(&o.Transform(), true);
  struct Change {
    const char* what;
    std::function<void()> apply;
    Vector3 at;      // where the body is after the step
    float halfSize;  // of its box after the step
  };
  // The changes run in this order on one object, each starting from where the last one left it.
  // That is why the entries that change nothing repeat the place and size before them.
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
         // The position changes while the object is inactive, so coming back must enter it at the
         // new place, not where it was switched off.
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
    // A point 0.1 inside the right face, so after growing it is 1.9 from the centre, where the old
    // half size of 0.5 would not be found.
    const Vector3 edge = c.at + Vector3(c.halfSize - 0.1f, 0, 0);
    // Triggers are left out here, so the one collider found must be the body's own box.
    EXPECT_EQ(world.OverlapSphere(edge, 0.05f, found, ~0u, QueryTriggers::Ignore), 1) << c.what;
    EXPECT_EQ(found[0], o.GetComponent<BoxCollider>()) << c.what;
    // The sensor's offset of 2 grows with its parent's scale, which is halfSize / 0.5: at a half
    // size of 2 the scale is 4 and the sensor is 8 above.
    const Vector3 sensorAt = c.at + Vector3(0, 2.0f * c.halfSize / 0.5f, 0);
    EXPECT_EQ(world.OverlapSphere(sensorAt, 0.05f, found, ~0u, QueryTriggers::Collide), 1) << c.what;
    EXPECT_EQ(found[0], sensor.GetComponent<BoxCollider>()) << c.what;
    // The old place must be empty after a real move; where nothing moved, the body still stands
    // there.
    if (before != c.at) {
      EXPECT_EQ(world.OverlapSphere(before, 0.05f, found), 0) << c.what;
    }
    RaycastHit hit;
    // The ray comes from above, where the sensor hangs, so triggers are ignored to let it reach
    // the body's top.
    ASSERT_TRUE(world.Raycast(c.at + Vector3(0, 50, 0), Vector3::down(), hit, 100.0f, ~0u, QueryTriggers::Ignore))
        << c.what;
    EXPECT_NEAR(hit.point.y, c.at.y + c.halfSize, 0.02f) << c.what;
    before = c.at;
  }
}

// A collider that comes to stand alone after the world has synced (added, its body gone, or
// moved off its body) must follow its transform from then on.
TEST_F(QueryScene, CollidersThatComeToStandAloneFollowTheirTransforms) {
  // The three ways a collider ends up without a body over it: it is added that way, its body is
  // destroyed, or it is detached from the object that has the body.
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
    // Kinematic, so that it does not fall from y = 20 while the steps run.
    Body(holder).SetKinematic(true);
    Object* part = nullptr;
    if (c.how == How::MovedOffItsBody) {
      part = &Block(Vector3(3, 20, 0), 0, "Part");
      // As a child of the holder, the part belongs to the holder's body until it is detached
      // below.
      part->Transform().SetParent(&holder.Transform(), true);
    }
    // The world settles with the starting arrangement first, so the change that follows is one it
    // has to notice later.
    Steps(2);
    switch (c.how) {
      case How::Added:
        part = &Block(Vector3(3, 0, 0), 0, "Part");
        break;
      case How::BodyDestroyed:
        part = &holder;
        // Destroys the body component alone; the object and its box remain, and that box is the
        // part under test.
        Object::Destroy(*holder.GetComponent<RigidBody>());
        break;
      case How::MovedOffItsBody:
        part->Transform().SetParent(nullptr, true);
        break;
    }
    // The step between the change and the move matters: the collider must be taken up as
    // stand-alone first, and then be followed by its transform.
    Steps(1);
    Collider* const collider = part->GetComponent<BoxCollider>();
    part->Transform().SetPosition(Vector3(0, 0, 40));
    Steps(1);
    Collider* found[4] = {};
    // Exactly one collider is expected, so a part left behind at this place by an earlier case
    // would show too.
    EXPECT_EQ(world.OverlapSphere(Vector3(0, 0, 40), 0.1f, found), 1);
    EXPECT_EQ(found[0], collider);
    Object::Destroy(holder);
    // In the destroyed-body case the part is the holder itself and must not be destroyed twice.
    if (part != &holder) Object::Destroy(*part);
    Steps(1);
  }
}

TEST_F(QueryScene, SleepingBodiesTeleportedByTheirTransformWakeAtTheNextStep) {
  Ground();
  Object& box = Box(Vector3(0, 0.5f, 0));
  while (!Body(box).IsSleeping() && world.StepCount() < 300) Steps(1);
  // The loop above also ends at 300 steps, so sleep has to be confirmed before the test can mean
  // anything.
  ASSERT_TRUE(Body(box).IsSleeping());
  box.Transform().SetPosition(Vector3(5, 3, 0));
  Steps(1);
  EXPECT_FALSE(Body(box).IsSleeping());
  // Below its new height after one step, so the body woke and fell within that same step instead
  // of one later.
  EXPECT_LT(Body(box).Position().y, 3.0f);
  EXPECT_NEAR(Body(box).Position().x, 5.0f, 1e-4f);
  Collider* found[2] = {};
  // The overlap is placed at the body's height after the fall, and the collider must have gone
  // there with it.
  EXPECT_EQ(world.OverlapSphere(Vector3(5, Body(box).Position().y, 0), 0.2f, found), 1);
}

TEST_F(QueryScene, WorldBoundsFollowTheColliderAndScale) {
  Object& o = Block(Vector3(1, 2, 3));
  o.Transform().SetLocalScale(Vector3(2, 1, 1));
  o.Transform().SetRotation(Quaternion::Euler(0, 90, 0));
  world.SyncTransforms();
  const Bounds b = o.GetComponent<BoxCollider>()->WorldBounds();
  EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
  // The scale makes the box 2 long in its own x, and the quarter turn about y lays that side along
  // world z. The half sizes thus become 0.5 in x and 1 in z.
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
  const Vector3 closest = o.GetComponent<BoxCollider>()->ClosestPointOnBounds(Vector3(1, 10, 3));
  // The point is straight above the box, so it is clamped in y alone, to the top at 2 + 0.5.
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
  // The height of 3 includes the round ends, so the top is 1.5 above the centre; with the ends
  // added on it would be 2.
  EXPECT_NEAR(hit.point.y, 1.5f, 0.02f);
  ASSERT_TRUE(world.Raycast(Vector3(5, 10, 0), Vector3::down(), hit));
  // The ray comes down exactly on the hull's tip, the point at local (0, 2, 0).
  EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
}

}  // namespace
}  // namespace physics_test
