// The throw samples: the ball's single reset, the grenade's one fuse and its blast, and the
// slingshot's band.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "samples/input/handling/ThrowSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// The clock runs from the first throw: the second comes at 1 s, the ball is still out at 2.95 s
// and is back at 3.05 s.
TEST(BasketballThrowTest, ASecondThrowChangesNothingAndTheBallReturnsThreeSecondsAfterTheFirst) {
  Scene scene("BasketballThrow");
  auto& ball = scene.Find<BasketballThrow>();
  auto* body = ball.Owner().GetComponent<engine::RigidBody>();
  EXPECT_FALSE(body->UseGravity());
  ball.OnThrow({0, 5, 0}, 5);
  EXPECT_TRUE(body->UseGravity());
  // The test sets the speed itself, so that the ball is away from the origin when its position is
  // checked before the reset.
  body->SetVelocity({0, 5, 0});
  scene.Seconds(1.0f);
  ball.OnThrow({0, 5, 0}, 5);
  scene.Seconds(1.95f);
  EXPECT_TRUE(ball.IsThrown());
  EXPECT_NE(ball.Owner().Transform().position(), Vector3());
  scene.Seconds(0.1f);
  EXPECT_FALSE(ball.IsThrown());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(body->Velocity(), Vector3());
  EXPECT_EQ(ball.Owner().Transform().position(), Vector3());
  EXPECT_EQ(scene.Probes().Count("BallReset"), 1);
  // This reaches 4.55 s, past the 4 s mark where a reset scheduled by the second throw would have
  // fallen.
  scene.Seconds(1.5f);
  EXPECT_EQ(scene.Probes().Count("BallReset"), 1) << "the second throw scheduled nothing";
  EXPECT_EQ(ball.Owner().Transform().position(), Vector3()) << "no gravity while resting";
}

// The second toss at 1.5 s must not move the blast: nothing has exploded at 2.95 s, and one
// explosion is recorded by 3.05 s.
TEST(GrenadeTossTest, OnlyTheFirstThrowArmsTheFuseAndTheBlastReachesFiveUnits) {
  Scene scene("GrenadeToss");
  auto& g = scene.Find<GrenadeToss>();
  // A collider on a child without its own body pushes nothing.
  engine::Object& child = engine::Object::Create("ChildCollider", scene.Named("FarCrate")->Transform());
  // The child is put within the blast's reach while FarCrate itself must stay at rest, so a push
  // passed up to the parent would show in its velocity.
  child.Transform().SetPosition({1, 0, 0});
  child.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  g.TossGrenade({}, 0);
  EXPECT_TRUE(g.IsLive());
  scene.Seconds(1.5f);
  g.TossGrenade({}, 0);
  scene.Seconds(1.45f);
  EXPECT_EQ(scene.Probes().Count("Exploded"), 0);
  scene.Seconds(0.1f);
  EXPECT_EQ(scene.Probes().Count("Exploded"), 1);
  std::vector<std::string> pushed;
  for (const auto& p : scene.Probes().All("Pushed")) {
    // The grenade's own push is left out, as the test is about the crates.
    if (p.text != "Grenade") pushed.push_back(p.text);
  }
  // Sorting makes the comparison independent of the order in which the crates were hit. TwinCrate
  // is expected twice, so duplicates must stay in the list.
  std::sort(pushed.begin(), pushed.end());
  EXPECT_EQ(pushed, (std::vector<std::string>{"NearCrate", "TwinCrate", "TwinCrate"}));
  scene.Seconds(0.1f);
  EXPECT_EQ(scene.Named("Grenade"), nullptr);
  EXPECT_GT(scene.Named("NearCrate")->GetComponent<engine::RigidBody>()->Velocity().x, 0.0f);
  EXPECT_EQ(scene.Named("FarCrate")->GetComponent<engine::RigidBody>()->Velocity(), Vector3());
  // The wait runs well past 4.5 s, when a fuse armed by the second toss would have gone off.
  scene.Seconds(5.0f);
  EXPECT_EQ(scene.Probes().Count("Exploded"), 1);
  scene.ExpectClean();
}

// Point 0 of the band stays at the rest position and point 1 follows the stone.
TEST(SlingshotMechanicTest, TheBandFollowsTheStoneHidesOnAThrowAndShowsOnACancel) {
  Scene scene("Slingshot");
  auto& s = scene.Find<SlingshotMechanic>();
  auto* band = scene.Named("Band")->GetComponent<engine::LineRenderer>();
  engine::Transform& stone = s.Owner().Transform();
  stone.SetPosition({0.5f, -2, 0});
  scene.Step();
  EXPECT_EQ(band->GetPosition(0), Vector3(0, -1, 0));
  EXPECT_EQ(band->GetPosition(1), Vector3(0.5f, -2, 0));
  s.OnThrow({1, 1, 0}, 1.4f);
  EXPECT_FALSE(band->Enabled());
  s.OnReset();
  EXPECT_TRUE(band->Enabled());
  EXPECT_EQ(stone.position(), s.InitialPosition());
  EXPECT_EQ(s.InitialPosition(), Vector3(0, -1, 0));
  // A real drag shorter than the throw's minimum distance is a cancel.
  stone.SetPosition({0.5f, -2, 0});
  // This hides the band first, so that its return after a drag can only come from the cancel.
  s.OnThrow({}, 0);
  // The press lands where the stone shows at its rest position, one unit below the centre of the
  // view. The stone is at (0.5, -2, 0) now, so this drag misses it, while the same drag below
  // grabs it.
  scene.Play(Samples::SampleScript().Drag(Vector2(640, 360 - 62.35f), Vector2(645, 360 - 62.35f), 0.2f));
  EXPECT_FALSE(band->Enabled()) << "the stone moved off the press point: nothing grabbed it";
  stone.SetPosition(s.InitialPosition());
  scene.Step();
  scene.Play(Samples::SampleScript().Drag(Vector2(640, 360 - 62.35f), Vector2(645, 360 - 62.35f), 0.2f));
  EXPECT_TRUE(band->Enabled());
  // Just one cancel is counted in the whole test, although OnReset was also called by hand and one
  // drag missed.
  EXPECT_EQ(scene.Probes().Count("ThrowCancelled"), 1);
}

}  // namespace
