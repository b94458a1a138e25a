/*
 * Drives level objects through a shared scene fixture: a test spawns objects, steps the physics or
 * strikes them directly, then checks the object's state and the signals collected in `broken`,
 * `cleared` and `hits`. The cases follow an object's life from pre-settle through blows, ground
 * contact and blasts to its return to a pool and its next rental. Profiles, stage bounds and
 * templates have to be set before the spawn they are meant for. The closing tests cover the
 * collider-to-object lookup, the template database and the factory's reservations.
 */
#include <cmath>
#include <numbers>

#include "gameplay/levels/BodyCollisionRelay.h"
#include "gameplay/levels/DiscObject.h"
#include "core/ObjectPhysicsDefaults.h"
#include "gameplay/levels/JarObject.h"
#include "gameplay/levels/ObjectContactOffset.h"
#include "gameplay/levels/ObjectLookup.h"
#include "gameplay/levels/TntObject.h"
#include "gameplay/levels/WormholeObject.h"
#include "gameplay/levels/tests/LevelsTestScene.h"

namespace {

using namespace levels_test;
using Quorvel::Objects::BreakMode;
using Quorvel::Objects::StageBounds;

class BaseObjectTest : public LevelsScene {};

// Both boxes are one unit high and the table's surface is at y 2, so resting means a centre at
// 2.5. They start 0.1 and 0.2 above that, off centre in x and z, so a sideways slip would show in
// the frozen axes.
TEST_F(BaseObjectTest, PreSettleLetsObjectsFallStraightOntoTheirTable) {
  MakeTable(Row(1, Vector3(0.0f, 2.0f, 0.0f), 8.0f, 4.0f));  // a table that does not move
  BaseObject* a = Spawn(ObjectType::BoxSquare, Vector3(-1.0f, 2.6f, 0.3f));
  BaseObject* b = Spawn(ObjectType::CanSquare, Vector3(1.5f, 2.7f, -0.2f));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Owner().Layer(), GameLayers::ObjectCollider) << "default-layer bodies move to the objects layer";
  world.SyncTransforms();
  ASSERT_TRUE(a->BeginPreSettle());
  ASSERT_TRUE(b->BeginPreSettle());
  EXPECT_FALSE(a->BeginPreSettle()) << "already pre-settling";
  int quiet = 0;
  int steps = 0;
  // Two quiet steps in a row end the pass, and a moving step resets the count. The first three
  // steps never count, because bodies that start from rest could look settled before they fall;
  // the earliest exit is therefore after five steps. Reaching 120 means the pass did not converge.
  for (; steps < 120 && quiet < 2; ++steps) {
    Steps(1);
    const bool still = a->VerticalSpeed() < 0.02f && b->VerticalSpeed() < 0.02f && steps > 2;
    quiet = still ? quiet + 1 : 0;
  }
  a->EndPreSettle();
  b->EndPreSettle();
  EXPECT_LT(steps, 120) << "the pass converged";
  EXPECT_NEAR(a->Height(), 2.5f, 0.05f);
  EXPECT_NEAR(b->Height(), 2.5f, 0.05f);
  EXPECT_NEAR(a->Position().x, -1.0f, 1e-4f) << "x and z stay frozen while settling";
  EXPECT_NEAR(b->Position().z, -0.2f, 1e-4f);
  EXPECT_EQ(a->Body()->Constraints(), engine::BodyConstraints::None) << "the constraints are restored";
  EXPECT_TRUE(broken.empty());
}

// Both cases break the can on the ground, but the cleared signal depends on height. A can on the
// ground has its centre near 0.5, which is below a limit of 1 (one signal) and far above a limit
// of -5 (none).
TEST_F(BaseObjectTest, ADropOntoTheGroundBreaksItWithCauseGround) {
  struct Case {
    float clearedBelowY;
    std::size_t clearedSignals;
  } cases[] = {{1.0f, 1u}, {-5.0f, 0u}};
  Ground(0.0f);
  for (const Case& c : cases) {
    broken.clear();
    cleared.clear();
    // Bounds are handed over when an object is created, so they are set before the spawn; changing
    // them afterwards would leave this can on the previous case's limits.
    Factory().SetBounds(StageBounds(c.clearedBelowY, -20.0f, 4.0f));
    BaseObject* can = Spawn(ObjectType::CanCylinder, Vector3(0.0f, 3.0f, 0.0f));
    ASSERT_NE(can, nullptr);
    Steps(60);
    ASSERT_EQ(broken.size(), 1u) << c.clearedBelowY;
    EXPECT_EQ(broken[0].Cause, BreakCause::Ground);
    EXPECT_EQ(broken[0].Type, ObjectType::CanCylinder);
    EXPECT_FALSE(broken[0].IsPayoff);
    EXPECT_EQ(cleared.size(), c.clearedSignals) << c.clearedBelowY;
    EXPECT_TRUE(can->IsBroken());
    EXPECT_FALSE(can->Owner().ActiveSelf()) << "returned to its pool";
  }
}

