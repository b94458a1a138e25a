// The 2D world: triggers, bodies, forces, resting contacts and queries, in meter-scale and
// pixel-scale worlds.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/log/Log.h"

namespace physics_test {
namespace {

using namespace engine;

// Attached to an object, it writes down each 2D trigger notice that object receives, in order of
// arrival. Tests read single entries for the other object's name and tag, and Sequence for the
// order of kinds.
class TriggerLog2D : public Component, public ITriggerHandler2D {
 public:
  std::vector<std::string> entries;  // "enter Player/PlayerTag"
  void OnTriggerEnter2D(Collider2D& other) override { Add("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Add("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }
  // Folds runs of the same kind, so one enter, eleven stays and one exit give "enter stay exit"
  // whatever the number of steps inside. Only the kind is compared: two enters in a row from
  // different objects fold into one as well.
  std::string Sequence() const {
    std::string out, last;
    for (const std::string& e : entries) {
      // The kind ends at the first space, so spaces within an object's name do no harm.
      const std::string kind = e.substr(0, e.find(' '));
      if (kind == last) continue;
      out += (out.empty() ? "" : " ") + kind;
      last = kind;
    }
    return out;
  }

 private:
  void Add(const char* kind, Collider2D& other) {
    entries.push_back(std::string(kind) + " " + other.Owner().Name() + "/" + other.Owner().Tag());
  }
};

// Sizes scale with the world's units per meter: 1 for meters, 100 for pixels.
class World2DTest : public ::testing::TestWithParam<float> {
 protected:
  // Declared before world, so the runtime is constructed first and is there when Current is asked
  // for its 2D world.
  Runtime rt;
  PhysicsWorld2D& world = PhysicsWorld2D::Current();
  float u = 1.0f;

