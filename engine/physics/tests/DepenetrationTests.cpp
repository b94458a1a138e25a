// The depenetration limit: a body sunk into the ground is pushed out no faster than the smaller
// limit of the pair, its own or the world's default, whatever limits other bodies carry.

#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/tests/PhysicsScene.h"

namespace physics_test {
namespace {

class Depenetration : public PhysicsScene {};

TEST_F(Depenetration, PushOutIsHeldToTheBodysLimit) {
  struct Case {
    const char* name;
    float worldDefault;
    std::optional<float> own;
    std::optional<float> other;  // a second sunk body's own limit, beside the first
    float expected;              // how far the first body rises in one step
  };
  // Sunk by 0.3, the solver alone lifts a body by 0.06 in its first step (its deep-contact
  // correction); a limit holds it to limit × 0.02.
  const Case cases[] = {
      {"the world's default holds it", 1.0f, std::nullopt, std::nullopt, 0.02f},
      {"its own limit holds it", 10.0f, 0.5f, std::nullopt, 0.01f},
      {"a high limit leaves the solver's lift", 10.0f, 100.0f, std::nullopt, 0.06f},
      {"another body's low limit leaves its own", 10.0f, 100.0f, 0.5f, 0.06f},
      {"another body's high limit leaves the default", 1.0f, std::nullopt, 100.0f, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    PhysicsWorld& w = PhysicsWorld::Current();
    w.SetGravity(Vector3(0, 0, 0));
    w.SetDefaultMaxDepenetrationSpeed(c.worldDefault);
    Object& ground = Object::Create("Ground");
    ground.Transform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vector3(40, 1, 40));
    const auto sunk = [](float x, std::optional<float> limit) -> Object& {
      Object& o = Object::Create("Box");
      o.Transform().SetPosition(Vector3(x, 0.2f, 0));
      o.AddComponent<BoxCollider>();
      RigidBody& b = o.AddComponent<RigidBody>();
      if (limit) b.SetMaxDepenetrationSpeed(*limit);
      return o;
    };
    Object& box = sunk(0, c.own);
    if (c.other) sunk(5, c.other);
    runtime.Step(0.02);
    const float rise = box.Transform().position().y - 0.2f;
    EXPECT_NEAR(rise, c.expected, 0.2f * c.expected);
  }
}

}  // namespace
}  // namespace physics_test
