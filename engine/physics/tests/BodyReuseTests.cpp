// A body that leaves the world and comes back (a pooled object rented again) reuses its
// records and buffers: after the warm-up a whole rent, fall, landing and return allocates
// nothing (counted at operator new), and the body behaves as it did the first time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

// Counts landings; optionally switches its object off from inside the notice, so the
// removal waits for the end of the dispatch.
class Landing : public Component, public ICollisionHandler {
 public:
  int enters = 0;
  bool leaveOnLanding = false;
  void OnCollisionEnter(const Collision&) override {
    ++enters;
    if (leaveOnLanding) Owner().SetActive(false);
  }
};

enum class Shape { Box, CompoundWithTrigger };

struct ReuseCase {
  const char* name;
  Shape shape;
  bool leaveOnLanding;  // removed during the dispatch
  bool rescale;         // a child is re-scaled while rented (the shape is rebuilt)
};

class BodyReuse : public PhysicsScene, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(BodyReuse, ARentedAgainBodyAllocatesNothingAndLandsAsBefore) {
  const ReuseCase& c = GetParam();
  Ground();
  Object& o = Object::Create("Shard");
  o.AddComponent<RigidBody>();
  Object* part = nullptr;
  if (c.shape == Shape::Box) {
    o.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
  } else {
    for (float x : {-0.3f, 0.3f}) {
      Object& child = Object::Create("Part", o.Transform());
      child.Transform().SetLocalPosition(Vector3(x, 0, 0));
      child.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
      part = &child;
    }
    Object& zone = Object::Create("Zone", o.Transform());
    zone.AddComponent<BoxCollider>().SetTrigger(true);
  }
  auto& landing = o.AddComponent<Landing>();
  landing.leaveOnLanding = c.leaveOnLanding;
  o.SetActive(false);

  // One rent: placed up high, dropped, left to land, returned.
  auto rent = [&](int cycle) {
    o.Transform().SetPosition(Vector3(0, 2, 0));
    o.Transform().SetRotation(Quaternion::identity());
    if (part) part->Transform().SetLocalScale(Vector3(1, 1, 1));
    o.SetActive(true);
    Steps(20);
    if (part && c.rescale) part->Transform().SetLocalScale(cycle % 2 ? Vector3(0.8f, 0.8f, 0.8f) : Vector3(1, 1, 1));
    Steps(20);
    const float y = o.Transform().position().y;
    o.SetActive(false);
    Steps(2);
    return y;
  };

  const float firstY = rent(0);
  for (int i = 1; i < 6; ++i) rent(i);  // warm-up: spares, pairs and buffers at their working size
  const int entersBefore = landing.enters;
  for (int i = 6; i < 26; ++i) {
    float y = 0;
    const std::uint64_t before = bench::AllocationCount();
    y = rent(i);
    ASSERT_EQ(bench::AllocationCount() - before, 0u) << c.name << ", rent " << i;
    if (!c.leaveOnLanding && !c.rescale) {
      EXPECT_NEAR(y, firstY, 1e-3f) << c.name << ", rent " << i;
    }
    if (!c.leaveOnLanding) {
      EXPECT_LT(y, 1.0f) << c.name << ": it landed, rent " << i;
    }
  }
  EXPECT_GE(landing.enters - entersBefore, 20) << c.name << ": every rent lands on the ground";
}

const ReuseCase kReuseCases[] = {
    {"a box", Shape::Box, false, false},
    {"a compound with a trigger", Shape::CompoundWithTrigger, false, false},
    {"a compound re-scaled while rented", Shape::CompoundWithTrigger, false, true},
    {"a box that leaves from its landing notice", Shape::Box, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, BodyReuse, ::testing::ValuesIn(kReuseCases),
                         [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::to_string(info.index); });

// Records of different bodies are never mixed up when one is reused: the new body is found
// by its own handle, and the one that left reads as out of the world.
TEST_F(PhysicsScene, AReusedRecordServesOnlyTheBodyThatTookIt) {
  Ground();
  Object& a = Box(Vector3(-2, 2, 0), Vector3(1, 1, 1), 1.0f, "A");
  Steps(5);
  a.SetActive(false);
  Object& b = Box(Vector3(2, 2, 0), Vector3(1, 1, 1), 1.0f, "B");
  Steps(30);
  Collider* hits[4] = {};
  const int n = world.OverlapSphere(Vector3(2, 0.5f, 0), 0.2f, hits);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(HandleOf(*hits[0]), HandleOf(*b.GetComponent<BoxCollider>()));
  EXPECT_EQ(world.OverlapSphere(Vector3(-2, 0.5f, 0), 0.2f, hits), 0) << "the body that left is not in the world";
  EXPECT_LT(b.Transform().position().y, 1.0f);
}

}  // namespace
}  // namespace physics_test