// Covers the two ways out of play that publish no broken signal: resting on the ground with
// breaking switched off, and falling past the kill plane. Each gives exactly one cleared signal.
TEST_F(BaseObjectTest, LeavingPlayAndTheKillPlane) {
  // An object that does not break on the ground leaves play there and goes quietly.
  profiles->Get(ObjectType::BoxSquare)->breaksOnGround = false;
  Ground(0.0f);
  // With the cleared height at -5 the box can't be cleared by its height, so the signal after 20
  // steps must come from touching the ground. The linger is 1 second, and the 160 further steps
  // last 3.2 seconds at 0.02 seconds a step, which leaves time to fall asleep and despawn.
  Factory().SetBounds(StageBounds(-5.0f, -20.0f, 1.0f));
  BaseObject* box = Spawn(ObjectType::BoxSquare, Vector3(0.0f, 0.6f, 0.0f));
  Steps(20);
  EXPECT_EQ(cleared.size(), 1u);
  EXPECT_TRUE(box->HasLeftPlay());
  EXPECT_EQ(box->Body()->SolverIterations(), BaseObject::ClearedSolverIterations);
  Steps(160);
  EXPECT_FALSE(box->Owner().ActiveSelf()) << "despawned once asleep after its linger";
  EXPECT_EQ(cleared.size(), 1u);
  EXPECT_TRUE(broken.empty());
  EXPECT_EQ(registry.leftPlay.size(), 1u);
  EXPECT_GE(registry.unregisters, 1);

  // Falling off the stage: cleared below 1, gone without a signal below -5.
  cleared.clear();
  Factory().SetBounds(StageBounds(1.0f, -5.0f, 4.0f));
  BaseObject* faller = Spawn(ObjectType::CanSquare, Vector3(40.0f, 2.0f, 0.0f));  // beyond the ground's edge
  Steps(90);
  EXPECT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].Type, ObjectType::CanSquare);
  EXPECT_TRUE(broken.empty());
  // An object removed by the kill plane reads as broken although no broken signal was published,
  // so `IsBroken` alone doesn't tell a caller that a break was announced.
  EXPECT_TRUE(faller->IsBroken());
  EXPECT_FALSE(faller->Owner().ActiveSelf());
}

TEST_F(BaseObjectTest, BlowsTakeHitPointsByStrength) {
  auto profile = profiles->Get(ObjectType::CanSquare);  // hit 0.5, break 2.5, 1 hit point
  BaseObject* can = Spawn(ObjectType::CanSquare, Vector3(0.0f, 5.0f, 0.0f));
  const Vector3 p = can->Position();
  EXPECT_FALSE(can->ApplyImpact(p, Vector3(0.49f, 0, 0), BreakCause::Ball));
  EXPECT_EQ(can->BlowsSurvived(), 0) << "below the hit strength nothing happens";
  EXPECT_FALSE(can->ApplyImpact(p, Vector3(2.4f, 0, 0), BreakCause::Ball));
  EXPECT_EQ(can->BlowsSurvived(), 1);
  EXPECT_EQ(can->HitPointsLeft(), 1);
  EXPECT_TRUE(hits.empty()) << "the ball publishes its own hits";
  // A blow from a chain does publish a hit, unlike the ball's. It isn't flagged as the first hit,
  // because the 2.4 ball blow has already been survived even though it published nothing.
  EXPECT_FALSE(can->ApplyImpact(p, Vector3(0, 1.0f, 0), BreakCause::Chain));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].Impulse, 1.0f);
  EXPECT_FALSE(hits[0].IsFirstHit);
  // Exactly 2.5 is enough: the limit is inclusive, and the last hit point goes.
  EXPECT_TRUE(can->ApplyImpact(p, Vector3(0, 0, 2.5f), BreakCause::Ball));
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Cause, BreakCause::Ball);
  EXPECT_EQ(broken[0].RemainingObjects, 0);
  can->Break(BreakCause::Explosion);
  EXPECT_EQ(broken.size(), 1u) << "Break twice publishes one signal";
  // A broken object refuses further blows, however strong, so a caller can't count the same break
  // twice.
  EXPECT_FALSE(can->ApplyImpact(p, Vector3(0, 0, 9), BreakCause::Ball));

  // Two hit points: the first breaking blow is survived, the second breaks.
  profile->hitPoints = 2;
  BaseObject* tough = Spawn(ObjectType::CanSquare, Vector3(3.0f, 5.0f, 0.0f));
  EXPECT_FALSE(tough->ApplyImpact(tough->Position(), Vector3(3, 0, 0), BreakCause::Ball));
  EXPECT_TRUE(tough->ApplyImpact(tough->Position(), Vector3(3, 0, 0), BreakCause::Ball));
  profile->hitPoints = 0;
  BaseObject* frail = Spawn(ObjectType::CanSquare, Vector3(6.0f, 5.0f, 0.0f));
  EXPECT_EQ(frail->HitPointsLeft(), 1) << "a profile of 0 hit points gives 1";
}

