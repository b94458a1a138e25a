/*
 * Checks the cluster helpers against small rows of objects on a stage. Objects sit at height 5,
 * level with the blast centres, so distance comes down to the difference in x. The tests do not
 * step the runtime, so nothing falls or is pushed apart between placing and checking, and results
 * are read straight after each call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "meta/boosters/ClusterTargeting.h"
#include "meta/boosters/tests/BoosterStage.h"

namespace {

using namespace Quorvel::Boosters;
using engine::Vector3;
using Quorvel::Objects::BaseObject;
using Quorvel::Objects::ObjectType;

class ClusterTest : public ::testing::Test {
 protected:
  BaseObject& Place(float x, ObjectType type = ObjectType::BoxSquare) { return stage.Place(Vector3(x, 5.0f, 0.0f), type); }

  static std::vector<float> Xs(const ClusterTargeting::Buffer& list) {
    std::vector<float> xs;
    for (BaseObject* o : list) xs.push_back(o->Position().x);
    return xs;
  }

  // Declared before the stage so it is built first and destroyed last, which keeps the capture
  // running through the stage's setup and teardown.
  boosters_test::LogCapture log;
  boosters_test::BoosterStage stage;
};

TEST_F(ClusterTest, SortByClusterAnchor) {
  struct Case {
    std::vector<float> xs;
    float radius;
    std::vector<float> sorted;
    int within;
  };
  const Case cases[] = {
      {{0, 1, 2, 10, 11}, 1.5f, {1, 0, 2, 10, 11}, 3},
      // A tie keeps the earlier anchor; equal distances keep their order.
      {{5, 0, 10}, 1.0f, {5, 0, 10}, 1},
      {{10, 11, 0, 1, 2}, 1.5f, {1, 0, 2, 10, 11}, 3},
      {{3}, 0.0f, {3}, 1},
      {{20, 20, 20}, 0.5f, {20, 20, 20}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xs.size());
    ClusterTargeting::Buffer list;
    for (float x : c.xs) list.push_back(&Place(x));
    // With radius 1.5 the row 0, 1, 2, 10, 11 makes 1 the anchor: it has three objects in reach,
    // itself included, against two for each of the others. The rest follow by distance from it,
    // and the count of three is returned.
    EXPECT_EQ(ClusterTargeting::SortByClusterAnchor(&list, c.radius), c.within);
    EXPECT_EQ(Xs(list), c.sorted);
  }
  ClusterTargeting::Buffer empty;
  EXPECT_EQ(ClusterTargeting::SortByClusterAnchor(&empty, 2.0f), 0);
  EXPECT_EQ(ClusterTargeting::SortByClusterAnchor(nullptr, 2.0f), 0);
}

TEST_F(ClusterTest, BreakOperationsCountWhatTheyBreak) {
  BaseObject& near = Place(0.5f);
  BaseObject& glass = Place(1.0f, ObjectType::JamJarBlue);
  BaseObject& far = Place(3.0f, ObjectType::JamJarRed);
  const Vector3 centre(0.0f, 5.0f, 0.0f);
  ClusterTargeting::Buffer buffer;
  // The radius of 5 covers the three objects, so the zero here comes from the null registry.
  EXPECT_EQ(ClusterTargeting::BreakInRadius(nullptr, &buffer, centre, 5.0f), 0);
  EXPECT_EQ(ClusterTargeting::BreakFragileInRadius(&stage.tracker, &buffer, centre, 0.0f), 0);
  EXPECT_EQ(ClusterTargeting::BreakFragileInRadius(&stage.tracker, &buffer, centre, 1.5f), 1);
  EXPECT_TRUE(glass.IsBroken());
  EXPECT_FALSE(near.IsBroken());
  // The jar at 1.0 is already broken, so this pass counts just the box at 0.5; the jar at 3.0 is
  // out of reach.
  EXPECT_EQ(ClusterTargeting::BreakInRadius(&stage.tracker, &buffer, centre, 1.5f), 1);
  EXPECT_TRUE(near.IsBroken());
  EXPECT_FALSE(far.IsBroken());
  EXPECT_EQ(ClusterTargeting::BreakStruck(&near), 0);
  EXPECT_EQ(ClusterTargeting::BreakStruck(nullptr), 0);
  far.SetEnabled(false);
  EXPECT_EQ(ClusterTargeting::BreakStruck(&far), 0);
  far.SetEnabled(true);
  EXPECT_EQ(ClusterTargeting::BreakStruck(&far), 1);
  EXPECT_EQ(stage.broken.size(), 3u);
  for (const auto& s : stage.broken) EXPECT_EQ(s.Cause, Quorvel::Objects::BreakCause::Explosion);
}

TEST_F(ClusterTest, ExplosionForcePushesOnlyDynamicBodiesInReach) {
  BaseObject& pushed = Place(1.0f);
  BaseObject& kinematic = Place(-1.0f);
  kinematic.Body()->SetKinematic(true);
  BaseObject& beyond = Place(6.0f);
  const Vector3 centre(0.0f, 5.0f, 0.0f);
  ClusterTargeting::Buffer buffer;
  // Zero force goes first, while the bodies are still at rest; after a real push the zero-velocity
  // check would no longer hold.
  ClusterTargeting::ApplyExplosionForce(&stage.tracker, &buffer, centre, 3.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(pushed.Body()->Velocity().x, 0.0f);
  ClusterTargeting::ApplyExplosionForce(&stage.tracker, &buffer, centre, 3.0f, 10.0f, 0.5f);
  EXPECT_GT(pushed.Body()->Velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(kinematic.Body()->Velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(beyond.Body()->Velocity().x, 0.0f);
}

}  // namespace