  // Scales the world and its gravity together: at 100 units per meter gravity is -981 units per
  // second squared, so a fall takes the same time in both scales. The tests then give lengths in
  // meters and multiply by u.
  void SetUp() override {
    u = GetParam();
    world.SetUnitsPerMeter(u);
    world.SetGravity(Vector2(0.0f, -9.81f * u));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(0.02);
  }
  // Center and size are in meters and are scaled here. Without a RigidBody2D the box stays where
  // it is put.
  Object& StaticBox(const char* name, const Vector2& center, const Vector2& size, bool trigger = false) {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(Vector3(center.x * u, center.y * u, 0));
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(Vector2(size.x * u, size.y * u));
    box.SetTrigger(trigger);
    return o;
  }
  // Center and radius are in meters. The body added last makes the circle fall unless a test sets
  // its gravity scale to zero.
  Object& DynamicCircle(const char* name, const Vector2& center, float radius) {
    Object& o = Object::Create(name);
    o.Transform().SetPosition(Vector3(center.x * u, center.y * u, 0));
    o.AddComponent<CircleCollider2D>().SetRadius(radius * u);
    o.AddComponent<RigidBody2D>();
    return o;
  }
};

TEST_P(World2DTest, TriggerZoneSeesABodyEnterAndExitWithItsObjectAndTag) {
  Object& zone = StaticBox("Zone", Vector2(0, 0), Vector2(2, 1), true);
  auto& zoneLog = zone.AddComponent<TriggerLog2D>();
  Object& player = DynamicCircle("Player", Vector2(0, 2), 0.25f);
  player.SetTag("PlayerTag");
  auto& playerLog = player.AddComponent<TriggerLog2D>();
  // 60 steps are 1.2 s, a fall of about 7 m from y = 2. The circle touches the zone's top after
  // about 0.5 s and clears its bottom at about 0.75 s, which leaves several steps inside for the
  // stays.
  Steps(60);
  EXPECT_LT(player.Transform().position().y, -2.0f * u);
  EXPECT_EQ(zoneLog.Sequence(), "enter stay exit");
  EXPECT_EQ(zoneLog.entries.front(), "enter Player/PlayerTag");
  EXPECT_EQ(zoneLog.entries.back(), "exit Player/PlayerTag");
  // Both sides are told, the falling body and the zone that has no body.
  EXPECT_EQ(playerLog.Sequence(), "enter stay exit");
  // The zone's tag was not set, so the default one is logged.
  EXPECT_EQ(playerLog.entries.front(), "enter Zone/Untagged");
}

TEST_P(World2DTest, DisablingABodyInsideAZoneSendsTheExit) {
  Object& zone = StaticBox("Zone", Vector2(0, 0), Vector2(2, 2), true);
  auto& zoneLog = zone.AddComponent<TriggerLog2D>();
  Object& player = DynamicCircle("Player", Vector2(0, 0), 0.25f);
  // Without gravity the circle stays at the zone's middle, so the exit can come from nothing but
  // the deactivation.
  player.GetComponent<RigidBody2D>()->SetGravityScale(0.0f);
  Steps(3);
  ASSERT_EQ(zoneLog.Sequence(), "enter stay");
  player.SetActive(false);
  // The exit is looked for after one more step, not straight after SetActive.
  Steps(1);
  EXPECT_EQ(zoneLog.Sequence(), "enter stay exit");
}

TEST_P(World2DTest, BoxRestsOnTheGroundAndItsTransformFollows) {
  StaticBox("Ground", Vector2(0, -0.5f), Vector2(20, 1));
  Object& box = Object::Create("Box");
  box.Transform().SetPosition(Vector3(1.0f * u, 2.0f * u, 5.0f));
  box.AddComponent<BoxCollider2D>().SetSize(Vector2(1.0f * u, 1.0f * u));
  auto& body = box.AddComponent<RigidBody2D>();
  // The fall of 1.5 m takes about 0.55 s of these 3 s; the rest is time to settle. The ground's
  // top is at 0, so the centre of the one-meter box ends at 0.5.
  Steps(150);
  EXPECT_NEAR(box.Transform().position().y, 0.5f * u, 0.02f * u);
  EXPECT_NEAR(box.Transform().position().x, 1.0f * u, 1e-3f * u);
  // The depth is not scaled by u and must come through exactly: the 2D simulation moves x and y
  // and leaves z to the scene.
  EXPECT_EQ(box.Transform().position().z, 5.0f);
  EXPECT_NEAR(body.Position().y, box.Transform().position().y, 1e-3f * u);
  EXPECT_NEAR(body.Velocity().magnitude(), 0.0f, 0.01f * u);
}

TEST_P(World2DTest, VelocityWritesReadBackAndMoveTheBody) {
  Object& o = DynamicCircle("Body", Vector2(0, 0), 0.5f);
  auto& body = *o.GetComponent<RigidBody2D>();
  body.SetGravityScale(0.0f);
  body.SetVelocity(Vector2(3.0f * u, -4.0f * u));
  body.SetAngularVelocity(90.0f);
  // Read back before any step, so the getters must return what was written at once.
  EXPECT_NEAR(body.Velocity().x, 3.0f * u, 1e-4f * u);
  EXPECT_NEAR(body.Velocity().y, -4.0f * u, 1e-4f * u);
  EXPECT_NEAR(body.AngularVelocity(), 90.0f, 1e-3f);
  Steps(10);
  // Ten steps are 0.2 s, so 3 and -4 meters per second give 0.6 and -0.8 meters.
  EXPECT_NEAR(o.Transform().position().x, 3.0f * u * 0.2f, 1e-3f * u);
  EXPECT_NEAR(o.Transform().position().y, -4.0f * u * 0.2f, 1e-3f * u);
  // Angles are in degrees: 90 per second for 0.2 s is 18.
  EXPECT_NEAR(body.Rotation(), 18.0f, 0.1f);
}

// Runs each World2DTest case twice, at 1 and at 100 units per meter, and names the runs after the
// scale.
INSTANTIATE_TEST_SUITE_P(Scales, World2DTest, ::testing::Values(1.0f, 100.0f),
                         [](const auto& info) { return info.param == 1.0f ? "Meters" : "Pixels"; });

// One force mode with the x velocity expected right after AddForce and again after one step. Modes
// that act over time show nothing until the step; the instant ones show their whole effect at
// once.
struct ForceCase2D {
  const char* name;
  ForceMode mode;
  float immediate;
  float afterStep;
};

class Force2DTest : public ::testing::TestWithParam<ForceCase2D> {};

// The body has mass 2 and gets 10 along x in each mode, with gravity off and a fresh runtime for
// each case.
TEST_P(Force2DTest, MassTwoBodyGetsTheExpectedVelocity) {
  const ForceCase2D& c = GetParam();
  Runtime rt;
  Object& o = Object::Create("Body");
  o.AddComponent<CircleCollider2D>();
  auto& body = o.AddComponent<RigidBody2D>();
  body.SetMass(2.0f);
  body.SetGravityScale(0.0f);
  body.AddForce(Vector2(10.0f, 0.0f), c.mode);
  EXPECT_NEAR(body.Velocity().x, c.immediate, 1e-4f);
  rt.Step(0.02);
  EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-4f);
}

// With mass 2 and a step of 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration leaves out the
// mass and gives 10 * 0.02 = 0.2, Impulse gives 10 / 2 = 5 at once, and VelocityChange gives the
// full 10.
INSTANTIATE_TEST_SUITE_P(Modes, Force2DTest,
                         ::testing::Values(ForceCase2D{"Force", ForceMode::Force, 0.0f, 0.1f},
                                           ForceCase2D{"Acceleration", ForceMode::Acceleration, 0.0f, 0.2f},
                                           ForceCase2D{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase2D{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(World2DQueries, PointRayAndOverlapQueriesHonourMasksAndTriggers) {
  Runtime rt;
  PhysicsWorld2D& world = PhysicsWorld2D::Current();
  world.SetUnitsPerMeter(100.0f);  // a UI-sized scene
  // The return type is spelled out because a lambda without it would deduce Object and return by
  // value.
  auto make = [](const char* name, const Vector3& p, int layer, bool trigger) -> Object& {
    Object& o = Object::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition(p);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(Vector2(100, 100));
    box.SetTrigger(trigger);
    return o;
  };
  // Along y = 0 the boxes cover x -50 to 50, 250 to 350 (a trigger) and 550 to 650 (on layer 6).
  // No frame is stepped before the queries, so colliders must be found as soon as they are set up.
  make("Button", Vector3(0, 0, 0), 5, false);
  make("Zone", Vector3(300, 0, 0), 5, true);
  make("Other", Vector3(600, 0, 0), 6, false);
  Object& tri = Object::Create("Triangle");
  tri.Transform().SetPosition(Vector3(0, 300, 0));
  tri.AddComponent<PolygonCollider2D>().SetPoints({Vector2(-50, 0), Vector2(50, 0), Vector2(0, 80)});
  Object& edge = Object::Create("Edge");
  edge.Transform().SetPosition(Vector3(0, -300, 0));
  edge.AddComponent<EdgeCollider2D>().SetPoints({Vector2(-100, 0), Vector2(0, 20), Vector2(100, 0)});

  ASSERT_NE(world.OverlapPoint(Vector2(10, 10)), nullptr);
  EXPECT_EQ(world.OverlapPoint(Vector2(10, 10))->Owner().Name(), "Button");
  EXPECT_EQ(world.OverlapPoint(Vector2(10, 10), Layers::Bit(6)), nullptr);
  // By default a point query does find the trigger, as the next check shows; Ignore leaves it out.
  EXPECT_EQ(world.OverlapPoint(Vector2(300, 0), Layers::Everything, QueryTriggers::Ignore), nullptr);
  ASSERT_NE(world.OverlapPoint(Vector2(300, 0)), nullptr);
  EXPECT_NE(world.OverlapPoint(Vector2(0, 330)), nullptr);
  // At 70 of its 80 units of height the triangle is 6.25 wide to either side, so x = 40 is outside
  // it though within its bounding box.
  EXPECT_EQ(world.OverlapPoint(Vector2(40, 370)), nullptr);  // outside the triangle's slope

  RaycastHit2D hit;
  ASSERT_TRUE(world.Raycast(Vector2(-500, 0), Vector2(1, 0), hit));
  EXPECT_EQ(hit.object->Name(), "Button");
  // The ray meets the box's left face at x = -50, 450 from its start.
  EXPECT_NEAR(hit.point.x, -50.0f, 0.01f);
  EXPECT_NEAR(hit.distance, 450.0f, 0.01f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  ASSERT_TRUE(world.Raycast(Vector2(0, -200), Vector2(0, -1), hit));
  EXPECT_EQ(hit.object->Name(), "Edge");
  // The line's middle point is 20 above its object: -300 + 20 = -280.
  EXPECT_NEAR(hit.point.y, -280.0f, 0.01f);
  std::array<RaycastHit2D, 2> hits;
  // Three colliders lie on the ray and the buffer has two places; the two nearest are kept, in
  // order of distance.
  ASSERT_EQ(world.RaycastAll(Vector2(-500, 0), Vector2(1, 0), hits), 2);
  EXPECT_EQ(hits[0].object->Name(), "Button");
  EXPECT_EQ(hits[1].object->Name(), "Zone");
  // With triggers ignored the zone drops out and the farther box moves up into the second place.
  EXPECT_EQ(world.RaycastAll(Vector2(-500, 0), Vector2(1, 0), hits, 2000.0f, Layers::Everything,
                             QueryTriggers::Ignore),
            2);
  EXPECT_EQ(hits[1].object->Name(), "Other");

  std::array<Collider2D*, 8> found{};
  // The circle's centre is 100 away from the near faces of both Button and Zone, so a radius of
  // 120 reaches both and 90 reaches neither.
  EXPECT_EQ(world.OverlapCircle(Vector2(150, 0), 120.0f, found), 2);
  EXPECT_EQ(world.OverlapCircle(Vector2(150, 0), 90.0f, found), 0);
  EXPECT_EQ(world.OverlapBox(Vector2(300, 0), Vector2(700, 10), 0.0f, found), 3);
  // The count returned is what was written, so a span of one place yields 1 although three
  // colliders match.
  EXPECT_EQ(world.OverlapBox(Vector2(300, 0), Vector2(700, 10), 0.0f, std::span<Collider2D*>(found.data(), 1)), 1);
  // The edge has no inside; the box counts because the sloping line, between y = -300 and -280,
  // passes through it.
  EXPECT_EQ(world.OverlapBox(Vector2(0, -290), Vector2(300, 10), 0.0f, found), 1);
}

TEST(World2DQueries, UnmaskedRaysSkipTheIgnoreRaycastLayer) {
  Runtime rt;
  PhysicsWorld2D& world = PhysicsWorld2D::Current();
  auto make = [](const char* name, float x, int layer) {
    Object& o = Object::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition(Vector3(x, 0, 0));
    o.AddComponent<BoxCollider2D>().SetSize(Vector2(1, 1));
  };
  make("Hidden", 3.0f, Layers::IgnoreRaycastLayer);
  make("Seen", 6.0f, 0);
  RaycastHit2D hit;
  // Without a mask the ray passes through the nearer box on the ignored layer; naming every layer,
  // as below, finds it first.
  ASSERT_TRUE(world.Raycast(Vector2(0, 0), Vector2(1, 0), hit));
  EXPECT_EQ(hit.object->Name(), "Seen");
  // The mask comes after the distance, so a distance has to be given as well; 20 reaches beyond
  // both boxes.
  ASSERT_TRUE(world.Raycast(Vector2(0, 0), Vector2(1, 0), hit, 20.0f, Layers::Everything));
  EXPECT_EQ(hit.object->Name(), "Hidden");
  std::array<RaycastHit2D, 4> hits;
  ASSERT_EQ(world.RaycastAll(Vector2(0, 0), Vector2(1, 0), hits), 1);
  EXPECT_EQ(hits[0].object->Name(), "Seen");
  EXPECT_EQ(world.RaycastAll(Vector2(0, 0), Vector2(1, 0), hits, 20.0f, Layers::Everything), 2);
  // A point test is not a cast.
  EXPECT_NE(world.OverlapPoint(Vector2(3, 0)), nullptr);
}

TEST(World2DShapes, BadPointListsLeaveTheColliderWithoutAShape) {
  Runtime rt;
  // Made before the point lists are set, so that it catches the warnings they cause.
  LogCapture capture;
  Object& o = Object::Create("Bad");
  auto& poly = o.AddComponent<PolygonCollider2D>();
  poly.SetPoints({Vector2(0, 0), Vector2(1, 1)});
  EXPECT_FALSE(poly.InWorld());
  // Three points on one line enclose no area, so they are refused just as two points are.
  poly.SetPoints({Vector2(0, 0), Vector2(1, 1), Vector2(2, 2)});
  EXPECT_FALSE(poly.InWorld());
  // One warning for each refused list, and none for the collider that was added without points.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  poly.SetPoints({Vector2(0, 0), Vector2(1, 0), Vector2(0, 1)});
  // A refused list does not spoil the collider: a proper one set later gives it a shape in the
  // world.
  EXPECT_TRUE(poly.InWorld());
  rt.Step(0.02);
}

}  // namespace
}  // namespace physics_test