// A ground-only object can't be broken outright by the ball at first. The first strong blow
// weakens it, the next two fling it off its place as backstop attempts, and the one after that
// breaks it because the allowance of 2 is used up.
TEST_F(BaseObjectTest, GroundOnlyBackstopDislodgesTwiceThenConcedes) {
  Slab(2.0f);
  BaseObject* ice = Spawn(ObjectType::IceSquare, Vector3(0.0f, 2.5f, 0.0f));  // allowance 2
  ASSERT_EQ(ice->Profile()->breakMode, BreakMode::GroundOnly);
  Steps(10);
  const Vector3 rest(0.0f, 2.5f, 0.0f);
  // Puts the ice back at rest on the slab between blows. The backstop makes no attempt for a
  // moving object, so without this reset the next blow would be held back by the speed left from
  // the last one. The ten steps let the body touch the slab again.
  const auto settle = [&] {
    ice->Body()->SetPosition(rest);
    ice->Body()->SetRotation(Quaternion::identity());
    ice->Body()->SetVelocity(Vector3::zero());
    ice->Body()->SetAngularVelocity(Vector3::zero());
    Steps(10);
  };
  const Vector3 blow(3.0f, 0.0f, 0.0f);
  EXPECT_FALSE(ice->ApplyImpact(ice->Position(), blow, BreakCause::Ball));
  EXPECT_TRUE(ice->IsWeakened());
  EXPECT_EQ(ice->BlowsSurvived(), 1) << "the weakening blow is a survived blow";
  EXPECT_EQ(ice->Backstop().Attempts(), 0);
  settle();

  // The launch speed grows with the attempt, from 5.5 to 8.8, although the blow stays the same, so
  // speed is set by the attempt count and not by the blow's strength.
  const float expected[] = {5.5f, 8.8f};
  for (float speed : expected) {
    EXPECT_FALSE(ice->ApplyImpact(ice->Position(), blow, BreakCause::Ball));
    EXPECT_NEAR(ice->Body()->Velocity().magnitude(), speed, 1e-3f);
    EXPECT_GT(ice->Body()->Velocity().y, 0.0f) << "with a lift";
    settle();
  }
  EXPECT_TRUE(ice->ApplyImpact(ice->Position(), blow, BreakCause::Ball));
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Cause, BreakCause::Ball);
}

// Each refusal is tried alone on ice that is already weakened, since the weakening blow itself
// never uses an attempt. The attempt count has to stay at 0 throughout.
TEST_F(BaseObjectTest, BackstopHoldsForAMovingOrCoveredObjectOrABlowStraightDown) {
  Slab(2.0f);
  BaseObject* ice = Spawn(ObjectType::IceSquare, Vector3(0.0f, 2.5f, 0.0f));
  Steps(10);
  const Vector3 blow(3.0f, 0.0f, 0.0f);
  ice->ApplyImpact(ice->Position(), blow, BreakCause::Ball);  // weakened, 1 hit
  ice->ApplyImpact(ice->Position(), Vector3(0.0f, -3.0f, 0.0f), BreakCause::Ball);
  EXPECT_EQ(ice->Backstop().Attempts(), 0) << "a blow straight down uses no attempt";
  EXPECT_LT(ice->Body()->Velocity().magnitude(), 0.5f);

  ice->Body()->SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
  ice->ApplyImpact(ice->Position(), blow, BreakCause::Ball);
  EXPECT_EQ(ice->Backstop().Attempts(), 0) << "moving faster than 1.5";
  // Stops the ice again, so that the box above it is the one remaining reason to refuse the next
  // blow.
  ice->Body()->SetVelocity(Vector3::zero());

  // The ice spans y 2 to 3, so a unit box centred at 3.5 sits directly on top of it. Five steps
  // are run before the blow so that the two bodies are in contact.
  BaseObject* lid = Spawn(ObjectType::BoxSquare, Vector3(0.0f, 3.5f, 0.0f));
  Steps(5);
  ASSERT_FALSE(lid->IsBroken());
  ice->ApplyImpact(ice->Position(), blow, BreakCause::Ball);
  EXPECT_EQ(ice->Backstop().Attempts(), 0) << "covered from above";
  EXPECT_FALSE(ice->IsBroken());

  // A blast ignores hit points and modes.
  ice->Break(BreakCause::Explosion);
  EXPECT_TRUE(ice->IsBroken());
}

