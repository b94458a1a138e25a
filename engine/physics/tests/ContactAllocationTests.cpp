// Contact and trigger notices allocate nothing once warmed up (counted at operator new),
// and the handler lists they use follow component changes.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

class Counter : public Component, public ICollisionHandler, public ITriggerHandler {
 public:
  int stays = 0;
  int triggerStays = 0;
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnTriggerStay(Collider&) override { ++triggerStays; }
};

class Counter2D : public Component, public ITriggerHandler2D {
 public:
  int stays = 0;
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

std::uint64_t AllocationsDuring(const std::function<void()>& fn) {
  const std::uint64_t before = bench::AllocationCount();
  fn();
  return bench::AllocationCount() - before;
}

class ContactAllocations : public PhysicsScene {
 protected:
  void SetUp() override {
    world.SetSleepThreshold(0.0f);  // every pair stays awake and reports each step
    world.SetSimulationMode(SimulationMode::Script);
  }
  void Simulate(int steps) {
    for (int i = 0; i < steps; ++i) world.Simulate(0.02f);
  }
};

TEST_F(ContactAllocations, StepsWithCollisionAndTriggerHandlersAllocateNothing) {
  Object& ground = Ground();
  auto& groundCounter = ground.AddComponent<Counter>();
  std::vector<Counter*> boxes;
  for (int i = 0; i < 8; ++i) {
    Object& box = Box(Vector3(static_cast<float>(i) * 1.5f - 6.0f, 0.5f, 0), Vector3(1, 1, 1), 1.0f);
    boxes.push_back(&box.AddComponent<Counter>());
  }
  // A body whose collider sits on a child: notices reach both objects.
  Object& carrier = Object::Create("Carrier");
  carrier.Transform().SetPosition(Vector3(0, 0.5f, 4));
  carrier.AddComponent<RigidBody>();
  auto& carrierCounter = carrier.AddComponent<Counter>();
  Object& part = Object::Create("Part", carrier.Transform());
  part.AddComponent<BoxCollider>();
  auto& partCounter = part.AddComponent<Counter>();
  // A trigger zone the first box stands in.
  Object& zone = Object::Create("Zone");
  zone.Transform().SetPosition(Vector3(-6, 0.5f, 0));
  zone.AddComponent<BoxCollider>().SetTrigger(true);
  auto& zoneCounter = zone.AddComponent<Counter>();

  Simulate(30);  // settle: every pair and list reaches its working size
  const int before = groundCounter.stays;
  EXPECT_EQ(AllocationsDuring([&] { Simulate(50); }), 0u);
  EXPECT_EQ(groundCounter.stays - before, 50 * 9);  // eight boxes and the carrier's part, each step
  EXPECT_GE(boxes[3]->stays, 50);
  EXPECT_GE(carrierCounter.stays, 50);
  EXPECT_GE(partCounter.stays, 50);
  EXPECT_GE(zoneCounter.triggerStays, 50);
}

TEST_F(ContactAllocations, HandlerListsFollowComponentChanges) {
  Ground();
  Object& box = Box(Vector3(0, 0.5f, 0));
  auto& first = box.AddComponent<Counter>();
  Simulate(10);
  ASSERT_GT(first.stays, 0);
  // Added after the list was built: heard from the next step on.
  auto& late = box.AddComponent<Counter>();
  Simulate(3);
  EXPECT_EQ(late.stays, 3);
  // Destroyed: no longer heard; the other keeps hearing.
  Object::Destroy(first);
  const int firstSoFar = first.stays;
  Simulate(3);
  EXPECT_EQ(first.stays, firstSoFar);
  EXPECT_EQ(late.stays, 6);
  rt.Step(0.0);  // the destroy completes
  Simulate(2);
  EXPECT_EQ(late.stays, 8);
  // A handler disabled keeps its place in the list but hears nothing.
  late.SetEnabled(false);
  Simulate(2);
  EXPECT_EQ(late.stays, 8);
}

TEST(ContactAllocations2D, TriggerStaysAllocateNothing) {
  Runtime rt;
  PhysicsWorld2D& world = PhysicsWorld2D::Current();
  world.SetGravity(Vector2(0, 0));
  world.SetSimulationMode(SimulationMode::Script);
  Object& zone = Object::Create("Zone");
  zone.AddComponent<BoxCollider2D>().SetSize(Vector2(10, 10));
  zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto& zoneCounter = zone.AddComponent<Counter2D>();
  std::vector<Counter2D*> movers;
  for (int i = 0; i < 4; ++i) {
    Object& o = Object::Create("Mover");
    o.Transform().SetPosition(Vector3(static_cast<float>(i) - 2.0f, 0, 0));
    o.AddComponent<CircleCollider2D>();
    o.AddComponent<RigidBody2D>();
    movers.push_back(&o.AddComponent<Counter2D>());
  }
  for (int i = 0; i < 10; ++i) world.Simulate(0.02f);
  const int before = zoneCounter.stays;
  EXPECT_EQ(AllocationsDuring([&] {
              for (int i = 0; i < 50; ++i) world.Simulate(0.02f);
            }),
            0u);
  EXPECT_EQ(zoneCounter.stays - before, 50 * 4);
  EXPECT_GE(movers[0]->stays, 50);
}

}  // namespace
}  // namespace physics_test
