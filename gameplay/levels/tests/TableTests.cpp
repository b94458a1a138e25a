/*
 * Exercises moving tables together with what rides, touches and supports them: travel, carried
 * riders, release, settling back, the contact graph, feet and columns. Most scenes load a level
 * row into a table, place objects on it, sync transforms, attach riders and only then start the
 * simulation, because attaching looks at what lies under a rider at that moment. Releases are read
 * from a list kept by a recording object, so both their number and their cause can be checked. The
 * contact tests often send collision notices by hand to control exactly which nodes are linked.
 * The node registry and the watcher slots are shared by all nodes, so tests that take slots give
 * them back and tests that count entries reset the registry first.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/levels/ContactNode.h"
#include "gameplay/levels/NineSliceLayout.h"
#include "gameplay/levels/PlatformRiderSet.h"
#include "gameplay/levels/TableColumnStack.h"
#include "gameplay/levels/TableFoot.h"
#include "gameplay/levels/TableFootMath.h"
#include "gameplay/levels/tests/LevelsTestScene.h"

namespace {

using namespace levels_test;
using Quorvel::Contacts::ContactNode;
using Quorvel::Contacts::ContactNodeType;
using Quorvel::Contacts::PlatformReleaseCause;
using Quorvel::Gameplay::HorizontalDirection;
using Quorvel::Gameplay::Table;
using Quorvel::Gameplay::VerticalDirection;
using Quorvel::Level::LevelTableData;

// A breakable object that remembers how it was released.
class RecordingObject : public BaseObject {
 public:
  struct Release {
    PlatformReleaseCause cause;
    Vector3 velocity;
  };
  std::vector<Release> releases;
  // Records first, then hands on to the base class, which does the real release; without that call
  // the body would not be let go as it is in play.
  void OnReleasedFromPlatform(const Vector3& velocity, const Vector3& angular, PlatformReleaseCause cause) override {
    releases.push_back({cause, velocity});
    BaseObject::OnReleasedFromPlatform(velocity, angular, cause);
  }
};

class TableTest : public LevelsScene {
 protected:
  // A stage root away from the origin, turned, so that table space is not world space.
  TableTest() {
    stage = &Object::Create("Stage");
    stage->Transform().SetPosition(Vector3(1.0f, 0.5f, -2.0f));
    stage->Transform().SetRotation(Quaternion::AngleAxis(20.0f, Vector3::up()));
  }

  // Instantiates under the stage before loading the row, so the row's position and rotation are
  // taken in stage space. A row at height 2 ends up at world height 2.5, because the stage itself
  // stands at 0.5.
  Table& StageTable(const LevelTableData& row) {
    Object& t = TableTemplate();
    Object& instance = Object::Instantiate(t, &stage->Transform());
    auto* table = instance.GetComponent<Table>();
    table->LoadDataFromLevel(&row);
    return *table;
  }

  // A 4 x 3 table at height 2 turning on the spot.
  Table& TurningTable(float degreesPerSecond) {
    LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f), 4.0f, 3.0f);
    row.doRot = true;
    row.rotSpd = degreesPerSecond;
    return StageTable(row);
  }

  // Objects made through the factory standing on a table at table-local positions.
  RecordingObject* OnTable(Table& table, const Vector3& local) {
    return Spawn<RecordingObject>(ObjectType::BoxSquare, table.Transform().TransformPoint(local));
  }

  // A 4 x 3 table at height 2 travelling to and fro, slowly unless told.
  Table& TravellingTable(float z = 0.0f, float speed = 0.3f) {
    LevelTableData row = Row(1, Vector3(0.0f, 2.0f, z), 4.0f, 3.0f);
    row.movH = true;
    row.movHMin = -3.0f;
    row.movHMax = 3.0f;
    row.movSpdH = speed;
    return StageTable(row);
  }

  // The table's own contact node, registered and handed to it.
  ContactNode& GiveTableNode(Table& table) {
    ContactNode& node = table.Owner().AddComponent<ContactNode>();
    node.rb = table.rb;
    node.SetType(ContactNodeType::Table);
    node.Reregister();
    table.SetContactNode(&node);
    return node;
  }

  // Created by the constructor and used by StageTable as the parent, so derived fixtures may build
  // tables in their own initialisers.
  Object* stage = nullptr;
};

TEST_F(TableTest, RowsSetTravelLimitsAndFirstDirections) {
  struct Case {
    const char* name;
    float hMin, hMax, vMin, vMax;
    int dirH, dirV;
    float speed;
    float minX, maxX, minY, maxY;
    float vx, vy;
  } cases[] = {
      {"limits either order contain the anchor x", 5, 2, 0, 0, 1, 0, 1.0f, 0, 5, 1, 1, 1.0f, 1.0f},
      {"vertical limits are offsets", 0, 0, 5, 2, 0, 0, 1.0f, 0, 0, 3, 6, -1.0f, 1.0f},
      {"any other direction starts left / down", 0, 3, -1, 1, 7, 3, 2.0f, 0, 3, 0, 2, -2.0f, -2.0f},
      {"negative speed", -2, 2, -1, 1, 1, 0, -0.5f, -2, 2, 0, 2, -0.5f, -0.5f},
  };
  // Horizontal limits are positions and vertical ones are offsets from the row's height. In the
  // second case 5 and 2 are sorted and added to y 1, giving 3 to 6. A direction of 1 starts right
  // and 0 starts up, other values start the opposite way, and a negative speed reverses the
  // result.
  for (const Case& c : cases) {
    LevelTableData row = Row(1, Vector3(0.0f, 1.0f, 0.0f));
    row.movH = true;
    row.movHMin = c.hMin;
    row.movHMax = c.hMax;
    row.movV = true;
    row.movVMin = c.vMin;
    row.movVMax = c.vMax;
    row.dirH = static_cast<HorizontalDirection>(c.dirH);
    row.dirV = static_cast<VerticalDirection>(c.dirV);
    row.movSpdH = row.movSpdV = c.speed;
    Table& table = MakeTable(row);
    EXPECT_FLOAT_EQ(table.CurrentHorizontalVelocity(), c.vx) << c.name;
    EXPECT_FLOAT_EQ(table.CurrentVerticalVelocity(), c.vy) << c.name;
    Vector3 minD;
    Vector3 maxD;
    table.GetTravelRange(minD, maxD);
    EXPECT_FLOAT_EQ(minD.x, c.minX) << c.name;
    EXPECT_FLOAT_EQ(maxD.x, c.maxX) << c.name;
    // The range is given as displacement from the anchor and always includes the anchor itself.
    // With vertical limits 3 to 6 and an anchor at 1, the lowest displacement is 0 rather than 2,
    // since the table does stand at 1 before its first step.
    EXPECT_FLOAT_EQ(1.0f + minD.y, std::min(c.minY, 1.0f)) << c.name;
    EXPECT_FLOAT_EQ(1.0f + maxD.y, std::max(c.maxY, 1.0f)) << c.name;
  }
}

TEST_F(TableTest, TravelBouncesAtItsLimits) {
  LevelTableData row = Row(1, Vector3(0.0f, 1.0f, 0.0f));
  row.movV = true;
  row.movVMin = 2.0f;
  row.movVMax = 5.0f;
  row.movSpdV = 1.0f;
  // The anchor at y 1 lies outside its own limits, 3 to 6. The first step puts the table on the
  // nearer limit at once instead of travelling there at its speed.
  Table& jumping = MakeTable(row);
  jumping.SetSimulating(true);
  Steps(1);
  EXPECT_NEAR(jumping.Transform().localPosition().y, 3.0f, 1e-5f) << "jumps to the anchor + 2 on its first step";

  LevelTableData still = Row(2, Vector3(1.0f, 1.0f, 0.0f));
  still.movH = true;
  // The anchor is at x 1 and so are both limits. Read as offsets they would send the table to x 2,
  // so this also pins down that horizontal limits are positions. With no room to travel, each step
  // reaches a limit and turns the velocity round.
  still.movHMin = still.movHMax = 1.0f;
  still.movSpdH = 0.5f;
  Table& flipping = MakeTable(still);
  flipping.SetSimulating(true);
  for (int i = 0; i < 4; ++i) {
    const float before = flipping.CurrentHorizontalVelocity();
    Steps(1);
    EXPECT_NEAR(flipping.Transform().localPosition().x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(flipping.CurrentHorizontalVelocity(), -before) << "flips every step at equal limits";
  }
}

TEST_F(TableTest, DegenerateScalesAndSmallTopsAreMended) {
  struct Case {
    Vector3 scale;
    int warnings;
  } cases[] = {{Vector3(0, 1, 1), 1}, {Vector3(1, std::nanf(""), 1), 1}, {Vector3(1, 0.00005f, 1), 1}, {Vector3(2, 1, 1), 0}};
  // A scale with a zero, a NaN or a nearly zero part is replaced whole by one, with a single
  // warning, while (2, 1, 1) passes. A bad scale would otherwise reach the collider and every
  // point converted to table space.
  for (const Case& c : cases) {
    LevelTableData row = Row(1, Vector3(), 0.2f, 0.1f, 0.3f);
    row.scl = FloatTriplet(c.scale);
    engine::LogCapture capture;
    Table& table = MakeTable(row);
    EXPECT_EQ(static_cast<int>(capture.Count(engine::LogLevel::Warning)), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(table.Transform().localScale(), Vector3::one());
      EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "[Quorvel] Table scale"));
    }
    // The row asks for 0.2 by 0.1 and both are raised to 0.5. The collider is 0.26 wider than the
    // top, hence 0.76, and its centre at half the height of 0.64 below zero puts its upper face at
    // local y 0, where riders stand.
    EXPECT_FLOAT_EQ(table.Width(), 0.5f);
    EXPECT_FLOAT_EQ(table.Depth(), 0.5f);
    const auto* collider = table.boxCollider.Get();
    EXPECT_NEAR(collider->Size().x, 0.76f, 1e-6f);
    EXPECT_NEAR(collider->Size().y, 0.64f, 1e-6f);
    EXPECT_NEAR(collider->Size().z, 0.76f, 1e-6f);
    EXPECT_NEAR(collider->Center().y, -0.32f, 1e-6f);
    EXPECT_NEAR(collider->Center().z, 0.3f, 1e-6f);
  }
}

TEST_F(TableTest, RowRotationsAreNormalisedWhereTheyAreApplied) {
  LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f));
  // The length is sqrt(9 + 9), about 4.24, so y and w each become 0.707, a quarter turn about the
  // up axis. Left at this length the quaternion would distort whatever it rotates.
  row.rot = Quorvel::Util::FloatQuartet(0.0f, 3.0f, 0.0f, 3.0f);  // a hand-edited row
  Table& table = MakeTable(row);
  const Quaternion q = table.Transform().localRotation();
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
  EXPECT_NEAR(engine::Angle(q, Quaternion::AngleAxis(90.0f, Vector3::up())), 0.0f, 0.01f);
  EXPECT_EQ(table.GetDataForLevel().id, 1);
  EXPECT_EQ(table.GetDataForLevel().dim, FloatTriplet(4, 2, 0));
}

// A table with neither travel nor turning refuses riders outright, so the box stays with the
// physics and can fall by itself. Its velocity is zero at any point asked for, even away from the
// table.
TEST_F(TableTest, AStillTableNeverMovesAcceptsNoRiderAndDrivesNothing) {
  Table& table = StageTable(Row(1, Vector3(0.0f, 2.0f, 0.0f)));
  table.SetSimulating(true);
  RecordingObject* box = OnTable(table, Vector3(0, 0.5f, 0));
  table.Attach(box);
  EXPECT_EQ(table.RiderCount(), 0);
  EXPECT_FALSE(box->IsRidingPlatform());
  const Vector3 before = table.Transform().position();
  Steps(5);
  EXPECT_LT(Vector3(table.Transform().position() - before).magnitude(), 1e-5f);
  EXPECT_EQ(table.GetVelocityAt(Vector3(3, 3, 3)), Vector3::zero());
}

TEST_F(TableTest, RidersKeepTheirTablePoseWhileItTravelsAndTurns) {
  LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f), 4.0f, 3.0f);
  row.movH = true;
  row.movHMin = -2.0f;
  row.movHMax = 2.5f;
  row.movSpdH = 1.5f;
  row.dirH = HorizontalDirection::Right;
  row.movV = true;
  row.movVMin = -0.5f;
  row.movVMax = 0.75f;
  row.movSpdV = 0.8f;
  row.doRot = true;
  row.rotSpd = 40.0f;
  Table& table = StageTable(row);
  std::vector<RecordingObject*> riders;
  // The third rider stands on the second, so the test also covers a rider that is not in contact
  // with the tabletop.
  for (const Vector3& local : {Vector3(-1, 0.5f, 0), Vector3(1.2f, 0.5f, -0.6f), Vector3(1.2f, 1.5f, -0.6f)}) {
    riders.push_back(OnTable(table, local));
  }
  // The objects were only just placed. Syncing brings their poses into the physics world before
  // Attach looks for contacts and supports there.
  world.SyncTransforms();
  for (RecordingObject* r : riders) table.Attach(r);
  ASSERT_EQ(table.RiderCount(), 3);
  std::vector<Vector3> localPositions;
  std::vector<Quaternion> localRotations;
  for (RecordingObject* r : riders) {
    EXPECT_TRUE(r->IsRidingPlatform());
    EXPECT_TRUE(r->Body()->IsKinematic());
    // The pose is measured once attached instead of assumed from the spawn point, because the
    // boxes are spawned without regard to the turn of the stage.
    localPositions.push_back(table.Transform().InverseTransformPoint(r->Position()));
    localRotations.push_back(table.Transform().rotation().inverse() * r->Rotation());
  }
  table.SetSimulating(true);
  float worst = 0.0f;
  float worstAngle = 0.0f;
  // 500 steps of 0.02 s are 10 s, in which the table turns 400 degrees, more than a full circle,
  // and reverses its travel several times. Taking the worst step rather than the last one also
  // catches a slip that would later cancel out.
  for (int step = 0; step < 500; ++step) {
    Steps(1);
    for (std::size_t i = 0; i < riders.size(); ++i) {
      const Vector3 local = table.Transform().InverseTransformPoint(riders[i]->Position());
      worst = std::max(worst, Vector3(local - localPositions[i]).magnitude());
      worstAngle = std::max(worstAngle, engine::Angle(table.Transform().rotation().inverse() * riders[i]->Rotation(),
                                                      localRotations[i]));
    }
  }
  EXPECT_LT(worst, 1e-4f);
  EXPECT_LT(worstAngle, 0.02f);
  EXPECT_GT(Vector3(table.Transform().localPosition() - Vector3(0, 2, 0)).magnitude(), 0.1f) << "the table did travel";
  for (RecordingObject* r : riders) EXPECT_TRUE(r->releases.empty());
}

// A moving table's transform holds what its motion gives: a part it does not move keeps the
// bits its row gave, however long it travels or turns, with riders on it.
TEST_F(TableTest, ATableKeepsTheBitsOfWhatItDoesNotMove) {
  struct Case {
    const char* name;
    bool horizontal, vertical, turning;
  };
  const Case cases[] = {
      {"travelling along x", true, false, false},
      {"rising and falling", false, true, false},
      {"turning", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelTableData row = Row(1, Vector3(0.3f, 2.1f, -0.7f), 4.0f, 3.0f);
    // A turn of its own on top of the stage's makes a detour through world space round the
    // numbers. The bits can only hold if the untouched parts are never recomputed.
    row.rot = Quorvel::Util::FloatQuartet(Quaternion::AngleAxis(10.0f, Vector3::up()));
    row.movH = c.horizontal;
    row.movHMin = -2.0f;
    row.movHMax = 2.5f;
    row.movSpdH = 1.3f;
    row.movV = c.vertical;
    row.movVMin = -0.5f;
    row.movVMax = 0.75f;
    row.movSpdV = 0.7f;
    row.doRot = c.turning;
    row.rotSpd = 35.0f;
    Table& table = StageTable(row);
    RecordingObject* rider = OnTable(table, Vector3(0.5f, 0.5f, 0.2f));
    world.SyncTransforms();
    table.Attach(rider);
    table.SetSimulating(true);
    Steps(2);  // the first step leaves the pose the physics wrote while still
    const Vector3 p = table.Transform().localPosition();
    const Quaternion q = table.Transform().localRotation();
    for (int step = 0; step < 300; ++step) {
      Steps(1);
      const Vector3 now = table.Transform().localPosition();
      const Quaternion turn = table.Transform().localRotation();
      // The z position has no such condition: none of the three cases moves it, so it must hold
      // its bits in each of them.
      if (!c.horizontal) {
        ASSERT_TRUE(engine::SameBits(now.x, p.x)) << "step " << step;
      }
      if (!c.vertical) {
        ASSERT_TRUE(engine::SameBits(now.y, p.y)) << "step " << step;
      }
      ASSERT_TRUE(engine::SameBits(now.z, p.z)) << "step " << step;
      if (!c.turning) {
        ASSERT_TRUE(engine::SameBits(turn.x, q.x) && engine::SameBits(turn.y, q.y) && engine::SameBits(turn.z, q.z) &&
                    engine::SameBits(turn.w, q.w))
            << "step " << step;
      }
    }
    EXPECT_TRUE(rider->IsRidingPlatform());
    // Riders are let go before the table is destroyed, and a step runs afterwards, so the next
    // case starts without this table and its rider in the scene.
    table.ClearRiders();
    Object::Destroy(table.Owner());
    Object::Destroy(rider->Owner());
    Steps(1);
  }
}

// Each step turns the table by its speed times the step about its up axis, from the pose it
// has: also once its speed changes in play or a new row reconfigures it.
TEST_F(TableTest, ATurningTableFollowsItsCurrentSpeedStepByStep) {
  Table& table = TurningTable(35.0f);
  table.SetSimulating(true);
  Steps(2);
  struct Phase {
    const char* name;
    float speed;
    bool reload;  // through a level row rather than the field
  };
  const Phase phases[] = {
      {"as loaded", 35.0f, false},
      {"sped up in play", -60.0f, false},
      {"back to the first speed", 35.0f, false},
      {"a new row", 12.5f, true},
  };
  // All phases run on the same table without resetting its pose. At 35 degrees a second a step
  // turns 0.7 degrees, at -60 it turns -1.2 and at 12.5 it turns 0.25.
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    if (phase.reload) {
      LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f), 4.0f, 3.0f);
      row.doRot = true;
      row.rotSpd = phase.speed;
      table.LoadDataFromLevel(&row);
      // Loading a row sets the table up afresh, so the test starts its simulation again before it
      // steps.
      table.SetSimulating(true);
    } else {
      table.rotationSpeed = phase.speed;
    }
    for (int step = 0; step < 20; ++step) {
      // The expected pose starts from the one just read, not from a running total, so the bits can
      // be compared exactly: the same product and the same normalising must come out of the step.
      const Quaternion before = table.Transform().localRotation();
      const Quaternion expected = Quaternion(before * Quaternion::AngleAxis(phase.speed * 0.02f, Vector3::up())).normalized();
      Steps(1);
      ASSERT_TRUE(engine::SameBits(table.Transform().localRotation(), expected)) << "step " << step;
    }
  }
}

// Three boxes stand on one another and a fourth stands apart. Breaking the lowest must set free
// the whole pile above it but not its neighbour on the table, which leaves a rider count of 1.
TEST_F(TableTest, ReleasingTheBottomOfAStackReleasesItFromTheBottomUp) {
  LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f), 4.0f, 3.0f);
  row.movH = true;
  row.movHMin = -3.0f;
  row.movHMax = 3.0f;
  row.movSpdH = 1.0f;
  row.dirH = HorizontalDirection::Right;
  Table& table = StageTable(row);
  RecordingObject* bottom = OnTable(table, Vector3(0, 0.5f, 0));
  RecordingObject* middle = OnTable(table, Vector3(0, 1.5f, 0));
  RecordingObject* top = OnTable(table, Vector3(0, 2.5f, 0));
  RecordingObject* aside = OnTable(table, Vector3(-1.5f, 0.5f, 0.5f));
  world.SyncTransforms();
  for (RecordingObject* r : {bottom, middle, top, aside}) table.Attach(r);
  EXPECT_TRUE(table.Riders()->RequiresSupport(top->Body())) << "it rests on the middle box";
  table.SetSimulating(true);
  Steps(5);

  // No step runs between the break and the checks: the release spreads up the pile within this one
  // call.
  bottom->Break(BreakCause::Ball);
  ASSERT_EQ(bottom->releases.size(), 1u);
  EXPECT_EQ(bottom->releases[0].cause, PlatformReleaseCause::Collapse);
  ASSERT_EQ(middle->releases.size(), 1u);
  ASSERT_EQ(top->releases.size(), 1u);
  EXPECT_EQ(middle->releases[0].cause, PlatformReleaseCause::Collapse);
  EXPECT_EQ(top->releases[0].cause, PlatformReleaseCause::Collapse);
  for (RecordingObject* r : {middle, top}) {
    // A released rider takes the velocity of the table at its own position, so it leaves the ride
    // without a jerk. The second check makes sure that the match is not between two zeros.
    EXPECT_LT(Vector3(r->releases[0].velocity - table.GetVelocityAt(r->Position())).magnitude(), 1e-4f);
    EXPECT_GT(r->releases[0].velocity.magnitude(), 0.5f);
    EXPECT_FALSE(r->Body()->IsKinematic());
  }
  EXPECT_TRUE(aside->releases.empty());
  EXPECT_EQ(table.RiderCount(), 1);

  // A hit shakes loose the riders near it; a radius of 0 releases nothing.
  table.ReleaseNear(aside->Position(), 0.0f, PlatformReleaseCause::Impact);
  EXPECT_TRUE(aside->releases.empty());
  aside->ApplyImpact(aside->Position(), Vector3(1.0f, 0, 0), BreakCause::Ball);
  ASSERT_EQ(aside->releases.size(), 1u);
  EXPECT_EQ(aside->releases[0].cause, PlatformReleaseCause::Impact);
  EXPECT_EQ(table.RiderCount(), 0);
  table.ClearRiders();
}

TEST_F(TableTest, ABreakReleasesARiderMovedOntoItSinceTheLastStep) {
  // The rider's broadphase bounds still sit where it was: the break's probe must see it where
  // it is now, in whatever state the move left it.
  struct Case {
    const char* name;
    void (*move)(RecordingObject& rider, const Vector3& to, engine::PhysicsWorld& world);
  } cases[] = {
      {"teleported", [](RecordingObject& r, const Vector3& to, engine::PhysicsWorld&) { r.Body()->SetPosition(to); }},
      {"teleported and asleep",
       [](RecordingObject& r, const Vector3& to, engine::PhysicsWorld&) {
         r.Body()->SetPosition(to);
         r.Body()->Sleep();
       }},
      {"its collider shifted onto it, the body left aside",
       [](RecordingObject& r, const Vector3& to, engine::PhysicsWorld&) {
         auto* box = dynamic_cast<engine::BoxCollider*>(r.RiderCollider());
         // ASSERT in a lambda returns from the lambda only; a failure here marks the test failed,
         // but the loop carries on.
         ASSERT_NE(box, nullptr);
         // The target is turned into the rider's own space and added to the centre, so the box
         // moves over the broken one while the body stays where it was. A probe that trusts the
         // body's position would miss it.
         box->SetCenter(box->Center() + r.Owner().Transform().InverseTransformPoint(to));
       }},
      {"its transform set and synced",
       [](RecordingObject& r, const Vector3& to, engine::PhysicsWorld& w) {
         r.Owner().Transform().SetPosition(to);
         w.SyncTransforms();
       }},
  };
  for (const Case& c : cases) {
    Table& table = TurningTable(30.0f);
    RecordingObject* bottom = OnTable(table, Vector3(0, 0.5f, 0));
    RecordingObject* mover = OnTable(table, Vector3(1.5f, 0.5f, 0.8f));
    RecordingObject* aside = OnTable(table, Vector3(-1.5f, 0.5f, -0.8f));
    world.SyncTransforms();
    for (RecordingObject* r : {bottom, mover, aside}) table.Attach(r);
    table.SetSimulating(true);
    Steps(3);
    // The target is worked out after the steps, from the table's present pose, and lies one box
    // height above the lower rider. No step follows before the break, so nothing else can bring
    // the rider's bounds up to date.
    c.move(*mover, table.Transform().TransformPoint(Vector3(0, 1.5f, 0)), world);
    bottom->Break(BreakCause::Ball);
    ASSERT_EQ(mover->releases.size(), 1u) << c.name << ": it rests on the broken one now";
    EXPECT_EQ(mover->releases[0].cause, PlatformReleaseCause::Collapse) << c.name;
    EXPECT_TRUE(aside->releases.empty()) << c.name;
    table.ClearRiders();
    Object::Destroy(table.Owner());
    // The lower box is left out because it was broken above; only the two that still stand need
    // clearing away.
    for (RecordingObject* r : {mover, aside}) Object::Destroy(r->Owner());
    Steps(1);
  }
}

TEST_F(TableTest, ABreakReleasesTheRidersAboveThatRestOnItByAnyOfTheirColliders) {
  // Riders whose bounds reach into the slab above the broken one, standing in table space.
  struct Case {
    const char* name;
    Vector3 at;
    bool childOnTop;  // a second collider, on a child, over the broken one
    bool released;
  } cases[] = {
      {"its only collider rests on the edge", Vector3(0.9f, 1.5f, 0.0f), false, true},
      {"its only collider hovers clear of the gap", Vector3(0.9f, 1.7f, 0.0f), false, false},
      {"a child's collider rests on it, the first stands beside", Vector3(1.6f, 0.5f, 0.0f), true, true},
  };
  // The lower box ends at y 1.0. A rider at 1.5 has its underside there and is released, one at
  // 1.7 leaves a gap of 0.2 and rides on. In the third case the child sits 1.0 above a rider at
  // 0.5, so only the child touches the broken box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table& table = TurningTable(30.0f);
    RecordingObject* bottom = OnTable(table, Vector3(0, 0.5f, 0));
    RecordingObject* other = OnTable(table, c.at);
    if (c.childOnTop) {
      Object& part = Object::Create("Part", other->Owner().Transform());
      // The child takes its rider's layer, so a search that goes by layer treats both colliders
      // alike.
      part.SetLayer(other->Owner().Layer());
      part.Transform().SetLocalPosition(Vector3(-c.at.x, 1.0f, 0.0f));
      part.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.8f, 1.0f, 0.8f));
    }
    world.SyncTransforms();
    for (RecordingObject* r : {bottom, other}) table.Attach(r);
    table.SetSimulating(true);
    Steps(3);
    bottom->Break(BreakCause::Ball);
    if (c.released) {
      ASSERT_EQ(other->releases.size(), 1u);
      EXPECT_EQ(other->releases[0].cause, PlatformReleaseCause::Collapse);
    } else {
      EXPECT_TRUE(other->releases.empty());
      EXPECT_TRUE(other->IsRidingPlatform());
    }
    table.ClearRiders();
    Object::Destroy(table.Owner());
    Object::Destroy(other->Owner());
    Steps(1);
  }
}

TEST_F(TableTest, TheSupportAuditReleasesARiderWhoseSupportIsGone) {
  Table& table = TurningTable(5.0f);
  RecordingObject* bottom = OnTable(table, Vector3(0, 0.5f, 0));
  RecordingObject* top = OnTable(table, Vector3(0, 1.5f, 0));
  RecordingObject* floating = OnTable(table, Vector3(1.5f, 1.5f, 0));
  world.SyncTransforms();
  table.Attach(top);  // only the top rides: its support is a loose object
  table.Attach(floating);
  // Whether a rider needs support is decided when it is attached, from what lies below it then.
  // That is why the lower box has to exist and be synced before Attach, even though it never
  // rides.
  EXPECT_TRUE(table.Riders()->RequiresSupport(top->Body()));
  EXPECT_FALSE(table.Riders()->RequiresSupport(floating->Body())) << "nothing under it when attached";
  table.SetSimulating(true);
  Steps(2);
  // The support leaves quietly (its pool takes it back); the stage change starts an audit.
  bottom->Owner().SetActive(false);
  // Nothing reports that the support has gone, so without this notice no audit would be due. A few
  // steps are given for the audit to run.
  table.NotifyStageChanged();
  Steps(3);
  ASSERT_EQ(top->releases.size(), 1u);
  EXPECT_EQ(top->releases[0].cause, PlatformReleaseCause::Collapse);
  EXPECT_TRUE(floating->releases.empty()) << "a rider attached without support is never audited out";
}

TEST_F(TableTest, ARiderOnAnotherRiderIsAuditedOutWhenThatOneLeavesQuietly) {
  // The audit keeps its answer for a rider on another rider while both ride the turning
  // table; once the lower one is gone by any way, the upper one is probed and released.
  struct Case {
    const char* name;
    void (*leave)(RecordingObject& lower);
  } cases[] = {
      {"deactivated", [](RecordingObject& lower) { lower.Owner().SetActive(false); }},
      {"destroyed", [](RecordingObject& lower) { Object::Destroy(lower.Owner()); }},
      {"its collider disabled", [](RecordingObject& lower) { lower.RiderCollider()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    Table& table = TurningTable(30.0f);
    RecordingObject* lower = OnTable(table, Vector3(0, 0.5f, 0));
    RecordingObject* upper = OnTable(table, Vector3(0, 1.5f, 0));
    world.SyncTransforms();
    table.Attach(lower);
    table.Attach(upper);
    ASSERT_TRUE(table.Riders()->RequiresSupport(upper->Body())) << c.name;
    table.SetSimulating(true);
    // The audit is asked for again in each of the 20 steps while the table turns 0.6 degrees a
    // step. A rider that moves together with its support must not be mistaken for one that has
    // lost it.
    for (int i = 0; i < 20; ++i) {
      table.NotifyStageChanged();
      Steps(1);
    }
    EXPECT_TRUE(upper->releases.empty()) << c.name << ": still carried by the lower rider";
    EXPECT_TRUE(upper->IsRidingPlatform()) << c.name;

    // The handle is kept because one case destroys the lower object, after which its pointer must
    // not be used. The handle gives null then, and the clean-up skips it.
    const engine::Handle<Object> lowerObject = lower->Owner().GetHandle();
    c.leave(*lower);
    Steps(1);
    table.NotifyStageChanged();  // as an object leaving the stage does
    Steps(3);
    ASSERT_EQ(upper->releases.size(), 1u) << c.name;
    EXPECT_EQ(upper->releases[0].cause, PlatformReleaseCause::Collapse) << c.name;
    EXPECT_FALSE(upper->IsRidingPlatform()) << c.name;
    table.ClearRiders();
    Object::Destroy(table.Owner());
    Object::Destroy(upper->Owner());
    if (Object* o = lowerObject.Get()) Object::Destroy(*o);
    Steps(1);
  }
}

TEST_F(TableTest, ARiderWhoseOwnStateMovesLeavesTheTableAtTheNextStep) {
  // The table asks its riders whether they still ride only once one tells it so: each way a
  // rider's state moves on its own must reach the table, or the rider is carried on.
  struct Case {
    const char* name;
    Quorvel::Objects::StageBounds bounds;  // the table carries its rider down through them
    bool returned;                         // sent back to its pool while riding
    int releases;                          // to the physics; else just dropped
    PlatformReleaseCause cause;
  } cases[] = {
      {"out of play below the cleared height", {1.0f, -20.0f, 4.0f}, false, 1, PlatformReleaseCause::Cleanup},
      {"below the kill plane", {1.0f, 1.0f, 4.0f}, false, 1, PlatformReleaseCause::Collapse},
      {"returned to its pool", {-20.0f, -30.0f, 4.0f}, true, 0, PlatformReleaseCause::Cleanup},
  };
  for (const Case& c : cases) {
    // The first number is the cleared height and the second the kill plane. With both at 1.0 the
    // kill plane decides the cause, Collapse instead of Cleanup. The last case puts both far below
    // the travel, so only the return to the pool can end the ride.
    Factory().SetBounds(c.bounds);
    LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f), 4.0f, 3.0f);
    row.movV = true;
    // The rider starts at world y 0.5 + 2 + 0.5 = 3 and is carried down to 0.5, which takes it
    // through 1.0. At 0.04 a step it gets there after 50 steps, well within the 120 allowed.
    row.movVMin = -2.5f;
    row.movVMax = 0.0f;
    row.movSpdV = 2.0f;
    row.dirV = VerticalDirection::Down;
    Table& table = StageTable(row);
    RecordingObject* rider = OnTable(table, Vector3(0, 0.5f, 0));
    world.SyncTransforms();
    table.Attach(rider);
    ASSERT_EQ(table.RiderCount(), 1) << c.name;
    // Fetched while the rider is attached, to ask the rider set afterwards about this very body. A
    // count of zero alone would not show that its entry is gone.
    const engine::RigidBody* body = rider->Body();
    table.SetSimulating(true);
    Steps(2);
    ASSERT_EQ(table.RiderCount(), 1) << c.name << ": carried while nothing moved";
    if (c.returned) rider->OnReturned();
    for (int i = 0; i < 120 && table.RiderCount() > 0; ++i) Steps(1);
    EXPECT_EQ(table.RiderCount(), 0) << c.name;
    EXPECT_FALSE(table.Riders()->IsAttached(body)) << c.name;
    EXPECT_EQ(rider->releases.size(), static_cast<std::size_t>(c.releases)) << c.name;
    if (!rider->releases.empty()) {
      EXPECT_EQ(rider->releases[0].cause, c.cause) << c.name;
    }
    table.ClearRiders();
    Object::Destroy(table.Owner());
    Object::Destroy(rider->Owner());
    Steps(1);
  }
}

// A rider is dropped once it is gone, though its body stays: the table stops carrying the body.
TEST_F(TableTest, ARiderDestroyedWithoutItsBodyIsDroppedAndItsBodyLeftBehind) {
  Table& table = TravellingTable(0.0f, 1.0f);
  RecordingObject* rider = OnTable(table, Vector3(0, 0.5f, 0));
  RecordingObject* other = OnTable(table, Vector3(1.0f, 0.5f, 0));
  world.SyncTransforms();
  table.Attach(rider);
  table.Attach(other);
  table.SetSimulating(true);
  Steps(2);
  ASSERT_EQ(table.RiderCount(), 2);
  // Taken before the destroy, since the rider must not be asked for it afterwards. The body
  // belongs to the object, which lives on, so the pointer stays good.
  engine::RigidBody* body = rider->Body();
  Object::Destroy(*rider);  // the component only
  Steps(2);
  EXPECT_EQ(table.RiderCount(), 1);
  EXPECT_TRUE(table.Riders()->IsAttached(other->Body()));
  const Vector3 left = body->Position();
  Steps(3);
  EXPECT_EQ(body->Position(), left) << "no longer carried";
}

class LooseObjectTest : public TableTest {
 protected:
  // A slowly travelling table with its contact node, and a box released from it.
  LooseObjectTest() : table(MovingTable()) {
    GiveTableNode(table);
    box = OnTable(table, Vector3(0, 0.5f, 0));
    node = &box->Owner().AddComponent<ContactNode>();
    // The node is told its object before it registers again, as the table reaches the object to
    // drive through this pointer.
    node->MasterObject = box;
    node->Reregister();
    world.SyncTransforms();
    table.Attach(box);
    table.SetSimulating(true);
    Steps(3);
    // An impact release leaves the box standing on the table and linked to the table's node. It is
    // now moved through contact instead of being carried, which is the state the derived tests
    // begin with.
    table.Release(box, PlatformReleaseCause::Impact);  // loose in the table's cluster
  }
  Table& MovingTable() {
    LevelTableData row = Row(1, Vector3(0.0f, 2.0f, 0.0f), 4.0f, 3.0f);
    row.movH = true;
    row.movHMin = -3.0f;
    row.movHMax = 3.0f;
    row.movSpdH = 0.3f;
    row.dirH = HorizontalDirection::Right;
    return StageTable(row);
  }

  Table& table;
  RecordingObject* box = nullptr;
  ContactNode* node = nullptr;
};

TEST_F(LooseObjectTest, ALooseObjectThatHoldsStillIsAttachedAgain) {
  ASSERT_FALSE(box->IsRidingPlatform());
  int attachedAt = -1;
  // At 0.3 a second, 150 steps move the table by 0.9 at most, short of its limit at 3, so no
  // turn-round disturbs the box while it settles.
  for (int step = 0; step < 150 && attachedAt < 0; ++step) {
    Steps(1);
    if (box->IsRidingPlatform()) attachedAt = step;
  }
  // Holding for 0.5 s takes 25 steps of 0.02 s, and counting from 0 the twenty-fifth is number 24.
  // Anything earlier would mean that the hold time was cut short.
  EXPECT_GE(attachedAt, 24) << "after holding still for half a second";
  EXPECT_LT(attachedAt, 60);
  EXPECT_EQ(box->TouchingPlatform(), static_cast<Quorvel::Contacts::IMovingPlatform*>(&table));
}

// Attached again by settling, an object rides from that very step: its table pose holds.
TEST_F(LooseObjectTest, AnObjectAttachedAgainRidesFromTheStepItIsAttached) {
  for (int step = 0; step < 150 && !box->IsRidingPlatform(); ++step) Steps(1);
  ASSERT_TRUE(box->IsRidingPlatform());
  // The seat is read straight after the step that attached the box. If carrying began only a step
  // later, the table would have moved 0.006 by then, far above the allowed 0.0001.
  const Vector3 seat = table.Transform().InverseTransformPoint(box->Body()->Position());
  float worst = 0.0f;
  for (int step = 0; step < 20; ++step) {
    Steps(1);
    worst = std::max(worst, Vector3(table.Transform().InverseTransformPoint(box->Body()->Position()) - seat).magnitude());
  }
  EXPECT_LT(worst, 1e-4f);
}

TEST_F(LooseObjectTest, ObjectsThatLeaveTheClusterNoLongerTouchTheTable) {
  Steps(10);
  ASSERT_FALSE(box->IsRidingPlatform());
  // Checked first, so that the null at the end comes from the box leaving and not from a link that
  // never existed.
  EXPECT_TRUE(node->HasNeighbors());
  EXPECT_EQ(box->TouchingPlatform(), static_cast<Quorvel::Contacts::IMovingPlatform*>(&table));
  box->Body()->SetPosition(Vector3(20.0f, 10.0f, 0.0f));
  Steps(3);
  EXPECT_EQ(box->TouchingPlatform(), nullptr);
}

// One object leaves the cluster as another joins it: the cluster keeps its size but not its
// members, and the one that left must let go of the table.
TEST_F(LooseObjectTest, AnObjectTakingTheLeaversPlaceLeavesTheLeaverUntouched) {
  RecordingObject* other = Spawn<RecordingObject>(ObjectType::BoxSquare, Vector3(-20.0f, 0.5f, 0.0f));
  ContactNode& otherNode = other->Owner().AddComponent<ContactNode>();
  otherNode.MasterObject = other;
  otherNode.Reregister();
  Steps(10);
  ASSERT_EQ(box->TouchingPlatform(), static_cast<Quorvel::Contacts::IMovingPlatform*>(&table));
  ASSERT_EQ(other->TouchingPlatform(), nullptr);
  // The newcomer takes over both the position and the rotation, so it touches the table just as
  // the box did. Both moves happen between the same two steps, so no step sees a cluster that is
  // larger or smaller.
  const Vector3 seat = box->Body()->Position();
  box->Body()->SetPosition(Vector3(20.0f, 10.0f, 0.0f));
  other->Body()->SetPosition(seat);
  other->Body()->SetRotation(box->Body()->Rotation());
  Steps(3);
  EXPECT_EQ(box->TouchingPlatform(), nullptr);
  EXPECT_EQ(other->TouchingPlatform(), static_cast<Quorvel::Contacts::IMovingPlatform*>(&table));
}

// A table drives the cluster it found the step before while a search would find it again:
// every change to what the search reads must show in the very next step, including changes
// made between steps that no contact notice reports.
TEST_F(TableTest, TheDrivenClusterFollowsEveryChangeToTheContactGraph) {
  struct Loose {
    RecordingObject* object;
    ContactNode* node;
  };
  struct Scene {
    Table& table;
    ContactNode& tableNode;
    Loose a, b;
    RecordingObject& rider;  // attached
    RecordingObject& spare;  // loose, far away
  };
  // Sends only the body of the other node, which the receiver looks up in the registry. Each link
  // is therefore made by the test alone, with no real contact behind it that could renew or end
  // it.
  auto touch = [](ContactNode& from, ContactNode& to) {
    engine::Collision c;
    c.body = to.rb.Get();
    from.OnCollisionEnter(c);
  };
  auto part = [](ContactNode& from, ContactNode& to) {
    engine::Collision c;
    c.body = to.rb.Get();
    from.OnCollisionExit(c);
  };
  auto nodeOf = [](RecordingObject& o) { return ContactNode::Find(o.Body()); };
  struct Case {
    const char* name;
    std::function<void(Scene&)> arrange;  // before two steps; a touches the table, b does not
    std::function<void(Scene&)> change;   // between two later steps
    bool aTouches;                        // after the change
    bool bTouches;
  };
  // Links made in arrange decide who is driven through whom: the table's node, the nodes of its
  // riders, and whatever hangs on those. The swap case keeps the rider count at one, so a check by
  // count would miss it. In the fourth case the node of type Table is not driven as an object
  // until its type changes.
  const std::vector<Case> cases = {
      {"a neighbour parts", [&](Scene& s) { touch(*s.a.node, s.tableNode); },
       [&](Scene& s) { part(*s.a.node, s.tableNode); }, false, false},
      {"a node is switched off", [&](Scene& s) { touch(*s.a.node, s.tableNode); },
       [&](Scene& s) { s.a.node->SetEnabled(false); }, false, false},
      {"a node joins through a member", [&](Scene& s) { touch(*s.a.node, s.tableNode); },
       [&](Scene& s) { touch(*s.b.node, *s.a.node); }, true, true},
      {"a member's neighbour becomes an object",
       [&](Scene& s) {
         touch(*s.a.node, s.tableNode);
         s.b.node->SetType(ContactNodeType::Table);
         touch(*s.b.node, *s.a.node);
       },
       [&](Scene& s) { s.b.node->SetType(ContactNodeType::Object); }, true, true},
      {"a rider's node linking it is destroyed", [&](Scene& s) { touch(*s.a.node, *nodeOf(s.rider)); },
       [&](Scene& s) { Object::Destroy(*nodeOf(s.rider)); }, false, false},
      {"a rider detaches", [&](Scene& s) { touch(*s.a.node, *nodeOf(s.rider)); },
       [&](Scene& s) { s.table.Release(&s.rider, PlatformReleaseCause::Impact); }, false, false},
      {"a rider is swapped for one with a neighbour",
       [&](Scene& s) {
         touch(*s.a.node, s.tableNode);
         touch(*s.b.node, *nodeOf(s.spare));
       },
       [&](Scene& s) {
         s.table.Release(&s.rider, PlatformReleaseCause::Impact);
         s.table.Attach(&s.spare);
       },
       true, true},
      {"a rider's lone node meets a loose one", [&](Scene& s) { touch(*s.a.node, s.tableNode); },
       [&](Scene& s) { touch(*nodeOf(s.rider), *s.b.node); }, true, true},
  };
  // A table that finds no watcher slot left reads the stamps instead: both ways must follow.
  for (const bool slotLeft : {true, false}) {
    std::vector<int> held;
    if (!slotLeft) {
      // Takes slots until none is left, shown by a negative result, so that tables made below get
      // none. Each slot is remembered, because it has to be given back for later tests.
      for (int w = ContactNode::TakeWatcher(); w >= 0; w = ContactNode::TakeWatcher()) held.push_back(w);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(slotLeft ? "watched" : "no watcher slot");
      Table& table = TravellingTable();
      ContactNode& tableNode = GiveTableNode(table);
      RecordingObject* rider = OnTable(table, Vector3(0, 0.5f, 0));
      rider->Owner().AddComponent<ContactNode>().MasterObject = rider;
      world.SyncTransforms();
      table.Attach(rider);
      table.SetSimulating(true);
      // Far from the table and from each other: only the notices sent here link them.
      auto loose = [&](float x) {
        RecordingObject* o = Spawn<RecordingObject>(ObjectType::BoxSquare, Vector3(x, 30.0f, 40.0f));
        ContactNode& n = o->Owner().AddComponent<ContactNode>();
        n.MasterObject = o;
        return Loose{o, &n};
      };
      // The braces are evaluated from left to right, and the three loose objects start 20 apart.
      // At height 30 they are still falling freely in the few steps a case takes.
      Scene scene{table, tableNode, loose(-20.0f), loose(20.0f), *rider, *loose(0.0f).object};
      c.arrange(scene);
      Steps(2);
      const auto* touched = static_cast<Quorvel::Contacts::IMovingPlatform*>(&table);
      // Both starting states are asserted, so that the results after the change can be put down to
      // the change.
      ASSERT_EQ(scene.a.object->TouchingPlatform(), touched) << c.name;
      ASSERT_EQ(scene.b.object->TouchingPlatform(), nullptr) << c.name;
      Steps(2);  // steps that find the graph unchanged
      c.change(scene);
      // One step only: a table that needed a second one to notice the change would be driving a
      // cluster that no longer exists.
      Steps(1);
      EXPECT_EQ(scene.a.object->TouchingPlatform(), c.aTouches ? touched : nullptr) << c.name;
      EXPECT_EQ(scene.b.object->TouchingPlatform(), c.bTouches ? touched : nullptr) << c.name;
      table.ClearRiders();
      for (RecordingObject* o : {rider, scene.a.object, scene.b.object, &scene.spare}) Object::Destroy(o->Owner());
      Object::Destroy(table.Owner());
      Steps(1);
    }
    for (int w : held) ContactNode::GiveBackWatcher(w);
  }
}

// Two tables whose clusters share a loose node: a change to it reaches both.
TEST_F(TableTest, TablesSharingALooseNodeBothFollowItsChanges) {
  // The tables stand 20 apart in z, so they share nothing but the loose node that is linked to
  // both by hand.
  Table& first = TravellingTable(-10.0f);
  Table& second = TravellingTable(10.0f);
  for (Table* table : {&first, &second}) {
    GiveTableNode(*table);
    table->SetSimulating(true);
  }
  auto loose = [&](float x) -> ContactNode& {
    RecordingObject* o = Spawn<RecordingObject>(ObjectType::BoxSquare, Vector3(x, 30.0f, 40.0f));
    ContactNode& n = o->Owner().AddComponent<ContactNode>();
    n.MasterObject = o;
    return n;
  };
  ContactNode& shared = loose(-20.0f);
  ContactNode& joiner = loose(20.0f);
  auto link = [](ContactNode& from, ContactNode& to, bool enter) {
    engine::Collision c;
    c.body = to.rb.Get();
    if (enter) {
      from.OnCollisionEnter(c);
    } else {
      from.OnCollisionExit(c);
    }
  };
  link(shared, *first.ContactNode(), true);
  link(shared, *second.ContactNode(), true);
  Steps(3);
  // Either table may be the one recorded on the shared object, so the test asks only whether there
  // is one.
  ASSERT_NE(shared.MasterObject->TouchingPlatform(), nullptr);
  ASSERT_EQ(joiner.MasterObject->TouchingPlatform(), nullptr);
  link(joiner, shared, true);  // restamps only the shared node and the joiner
  Steps(1);
  EXPECT_NE(joiner.MasterObject->TouchingPlatform(), nullptr);
  // Parting from both at once: a table that missed it would touch both loose nodes again.
  link(shared, *first.ContactNode(), false);
  link(shared, *second.ContactNode(), false);
  Steps(1);
  EXPECT_EQ(shared.MasterObject->TouchingPlatform(), nullptr);
  EXPECT_EQ(joiner.MasterObject->TouchingPlatform(), nullptr);
}

TEST(RiderSettleRuleTest, ClampsItsValues) {
  // Tolerances of 0 are raised to small positive values, since with none at all rounding would
  // keep an object from ever counting as still. A negative hold time becomes 0.
  const Quorvel::Contacts::RiderSettleRule rule(-1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(rule.HoldSeconds, 0.0f);
  EXPECT_FLOAT_EQ(rule.PositionTolerance, 0.0001f);
  EXPECT_FLOAT_EQ(rule.AngleTolerance, 0.01f);
  const auto d = Quorvel::Contacts::RiderSettleRule::Default();
  EXPECT_FLOAT_EQ(d.HoldSeconds, 0.5f);
}

TEST_F(TableTest, NineSliceLaysOutTheTop) {
  // A top of 3 by 2 centred on z -0.5 has its edges at x -1.5 and 1.5 and at z -1.5 and 0.5. The
  // middle part stretches both ways, each edge part only along its edge, and the corners keep
  // scale 1 so that their shape is not distorted.
  Table& table = MakeTable(Row(1, Vector3(), 3.0f, 2.0f, -0.5f));
  const Vector3 positions[] = {{0, 0, -0.5f},   {0, 0, -1.5f}, {0, 0, 0.5f},  {-1.5f, 0, -0.5f}, {1.5f, 0, -0.5f},
                               {-1.5f, 0, -1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, 0.5f}, {1.5f, 0, 0.5f}};
  const Vector3 scales[] = {{3, 1, 2}, {3, 1, 1}, {3, 1, 1}, {1, 1, 2}, {1, 1, 2},
                            {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  for (int i = 0; i < 9; ++i) {
    const Object* part = table.partTransforms[static_cast<std::size_t>(i)].Get();
    EXPECT_EQ(part->Transform().localPosition(), positions[i]) << i;
    EXPECT_EQ(part->Transform().localScale(), scales[i]) << i;
  }
  // The layout needs nine parts. These eight handles are empty as well, so a call that went on
  // regardless would reach through a null object.
  std::vector<engine::Handle<Object>> few(8);
  Quorvel::Gameplay::NineSliceLayout::Apply(few, 1, 1, 0, 1);  // eight parts: nothing happens
}

// --- feet, wheels and columns -------------------------------------------------------------

TEST(TableFootMathTest, Rules) {
  using Quorvel::Gameplay::TableFootMath;
  using Quorvel::Gameplay::TableWheelPolicy;
  EXPECT_TRUE(TableFootMath::UsesWheels(TableWheelPolicy::HorizontalOnly, true, false));
  EXPECT_FALSE(TableFootMath::UsesWheels(TableWheelPolicy::HorizontalOnly, false, true));
  EXPECT_TRUE(TableFootMath::UsesWheels(TableWheelPolicy::AnyTranslation, false, true));
  EXPECT_FALSE(TableFootMath::UsesWheels(TableWheelPolicy::Never, true, true));
  // A downward offset lowers the foot, 0.5 - 1.0 = -0.5, while an upward one is ignored, so the
  // foot stays put for a table that only rises.
  EXPECT_FLOAT_EQ(TableFootMath::PinnedFootY(0.5f, -1.0f), -0.5f);
  EXPECT_FLOAT_EQ(TableFootMath::PinnedFootY(0.5f, 2.0f), 0.5f);
  // The roll is the distance over the perimeter times 360: 0.8 / 1.6 is half a turn. A perimeter
  // of 0 gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(TableFootMath::RollDegrees(0.8f, 1.6f), 180.0f);
  EXPECT_FLOAT_EQ(TableFootMath::RollDegrees(3.0f, 0.0f), 0.0f);
  // The height over the segment length is rounded up: 2.4 becomes 3, but an exact 2 stays 2. A
  // zero length, an infinite height or a negative one gives 0, so no endless or negative count
  // reaches the loops over segments.
  EXPECT_EQ(TableFootMath::StackSegmentsNeeded(1.2f, 0.5f), 3);
  EXPECT_EQ(TableFootMath::StackSegmentsNeeded(1.0f, 0.5f), 2);
  EXPECT_EQ(TableFootMath::StackSegmentsNeeded(1.0f, 0.0f), 0);
  EXPECT_EQ(TableFootMath::StackSegmentsNeeded(std::numeric_limits<float>::infinity(), 0.5f), 0);
  EXPECT_EQ(TableFootMath::StackSegmentsNeeded(-2.0f, 0.5f), 0);
}

class TableFeetTest : public LevelsScene {
 protected:
  // A table with a plain foot (a column stack inside) and a cart, each with a renderer.
  Object& FootedTemplate(int segments) {
    Object& t = TableTemplate("Footed");
    auto* table = t.GetComponent<Table>();
    Object& marker = Object::Create("TopUnderside", t.Transform());
    // The underside lies 0.64 below the top, the same as the height of the table's collider. The
    // column is later fitted up to this marker.
    marker.Transform().SetLocalPosition(Vector3(0.0f, -0.64f, 0.0f));
    table->tableTopBottomMarker = marker.GetHandle();
    Object& plain = Object::Create("Plain", t.Transform());
    plain.Transform().SetLocalPosition(Vector3(0.0f, -1.5f, 0.0f));
    plain.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
    plain.AddComponent<engine::MeshRenderer>();
    auto& foot = plain.AddComponent<Quorvel::Gameplay::TableFoot>();
    // The column has to be the first child of the plain foot, because a test below reaches it by
    // child index 0.
    Object& column = Object::Create("Column", plain.Transform());
    auto& stack = column.AddComponent<Quorvel::Gameplay::TableColumnStack>();
    for (int i = 0; i < segments; ++i) stack.segments.push_back(Object::Create("Segment", column.Transform()).GetHandle());
    stack.columnCollider = engine::HandleOf(column.AddComponent<engine::BoxCollider>());
    foot.column = column.GetHandle();
    Object& cart = Object::Create("Cart", t.Transform());
    cart.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
    cart.AddComponent<engine::MeshRenderer>();
    Object& wheel = Object::Create("Wheel", cart.Transform());
    table->wheelTransforms.push_back(wheel.GetHandle());
    table->tableBottomNormal = plain.GetHandle();
    table->tableBottomWheels = cart.GetHandle();
    Object& rope = Object::Create("Rope", t.Transform());
    table->ropeAlternatives.push_back(rope.GetHandle());
    return t;
  }
};

TEST_F(TableFeetTest, TheWheelPolicyChoosesTheFoot) {
  struct Case {
    bool h, v, rot;
    Quorvel::Gameplay::TableWheelPolicy policy;
    bool cart;
  } cases[] = {
      {true, false, false, Quorvel::Gameplay::TableWheelPolicy::HorizontalOnly, true},
      {false, false, true, Quorvel::Gameplay::TableWheelPolicy::HorizontalOnly, false},
      {true, true, false, Quorvel::Gameplay::TableWheelPolicy::Never, false},
      {false, true, false, Quorvel::Gameplay::TableWheelPolicy::AnyTranslation, false},  // the cart has no rig
  };
  // Turning alone does not bring out the cart. Its rope goes with the plain foot and not with the
  // cart, so exactly one of the two sets is active. In the last case the policy asks for wheels,
  // yet the plain foot stays.
  for (const Case& c : cases) {
    Object& t = FootedTemplate(0);
    t.GetComponent<Table>()->wheelPolicy = c.policy;
    LevelTableData row = Row(1, Vector3(0, 3, 0));
    row.movH = c.h;
    row.movV = c.v;
    row.doRot = c.rot;
    Table& table = MakeTable(row, &t);
    EXPECT_EQ(table.UsesCart(), c.cart);
    EXPECT_EQ(table.tableBottomWheels->ActiveSelf(), c.cart);
    EXPECT_EQ(table.tableBottomNormal->ActiveSelf(), !c.cart);
    EXPECT_EQ(table.ropeAlternatives[0]->ActiveSelf(), !c.cart);
  }
}

TEST_F(TableFeetTest, AVerticalTablePinsItsFootAndFillsTheGapWithSegments) {
  Object& t = FootedTemplate(6);
  LevelTableData row = Row(1, Vector3(0, 2.0f, 0));
  row.movV = true;
  row.movVMin = -1.0f;
  row.movVMax = 2.0f;
  row.movSpdV = 1.0f;
  Table& table = MakeTable(row, &t);
  Object* foot = table.tableBottomNormal.Get();
  ASSERT_EQ(table.PinnedFoot(), foot);
  // The foot hangs 1.5 under a table at y 2 and so starts at 0.5. The lowest offset of -1 moves it
  // to -0.5, where it stays.
  EXPECT_NEAR(foot->Transform().position().y, -0.5f, 1e-5f) << "at load the foot (y 0.5) pins where the lowest top leaves it";
  auto* stack = foot->Transform().GetChild(0)->Owner().GetComponent<Quorvel::Gameplay::TableColumnStack>();
  table.SetSimulating(true);
  // The foot is a child of the moving table, so its local position has to be corrected in each
  // step to hold the same world height.
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    ASSERT_NEAR(foot->Transform().position().y, -0.5f, 1e-4f) << i;
  }
  // Top underside at 2 + travel - 0.64 (+ 0.08 overlap) above the column's base at -0.5.
  const float top = table.tableTopBottomMarker->Transform().position().y + 0.08f + 0.5f;
  EXPECT_EQ(stack->VisibleCount(), std::min(6, Quorvel::Gameplay::TableFootMath::StackSegmentsNeeded(top, 0.5f)));
  EXPECT_NEAR(stack->columnCollider->Size().y, top, 1e-3f);
}

TEST_F(TableFeetTest, AColumnStackHangsFromTheTop) {
  Object& column = Object::Create("Column");
  auto& stack = column.AddComponent<Quorvel::Gameplay::TableColumnStack>();
  for (int i = 0; i < 4; ++i) stack.segments.push_back(Object::Create("S", column.Transform()).GetHandle());
  stack.segments.insert(stack.segments.begin() + 1, engine::Handle<Object>());  // a missing one still counts
  auto& collider = column.AddComponent<engine::BoxCollider>();
  collider.SetSize(Vector3(0.3f, 1.0f, 0.3f));
  stack.columnCollider = engine::HandleOf(collider);
  // A height of 1.2 takes three slots of 0.5. The second slot is the empty one, so two segments
  // show. They hang from the top, at 1.2 - 0.5 = 0.7 and 1.2 - 1.5 = -0.3, and the lowest may
  // reach below the base while the collider covers just 0 to 1.2.
  stack.Fit(0.0f, 1.2f);
  EXPECT_EQ(stack.VisibleCount(), 2);
  EXPECT_NEAR(stack.segments[0]->Transform().localPosition().y, 0.7f, 1e-5f);
  EXPECT_NEAR(stack.segments[2]->Transform().localPosition().y, -0.3f, 1e-5f);
  EXPECT_FALSE(stack.segments[3]->ActiveSelf());
  EXPECT_NEAR(collider.Size().y, 1.2f, 1e-5f);
  EXPECT_NEAR(collider.Center().y, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(collider.Size().x, 0.3f);
  // The top is below the base here. The collider keeps a height of 0.01 instead of taking a zero
  // or negative size.
  stack.Fit(1.0f, 0.5f);
  EXPECT_EQ(stack.VisibleCount(), 0);
  EXPECT_FLOAT_EQ(collider.Size().y, 0.01f);
  engine::LogCapture capture;
  // Asked twice, the stack warns once. The message counts five segments although one slot is
  // empty, as the length of the list is what is compared. The text is matched as written, so it
  // has to change together with the message.
  stack.WarnIfShort(5.0f);
  stack.WarnIfShort(5.0f);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "[TableColumnStack] Cột cần 10 khúc nhưng prefab chỉ có 5"));
}

TEST_F(TableFeetTest, WheelsRollWithTheDistanceTravelled) {
  Object& t = FootedTemplate(0);
  LevelTableData row = Row(1, Vector3(0, 3, 0));
  row.movH = true;
  row.movHMin = -10.0f;
  row.movHMax = 10.0f;
  row.movSpdH = 1.0f;
  row.dirH = HorizontalDirection::Right;
  Table& table = MakeTable(row, &t);
  table.SetSimulating(true);
  // 50 steps of 0.02 s at speed 1 give a distance of 1, and the wheel turns by that distance's
  // share of its perimeter.
  Steps(50);
  EXPECT_NEAR(table.WheelRollDistance(), 1.0f, 1e-4f);
  const Object* wheel = table.wheelTransforms[0].Get();
  const float expected = 1.0f / Table::WheelPerimeter * 360.0f;
  EXPECT_NEAR(engine::Angle(wheel->Transform().localRotation(), Quaternion::identity()), expected, 0.05f);

  Quorvel::Gameplay::TableFoot& foot = Object::Create("Foot").AddComponent<Quorvel::Gameplay::TableFoot>();
  Object& w = Object::Create("W", foot.Transform());
  foot.wheels.push_back(w.GetHandle());
  foot.wheelPerimeter = 0.0f;
  foot.Roll(5.0f, Vector3(0, 0, -1));
  EXPECT_EQ(w.Transform().localRotation(), Quaternion::identity()) << "a perimeter of 0 leaves the wheels unturned";
}

// --- the contact graph --------------------------------------------------------------------

class ContactGraphTest : public LevelsScene {};

TEST_F(ContactGraphTest, TouchingBodiesBecomeNeighboursAndPartWhenDisabled) {
  // Two boxes stacked at rest on the ground touch each other and the lower one touches the ground,
  // so the neighbour count of 1 shows that a body without a node is passed over.
  Ground(0.0f);
  auto node = [&](const Vector3& p) -> ContactNode& {
    Object& o = Object::Create("Box");
    o.Transform().SetPosition(p);
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::RigidBody>();
    return o.AddComponent<ContactNode>();
  };
  ContactNode& a = node(Vector3(0, 0.5f, 0));
  ContactNode& b = node(Vector3(0, 1.5f, 0));
  Object& loner = Object::Create("NoCollider");
  // Begun before the node is added, since the warning is given as the node comes to life.
  engine::LogCapture capture;
  loner.AddComponent<engine::RigidBody>();
  loner.AddComponent<ContactNode>();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "[ContactNode] 'NoCollider' has no Collider. It will never register a contact."));
  EXPECT_EQ(ContactNode::Find(a.rb.Get()), &a);
  EXPECT_EQ(ContactNode::Find(nullptr), nullptr);
  Steps(5);
  EXPECT_TRUE(a.IsNeighbor(&b));
  EXPECT_TRUE(b.IsNeighbor(&a));
  EXPECT_EQ(a.Neighbors().size(), 1u) << "the ground has no node";
  // Disabling must also clear the link held by the other node, or that node would keep pointing to
  // one that has left the graph. Registration ends and returns with the switch itself, with no
  // step needed.
  b.SetEnabled(false);
  EXPECT_FALSE(a.IsNeighbor(&b));
  EXPECT_EQ(ContactNode::Find(b.rb.Get()), nullptr);
  b.SetEnabled(true);
  EXPECT_EQ(ContactNode::Find(b.rb.Get()), &b);
}

// A watched node moves the epoch of every watcher it has whenever it takes a stamp, and no
// other; a watcher slot given back and taken again starts from a moved epoch.
TEST_F(ContactGraphTest, AWatchedNodeMovesItsWatchersEpochsOnEveryStamp) {
  Object& o = Object::Create("Box");
  o.AddComponent<engine::BoxCollider>();
  o.AddComponent<engine::RigidBody>();
  ContactNode& node = o.AddComponent<ContactNode>();
  Object& p = Object::Create("Other");
  p.Transform().SetPosition(Vector3(5, 0, 0));
  p.AddComponent<engine::BoxCollider>();
  p.AddComponent<engine::RigidBody>();
  ContactNode& other = p.AddComponent<ContactNode>();
  const int w1 = ContactNode::TakeWatcher();
  const int w2 = ContactNode::TakeWatcher();
  const int w3 = ContactNode::TakeWatcher();
  ASSERT_GE(w3, 0);
  ASSERT_TRUE(w1 != w2 && w2 != w3 && w1 != w3);
  node.Watch(w1);
  node.Watch(w2);
  other.Watch(w3);
  engine::Collision toOther;
  toOther.body = other.rb.Get();
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The order matters, because each change needs the state left by the one before: a link must
  // exist to be undone, and a node must be off to be switched on.
  const std::vector<Change> changes = {
      {"kind set", [&] { node.SetType(ContactNodeType::Ball); }},
      {"linked", [&] { node.OnCollisionEnter(toOther); }},
      {"unlinked", [&] { node.OnCollisionExit(toOther); }},
      {"disabled", [&] { node.SetEnabled(false); }},
      {"enabled", [&] { node.SetEnabled(true); }},
  };
  for (const Change& c : changes) {
    // The third watcher is not compared in this loop, since linking stamps the node at the other
    // end too and so moves its epoch rightly.
    const std::uint64_t e1 = ContactNode::WatchEpoch(w1), e2 = ContactNode::WatchEpoch(w2);
    const std::uint64_t stamp = node.Stamp();
    c.apply();
    ASSERT_NE(node.Stamp(), stamp) << c.name;
    EXPECT_NE(ContactNode::WatchEpoch(w1), e1) << c.name;
    EXPECT_NE(ContactNode::WatchEpoch(w2), e2) << c.name;
  }
  // A node moves its own watchers' epochs only, and no longer those of a watcher it left.
  node.Unwatch(w2);
  const std::uint64_t e1 = ContactNode::WatchEpoch(w1), e2 = ContactNode::WatchEpoch(w2),
                      e3 = ContactNode::WatchEpoch(w3);
  // Changing the type stamps this node alone, unlike a link, so the third watcher's epoch has to
  // stay still here.
  node.SetType(ContactNodeType::Object);
  EXPECT_NE(ContactNode::WatchEpoch(w1), e1);
  EXPECT_EQ(ContactNode::WatchEpoch(w2), e2);
  EXPECT_EQ(ContactNode::WatchEpoch(w3), e3);
  other.SetType(ContactNodeType::Object);
  EXPECT_NE(ContactNode::WatchEpoch(w3), e3);
  // A holder compares the epoch it kept with the current one. If a slot started again at the same
  // value, a new holder could take an old answer for a fresh one.
  const std::uint64_t held = ContactNode::WatchEpoch(w3);
  ContactNode::GiveBackWatcher(w3);
  const int again = ContactNode::TakeWatcher();
  EXPECT_EQ(again, w3) << "the first free slot";
  EXPECT_NE(ContactNode::WatchEpoch(again), held) << "what the former holder kept reads as stale";
  for (int w : {w1, w2, again}) ContactNode::GiveBackWatcher(w);
}

// A stay that found nothing to link is not looked up again while nothing moved; a stay after
// any change to the node's neighbours or to the registry links as a fresh look-up would.
TEST_F(ContactGraphTest, AStayRepeatedAfterAnyChangeLinksAsAFreshLookUpWould) {
  struct Case {
    const char* name;
    std::function<ContactNode*(ContactNode& a, ContactNode& b)> change;  // the node a stay should reach
  };
  // Each change returns the node that the body's registry entry should lead to afterwards. In the
  // last case a child collider without a body of its own registers for the parent's body, so the
  // next stay has to link to the new node and not to the one remembered.
  const std::vector<Case> cases = {
      {"unlinked by a contact end",
       [](ContactNode& a, ContactNode& b) {
         engine::Collision toB;
         toB.body = b.rb.Get();
         a.OnCollisionExit(toB);
         return &b;
       }},
      {"the other node left and came back",
       [](ContactNode&, ContactNode& b) {
         b.SetEnabled(false);
         b.SetEnabled(true);
         return &b;
       }},
      {"another node took the body's entry",
       [](ContactNode&, ContactNode& b) {
         Object& part = Object::Create("Part", b.Owner().Transform());
         part.AddComponent<engine::BoxCollider>();
         return &part.AddComponent<ContactNode>();
       }},
  };
  for (const Case& c : cases) {
    auto node = [](const Vector3& p) -> ContactNode& {
      Object& o = Object::Create("Box");
      o.Transform().SetPosition(p);
      o.AddComponent<engine::BoxCollider>();
      o.AddComponent<engine::RigidBody>();
      return o.AddComponent<ContactNode>();
    };
    ContactNode& a = node(Vector3(40, 0.5f, 0));
    ContactNode& b = node(Vector3(40, 1.5f, 0));
    engine::Collision toB;
    toB.body = b.rb.Get();
    a.OnCollisionStay(toB);
    // The repeated stay puts the node into the state under test, where it has noted that this body
    // needs no look-up. Without it the change that follows would have nothing to invalidate.
    a.OnCollisionStay(toB);  // nothing to link: remembered
    ASSERT_TRUE(a.IsNeighbor(&b)) << c.name;
    ContactNode* expected = c.change(a, b);
    ASSERT_EQ(ContactNode::Find(b.rb.Get()), expected) << c.name;
    a.OnCollisionStay(toB);
    EXPECT_TRUE(a.IsNeighbor(expected)) << c.name;
    EXPECT_TRUE(expected->IsNeighbor(&a)) << c.name;
    // Removed at once, because the next case puts its boxes in the same places and no step runs in
    // this test.
    Object::DestroyImmediate(a.Owner());
    Object::DestroyImmediate(b.Owner());
  }
}

TEST(ContactRegistryTest, NodesLeavingAndReturningInAnyOrderAreEachFoundForTheirOwnBody) {
  // The registry outlives a runtime, so it is emptied first; otherwise the counts below would
  // depend on which tests ran earlier.
  ContactNode::ResetRegistry();
  engine::Runtime rt;
  std::vector<ContactNode*> nodes;
  for (int i = 0; i < 7; ++i) {
    Object& o = Object::Create("Box");
    o.Transform().SetPosition(Vector3(3.0f * i, 0.5f, 0));
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::RigidBody>();
    nodes.push_back(&o.AddComponent<ContactNode>());
  }
  // Looks up all nodes, not just the ones changed, so a removal that moves another entry and loses
  // track of it shows up. The count also catches an entry that stays behind without being found.
  auto expectFound = [&](const std::vector<bool>& enabled, const char* when) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_EQ(ContactNode::Find(nodes[i]->rb.Get()), enabled[i] ? nodes[i] : nullptr) << when << ", node " << i;
    }
    EXPECT_EQ(ContactNode::RegistryCount(), static_cast<int>(std::count(enabled.begin(), enabled.end(), true))) << when;
  };
  std::vector<bool> enabled(nodes.size(), true);
  expectFound(enabled, "all registered");
  // Entries leave from the middle, the ends and out of order, then come back in another order.
  for (int i : {3, 0, 6, 1}) {
    nodes[static_cast<std::size_t>(i)]->SetEnabled(false);
    enabled[static_cast<std::size_t>(i)] = false;
  }
  expectFound(enabled, "after leaving");
  for (int i : {6, 1, 3, 0}) {
    nodes[static_cast<std::size_t>(i)]->SetEnabled(true);
    enabled[static_cast<std::size_t>(i)] = true;
  }
  expectFound(enabled, "after returning");
}

TEST(ContactRegistryTest, EntriesNeverOutliveTheirBodiesOrRuntime) {
  ContactNode::ResetRegistry();
  {
    engine::Runtime rt;
    for (int i = 0; i < 3; ++i) {
      Object& o = Object::Create("Box");
      o.Transform().SetPosition(Vector3(0, 0.5f + i, 0));
      o.AddComponent<engine::BoxCollider>();
      o.AddComponent<engine::RigidBody>();
      o.AddComponent<ContactNode>();
    }
    EXPECT_EQ(ContactNode::RegistryCount(), 3);
    rt.StepFrames(10);
    Object* first = rt.FindByName("Box");
    // Only the body is destroyed; the object and its node remain. The entry has to go with the
    // body, as it is the body that a look-up starts from.
    engine::Object::Destroy(*first->GetComponent<engine::RigidBody>());
    rt.StepFrames(1);
    EXPECT_EQ(ContactNode::RegistryCount(), 2) << "the node outlived its body; its entry did not";
  }
  EXPECT_EQ(ContactNode::RegistryCount(), 0) << "teardown leaves no entry";
  // A new body can be given the address of one already freed. An entry left over from the earlier
  // runtime would then answer for a body that has no node at all.
  engine::Runtime next;
  Object& o = Object::Create("Again");
  o.AddComponent<engine::BoxCollider>();
  auto& body = o.AddComponent<engine::RigidBody>();
  EXPECT_EQ(ContactNode::Find(&body), nullptr);
}

}  // namespace