// The ice starts 0.06 above its resting height, so it lands slowly, and the weakening is what
// makes so gentle a contact break it. The payoff flag separates this from an ordinary ground
// break, which reports false.
TEST_F(BaseObjectTest, AWeakenedObjectBreaksOnAnyGroundContactAsAPayoff) {
  Ground(0.0f);
  Factory().SetBounds(StageBounds(-5.0f, -20.0f, 4.0f));
  BaseObject* ice = Spawn(ObjectType::IceSquare, Vector3(0.0f, 0.56f, 0.0f));
  ice->ApplyImpact(ice->Position(), Vector3(2.0f, 0.0f, 0.0f), BreakCause::Ball);
  ASSERT_TRUE(ice->IsWeakened());
  // Removes any speed the weakening blow gave, so that the break comes from the short fall alone.
  ice->Body()->SetVelocity(Vector3::zero());
  Steps(30);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Cause, BreakCause::Ground);
  EXPECT_TRUE(broken[0].IsPayoff);
}

// The blast radius is 2.5. A at 0 reaches B at 2, C at -2 and F at -2.4 but not E at 4, which is 2
// from B. E can therefore break only if B's own blast goes off inside A's.
TEST_F(BaseObjectTest, TntChainBreaksNeighboursBeforeItsOwnSignal) {
  // A and B 2 apart; C and F only in A's radius; E only in B's.
  auto* a = Spawn<Quorvel::Objects::TntObject>(ObjectType::Tnt, Vector3(0.0f, 5.0f, 0.0f));
  auto* b = Spawn<Quorvel::Objects::TntObject>(ObjectType::Tnt, Vector3(2.0f, 5.0f, 0.0f));
  BaseObject* c = Spawn(ObjectType::CanCylinder, Vector3(-2.0f, 5.0f, 0.0f));
  BaseObject* e = Spawn(ObjectType::CanCylinder, Vector3(4.0f, 5.0f, 0.0f));
  BaseObject* f = Spawn(ObjectType::CanCylinder, Vector3(-2.4f, 5.0f, 0.0f));
  ASSERT_TRUE(a && b && c && e && f);
  a->Break(BreakCause::Ball);
  ASSERT_EQ(broken.size(), 5u);
  // Signals come out depth first, because a TNT publishes its own break after its blast has
  // finished. A sets off B, B breaks E (4), B reports (2), then C (-2) and F (-2.4) follow, and A
  // (0) comes last. A keeps the ball as its cause, while the others report the explosion.
  const float order[] = {4.0f, 2.0f, -2.0f, -2.4f, 0.0f};
  const BreakCause causes[] = {BreakCause::Explosion, BreakCause::Explosion, BreakCause::Explosion,
                               BreakCause::Explosion, BreakCause::Ball};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(broken[i].Position.x, order[i], 1e-4f) << i;
    EXPECT_EQ(broken[i].Cause, causes[i]) << i;
  }
  // The combo index counts from 0, so the fifth break has index 4.
  EXPECT_EQ(broken[4].ComboIndex, 4) << "the registry heard of the TNT last";
}

