// Closed-form shape tests against Bullet's GJK.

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