TEST_F(BaseObjectTest, BlastReachAndDetonatingOncePerLife) {
  auto* tnt = Spawn<Quorvel::Objects::TntObject>(ObjectType::Tnt, Vector3(0.0f, 5.0f, 0.0f));
  BaseObject* edge = Spawn(ObjectType::CanCylinder, Vector3(2.5f, 5.0f, 0.0f));
  BaseObject* beyond = Spawn(ObjectType::CanCylinder, Vector3(0.0f, 5.0f, 2.6f));  // still returned by the query
  tnt->Break(BreakCause::Ball);
  EXPECT_TRUE(edge->IsBroken()) << "exactly at the radius: broken with a zero impulse";
  EXPECT_FALSE(beyond->IsBroken());

  // The same instance rented again detonates again.
  auto* again = Spawn<Quorvel::Objects::TntObject>(ObjectType::Tnt, Vector3(0.0f, 5.0f, 2.0f));
  EXPECT_EQ(again, tnt);
  EXPECT_FALSE(again->IsDetonating());
  again->Break(BreakCause::Ground);
  EXPECT_TRUE(beyond->IsBroken());

  // Without a registry there is no blast.
  auto* lone = Spawn<Quorvel::Objects::TntObject>(ObjectType::Tnt, Vector3(8.0f, 5.0f, 0.0f));
  BaseObject* near = Spawn(ObjectType::CanCylinder, Vector3(9.0f, 5.0f, 0.0f));
  // Configures the spawned TNT a second time with no registry. The can one unit away is well
  // within reach, so its survival shows that the blast was skipped.
  lone->Configure(profiles->Get(ObjectType::Tnt), nullptr, &bus, StageBounds());
  lone->Break(BreakCause::Ball);
  EXPECT_FALSE(near->IsBroken());
}

// The jar falls just 0.02, so its landing speed is tiny. The cleared height of -5 rules out a
// signal from height, which makes the empty `cleared` list depend on ground contact alone.
TEST_F(BaseObjectTest, AJarBreaksOnTheGroundAtAnySpeed) {
  Ground(0.0f);
  Factory().SetBounds(StageBounds(-5.0f, -20.0f, 4.0f));
  BaseObject* jar = Spawn<Quorvel::Objects::JarObject>(ObjectType::JamJarBlue, Vector3(0.0f, 0.52f, 0.0f));
  Steps(20);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].Cause, BreakCause::Ground);
  EXPECT_FALSE(broken[0].IsPayoff);
  EXPECT_TRUE(cleared.empty()) << "a jar never merely leaves play on the ground";
  EXPECT_TRUE(jar->IsBroken());
}

// Mass is the mass per cell times the disc's volume, with a floor of one cell. Diameter 2 and
// height 0.5 give a volume of about 1.571 and a mass of 0.942; height 0.05 gives a volume of about
// 0.157, so the mass stays at 0.6, as it does for the diameter of 0.01.
TEST_F(BaseObjectTest, DiscMassFollowsItsDiameter) {
  struct Case {
    float diameter;
    float height;
    float mass;
  } cases[] = {{2.0f, 0.5f, 0.6f * std::numbers::pi_v<float> * 0.5f}, {2.0f, 0.05f, 0.6f}, {0.01f, 1.0f, 0.6f}};
  profiles->Get(ObjectType::Disc)->massPerCell = 0.6f;
  for (const Case& c : cases) {
    Object& t = ObjectTemplate<Quorvel::Objects::DiscObject>(ObjectType::Disc, FloatTriplet(1, c.height, 1));
    // The diameter is set on the template before it is cloned, so the clone carries it when
    // `Configure` works out the mass.
    t.GetComponent<Quorvel::Objects::DiscObject>()->diameter = c.diameter;
    Object& o = Object::Instantiate(t);
    auto* disc = o.GetComponent<Quorvel::Objects::DiscObject>();
    disc->Configure(profiles->Get(ObjectType::Disc), &registry, &bus, StageBounds());
    EXPECT_NEAR(disc->Body()->Mass(), c.mass, 1e-3f) << c.diameter << " " << c.height;
  }
}

// The part is created under the template so that each clone gets its own copy, with its handle
// pointing to that copy. Turning the template's part instead would leave the spawned wormhole
// still.
TEST_F(BaseObjectTest, WormholePartsSpinUntilItBreaks) {
  Object& t = ObjectTemplate<Quorvel::Objects::WormholeObject>(ObjectType::Wormhole);
  Object& part = Object::Create("Swirl", t.Transform());
  auto& hole = *t.GetComponent<Quorvel::Objects::WormholeObject>();
  // The second handle is empty on purpose: spinning has to pass over a part that isn't there.
  hole.insideParts = {part.GetHandle(), engine::Handle<Object>()};
  Register(ObjectType::Wormhole, FloatTriplet(1, 1, 1), t);
  Slab(2.0f);
  auto* wormhole = Spawn<Quorvel::Objects::WormholeObject>(ObjectType::Wormhole, Vector3(0.0f, 2.5f, 0.0f));
  Object* swirl = wormhole->insideParts[0].Get();
  ASSERT_NE(swirl, &part) << "the clone's own part";
  Steps(50);  // one second at 90 degrees per second
  EXPECT_NEAR(engine::Angle(swirl->Transform().localRotation(), Quaternion::identity()), 90.0f, 0.1f);
  wormhole->Break(BreakCause::Ball);
  // The rotation is read after the break and must be exactly equal ten steps later, since even a
  // small further turn would mean the parts still spin.
  const Quaternion stopped = swirl->Transform().localRotation();
  Steps(10);
  EXPECT_EQ(swirl->Transform().localRotation(), stopped);
}

// A live object picks up new quality settings within one step, without being spawned again. The
// ceiling of 6 lowers its 16 solver iterations, and the bounciness is the profile's 0.5 times the
// scale: 0.25 at a scale of 0.5.
TEST_F(BaseObjectTest, PhysicsQualityIsAppliedAgainWhenItsVersionMoves) {
  Slab(2.0f);
  profiles->Get(ObjectType::BoxCylinder)->bounciness = 0.5f;
  BaseObject* box = Spawn(ObjectType::BoxCylinder, Vector3(0.0f, 2.5f, 0.0f));
  EXPECT_EQ(box->Body()->SolverIterations(), 16);
  ASSERT_NE(box->BodyCollider()->Material(), nullptr);
  EXPECT_FLOAT_EQ(box->BodyCollider()->Material()->bounciness, 0.5f);
  Quorvel::Performance::PhysicsQuality::SetCeilings(6, 1);
  Quorvel::Performance::PhysicsQuality::SetBouncinessScale(0.5f);
  Steps(1);
  EXPECT_EQ(box->Body()->SolverIterations(), 6);
  EXPECT_FLOAT_EQ(box->BodyCollider()->Material()->bounciness, 0.25f);
  Quorvel::Performance::PhysicsQuality::SetBouncinessScale(0.0f);
  Steps(1);
  EXPECT_EQ(box->BodyCollider()->Material(), nullptr) << "no bounciness, no material";
}

TEST_F(BaseObjectTest, ObjectCollidersTakeTheSharedContactOffset) {
  // The contact offset is a static shared by the whole process. The destructor puts it back to 0
  // however the test ends, so that later tests don't inherit 0.004.
  struct Reset {
    ~Reset() { Quorvel::Objects::ObjectPhysicsDefaults::ContactOffset = 0.0f; }
  } reset;
  BaseObject* before = Spawn(ObjectType::CanCone, Vector3(0, 5, 0));
  const float engineDefault = before->BodyCollider()->ContactOffset();
  Quorvel::Objects::ObjectPhysicsDefaults::ContactOffset = 0.004f;
  BaseObject* after = Spawn(ObjectType::CanSquare, Vector3(2, 5, 0));
  EXPECT_FLOAT_EQ(after->BodyCollider()->ContactOffset(), 0.004f);
  EXPECT_FLOAT_EQ(before->BodyCollider()->ContactOffset(), engineDefault) << "set when configured";
  // Nothing is expected of this call beyond returning: a missing collider must be accepted.
  Quorvel::Objects::ApplyContactOffset(nullptr);
}

// Renting must undo what the last life left behind: the broken flag, the survived blows and the
// child body's offset from its root. The template has no relay of its own, so finding one on the
// spawned body shows that it was added during setup.
TEST_F(BaseObjectTest, ARentedObjectStartsUnbrokenWithItsChildBodyBack) {
  // The body sits on a child: contacts and lookups go through its relay.
  Object& t = Object::CreateTemplate("Nested");
  auto& object = t.AddComponent<BaseObject>();
  object.objectType = ObjectType::BoxSquare;
  Object& child = Object::Create("Body", t.Transform());
  child.Transform().SetLocalPosition(Vector3(0.0f, 0.25f, 0.0f));
  child.AddComponent<engine::BoxCollider>();
  child.AddComponent<engine::RigidBody>();
  Object& trim = Object::Create("Trim", child.Transform());
  trim.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f, 0.2f, 0.2f));
  Register(ObjectType::BoxSquare, FloatTriplet(1, 1, 1), t);

  BaseObject* first = Spawn(ObjectType::BoxSquare, Vector3(0.0f, 5.0f, 0.0f));
  engine::Object& body = first->Body()->Owner();
  ASSERT_NE(body.GetComponent<Quorvel::Objects::BodyCollisionRelay>(), nullptr);
  EXPECT_EQ(Quorvel::Objects::ObjectLookup::From(body.GetComponent<engine::Collider>()), first);
  EXPECT_EQ(Quorvel::Objects::ObjectLookup::From(
                body.Transform().GetChild(0)->Owner().GetComponent<engine::Collider>()),
            first) << "the relay on the body answers for the body's colliders";
  // Lets the body fall away from its root for ten steps, so that the local height of 0.25 checked
  // at the end has to be restored and can't simply have been kept. The blow of 1 likewise leaves a
  // survived blow to clear.
  Steps(10);
  first->ApplyImpact(first->Position(), Vector3(1.0f, 0, 0), BreakCause::Ball);
  first->Break(BreakCause::Ball);
  BaseObject* second = Spawn(ObjectType::BoxSquare, Vector3(2.0f, 5.0f, 0.0f));
  ASSERT_EQ(second, first) << "the pool hands the same instance out again";
  EXPECT_FALSE(second->IsBroken());
  EXPECT_EQ(second->BlowsSurvived(), 0);
  EXPECT_NEAR(body.Transform().localPosition().y, 0.25f, 1e-5f);
}

// With the body on the root there is no relay, so the lookup has to climb from the collider to its
// ancestors. A ray hit needs nothing but its collider filled in, and a null collider gives null.
TEST(ObjectLookupTest, AColliderOnAChildOfARootBodyFindsTheObjectThroughItsAncestors) {
  engine::Runtime rt;
  Object& root = Object::Create("Root");
  root.AddComponent<engine::RigidBody>();
  auto& object = root.AddComponent<BaseObject>();
  Object& child = Object::Create("Shell", root.Transform());
  auto& collider = child.AddComponent<engine::BoxCollider>();
  EXPECT_EQ(Quorvel::Objects::ObjectLookup::From(&collider), &object);
  EXPECT_EQ(Quorvel::Objects::ObjectLookup::From(static_cast<const engine::Collider*>(nullptr)), nullptr);
  engine::RaycastHit hit;
  hit.collider = &collider;
  EXPECT_EQ(Quorvel::Objects::ObjectLookup::From(hit), &object);
}

// --- the factory --------------------------------------------------------------------------

class ObjectFactoryTest : public LevelsScene {};

// Sizes are rounded before they are compared: 1.00004 falls on the same key as 1 and loses to the
// earlier entry, while 1.0002 is a key of its own. The entry with an empty handle doesn't claim
// the key, or "First" would be the duplicate.
TEST_F(ObjectFactoryTest, TheFirstEntryOfAKeyWinsAndSizesCompareQuantised) {
  Object& first = ObjectTemplate(ObjectType::CanCylinder, FloatTriplet(1, 1, 1), "First");
  Object& second = ObjectTemplate(ObjectType::CanCylinder, FloatTriplet(1, 1, 1), "Second");
  Object& third = ObjectTemplate(ObjectType::CanCylinder, FloatTriplet(1, 1, 1), "Third");
  database->SetItems({{ObjectType::CanCylinder, {1, 1, 1}, "Gone", engine::Handle<Object>()},
                      {ObjectType::CanCylinder, {1, 1, 1}, "First", first.GetHandle()},
                      {ObjectType::CanCylinder, {1.00004f, 1, 1}, "Second", second.GetHandle()},
                      {ObjectType::CanCylinder, {1.0002f, 1, 1}, "Third", third.GetHandle()}});
  // The capture starts after the items are set, so the one warning it holds was raised by the
  // lookups. The second lookup must not repeat it.
  engine::LogCapture capture;
  Object* prefab = nullptr;
  ASSERT_TRUE(database->TryGetPrefab(ObjectType::CanCylinder, {1, 1, 1}, prefab));
  EXPECT_EQ(prefab, &first) << "an entry without a template is skipped without a warning";
  ASSERT_TRUE(database->TryGetPrefab(ObjectType::CanCylinder, {1.0002f, 1, 1}, prefab));
  EXPECT_EQ(prefab, &third);
  EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
            std::vector<std::string>{"[ObjectDatabase] Duplicate entry for CanCylinder (1, 1, 1); keeping the first."});
  BaseObject* made = Factory().Create(ObjectType::CanCylinder, {1, 1, 1}, Vector3(), Quaternion(), nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "First");
  std::vector<Object*> collected;
  const std::vector<ObjectType> types{ObjectType::CanCylinder};
  database->CollectPrefabs(&types, &collected);
  // Collecting by type returns the shadowed duplicate as well, so a template that a lookup can't
  // reach still appears here. The empty entry is left out.
  EXPECT_EQ(collected, (std::vector<Object*>{&first, &second, &third}));
}

// A missing template and a template without the object component both give null and an error. A
// missing profile isn't a failure: the object is still made, with the fallback profile.
TEST_F(ObjectFactoryTest, CreateRefusesWhatCannotBeBuiltAndUsesTheFallbackProfile) {
  engine::LogCapture capture;
  EXPECT_EQ(Factory().Create(ObjectType::Disc, {2, 1, 1}, Vector3(), Quaternion(), nullptr), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "[ObjectFactory] No prefab for Disc at size (2, 1, 1). Check ObjectData.asset."));
  Object& bare = Object::CreateTemplate("Bare");
  Register(ObjectType::Disc, {2, 1, 1}, bare);
  EXPECT_EQ(Factory().Create(ObjectType::Disc, {2, 1, 1}, Vector3(), Quaternion(), nullptr), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[ObjectFactory] Prefab 'Bare' has no BaseObject component."));

  profiles->RemoveProfile(ObjectType::Tnt);
  BaseObject* tnt = Spawn(ObjectType::Tnt, Vector3());
  EXPECT_EQ(tnt->Profile(), profiles->Fallback());
}

// The early object is read after the bounds have changed and still shows 1, so each object keeps
// the bounds it was created with.
TEST_F(ObjectFactoryTest, BoundsReachOnlyLaterObjectsAndRotationsAreNormalised) {
  Object& t = ObjectTemplate(ObjectType::BoxSquare);
  Register(ObjectType::BoxSquare, {1, 1, 1}, t);
  BaseObject* early = Factory().Create(ObjectType::BoxSquare, {1, 1, 1}, Vector3(), Quaternion(), nullptr);
  Factory().SetBounds(StageBounds(3.0f, -7.0f, 2.0f));
  // The quaternion (0, 2, 0, 2) has length of about 2.83. Normalised it is (0, 0.707, 0, 0.707), a
  // turn of 90 degrees about the y axis.
  BaseObject* late = Factory().Create(ObjectType::BoxSquare, {1, 1, 1}, Vector3(0, 0, 5),
                                      Quaternion::FromXYZW(0.0f, 2.0f, 0.0f, 2.0f), nullptr);
  EXPECT_FLOAT_EQ(early->Bounds().ClearedBelowY(), 1.0f);
  EXPECT_FLOAT_EQ(late->Bounds().ClearedBelowY(), 3.0f);
  EXPECT_FLOAT_EQ(late->Bounds().KillPlaneY(), -7.0f);
  const Quaternion r = late->Transform().rotation();
  EXPECT_NEAR(r.w * r.w + r.y * r.y, 1.0f, 1e-5f);
  EXPECT_NEAR(engine::Angle(r, Quaternion::AngleAxis(90.0f, Vector3::up())), 0.0f, 0.01f);
}

// Demand is added up by template and not by type and size. The shared template serves two keys, so
// it needs 2 + 5 = 7; the small one needs 3, and together they leave 10 instances waiting to be
// made.
TEST_F(ObjectFactoryTest, ReserveForLevelAddsUpPerTemplate) {
  Object& small = ObjectTemplate(ObjectType::BoxSquare, {1, 1, 1}, "Small");
  Object& shared = ObjectTemplate(ObjectType::BoxSquare, {2, 1, 1}, "Shared");
  Register(ObjectType::BoxSquare, {1, 1, 1}, small);
  Register(ObjectType::BoxSquare, {2, 1, 1}, shared);
  Register(ObjectType::BoxCylinder, {2, 1, 1}, shared);
  const std::map<Quorvel::Objects::TypeSizeKey, int> counts{
      {{ObjectType::BoxSquare, {1, 1, 1}}, 3},
      {{ObjectType::BoxSquare, {2, 1, 1}}, 2},
      {{ObjectType::BoxCylinder, {2, 1, 1}}, 5},
      {{ObjectType::Disc, {1, 1, 1}}, 4},  // no template: skipped silently
  };
  pools->BeginLevel();
  Factory().ReserveForLevel(&counts);
  EXPECT_EQ(pools->Find(&small)->Demand, 3);
  EXPECT_EQ(pools->Find(&shared)->Demand, 7);
  EXPECT_EQ(pools->PendingWarmCount(), 10) << "reserved, not made";
  // A null count table is accepted and reserves nothing. `Prewarm`, unlike a reservation, makes
  // its instances at once, so exactly 2 lie idle in the small template's pool.
  Factory().ReserveForLevel(nullptr);
  Factory().Prewarm(ObjectType::BoxSquare, {1, 1, 1}, 2);
  EXPECT_EQ(pools->Find(&small)->Pool->CountInactive(), 2);
}

}  // namespace
