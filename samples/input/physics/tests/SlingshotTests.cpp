// The birds' damage, split, abilities and stop notice; the aiming aid's power, bands,
// crosshair, landing prediction and its end on a drop; and the throw preview's levels of
// detail, ground hit, dots and settings.
#include <gtest/gtest.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "samples/input/physics/SlingshotSamples.h"
#include "samples/input/physics/TrajectoryVisualizer.h"
#include "samples/input/physics/tests/PhysicsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::PhysicsInteraction;
using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;
using physicstest::Scene;
using physicstest::SampleScript;
using physicstest::Screen;
using physicstest::Vector3;

TEST(SlingshotBirdTest, DamageRoundsHalvesToEvenAndTheBlastFallsOffToTheRadius) {
  Scene scene("PhysicsSlingshot");
  auto& bird = scene.On<SlingshotBird>("Bird");
  // The damage fits 10 plus half the speed, with ties going to the even number: speed 9 gives 14.5
  // and so 14, speed 11 gives 15.5 and so 16. Both rows are needed, because always rounding down
  // or always rounding up would pass one of them.
  for (auto [speed, damage] : std::vector<std::pair<float, int>>{{9.0f, 14}, {11.0f, 16}, {0.0f, 10}, {2.0f, 11}})
    EXPECT_EQ(bird.ImpactDamage(speed), damage) << speed;
  // The blast falls off in a straight line from 30 at the centre to 0 at a distance of 3, so half
  // the radius gives 30 * (1 - 1.5 / 3) = 15.
  for (auto [distance, damage] : std::vector<std::pair<float, int>>{{1.5f, 15}, {3.0f, 0}, {0.0f, 30}})
    EXPECT_EQ(bird.BlastDamage(distance), damage) << distance;
}

TEST(SlingshotBirdTest, SplitCopiesFanOutAboutTheFlightDirection) {
  struct Case {
    int count;
    std::vector<float> angles;
  };
  // The figures fit a spacing of 30 / count degrees centred on the flight direction: 3 birds give
  // 10 degrees and so -5 and 5, and 4 birds give 7.5 degrees and so -7.5, 0 and 7.5.
  for (const Case& c : {Case{3, {-5.0f, 5.0f}}, Case{4, {-7.5f, 0.0f, 7.5f}}, Case{1, {}}, Case{2, {0.0f}}}) {
    SCOPED_TRACE(c.count);
    std::vector<float> got;
    // The original bird is one of the count, so there are count - 1 copies with indices 0 to count
    // - 2. For a count of 1 the bound is -1 and the loop does not run.
    for (int i = 0; i <= c.count - 2; ++i) got.push_back(SlingshotBird::SplitAngle(i, c.count));
    // A wrong size has to end the test here, because the next loop uses the same index in both
    // lists.
    ASSERT_EQ(got.size(), c.angles.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.angles[i], 1e-5f);
  }
}

// The bird launched straight along +x at `speed`.
void Launch(Scene& scene, SlingshotBird& bird, float speed) {
  // The velocity is set by hand because HandleThrown is called without the throw component, so no
  // real throw has given the body its speed.
  bird.Owner().GetComponent<engine::RigidBody>()->SetVelocity({speed, 0.0f, 0.0f});
  bird.HandleThrown();
  // One step lets the bird run a frame in flight before a test taps or looks at it.
  scene.Step(1);
}

TEST(SlingshotBirdTest, ATapInFlightUsesTheAbilityOfEachKind) {
  using T = SlingshotBird::BirdType;
  struct Case {
    T type;
    int events;
    float velocityX;  // after the tap
    int birds;
  };
  // From a speed of 4, the speed bird doubles to 8, the boomerang turns to -4, and the split bird
  // keeps 4 but becomes three. The normal bird changes nothing and reports nothing.
  for (const Case& c : {Case{T::Normal, 0, 4.0f, 1}, Case{T::Speed, 1, 8.0f, 1}, Case{T::Boomerang, 1, -4.0f, 1},
                        Case{T::Split, 1, 4.0f, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each kind needs a new scene, since the ability is spent by the tap and the split leaves
    // extra birds behind.
    Scene scene("PhysicsSlingshot");
    auto& bird = scene.On<SlingshotBird>("Bird");
    bird._birdType = c.type;
    Launch(scene, bird, 4.0f);
    scene.Play(SampleScript().Tap({1200, 700}, 2));
    // This holds for the normal bird too: its tap is used up although no ability notice follows.
    EXPECT_TRUE(bird.AbilityUsed());
    EXPECT_EQ(scene.Probes().Count("AbilityActivated"), c.events);
    // The tap takes a few frames, in which the speed may drift a little, so the tolerance is wide
    // but still far smaller than the gaps between the expected speeds.
    EXPECT_NEAR(bird.Owner().GetComponent<engine::RigidBody>()->Velocity().x, c.velocityX, 0.3f);
    EXPECT_EQ(static_cast<int>(scene.Context().Runtime().FindAll<SlingshotBird>().size()), c.birds);
  }
}

TEST(SlingshotBirdTest, ABombExplodesOnItsFirstImpactAfterTheImpactDamage) {
  Scene scene("PhysicsSlingshot");
  auto& bird = scene.On<SlingshotBird>("Bird");
  // The kind is set before the launch, so the first contact already meets a bomb.
  bird._birdType = SlingshotBird::BirdType::Bomb;
  bird.Transform().SetPosition({3.8f, 0.5f, 0.0f});
  std::vector<std::string> order;
  // Both handlers write to one list, which makes their order visible where two separate counters
  // would not.
  bird.OnAbilityActivated += [&] { order.push_back("blast"); };
  bird.OnBirdHit += [&](const engine::Collision&) { order.push_back("hit"); };
  Launch(scene, bird, 8.0f);
  scene.Seconds(0.5f);
  ASSERT_GE(scene.Probes().Count("TargetDamaged"), 2) << "the impact, then the blast";
  // The ability notice comes before the hit notice, because the explosion runs while the impact is
  // still being handled.
  EXPECT_EQ(order, (std::vector<std::string>{"blast", "hit"}));
  EXPECT_EQ(scene.Named("Bird"), nullptr) << "the bomb is gone 0.1 s after the blast";
  scene.ExpectClean();
}

TEST(SlingshotBirdTest, ASlowBirdStopsOnceAndThenIgnoresTaps) {
  Scene scene("PhysicsSlingshot");
  auto& bird = scene.On<SlingshotBird>("Bird");
  Launch(scene, bird, 0.2f);
  // A speed of 0.2 is already slow enough to count as stopped after the single step in Launch.
  EXPECT_TRUE(bird.HasStopped());
  scene.Step(5);
  // The tap would use the ability of a bird in flight, so a spent ability here would mean that the
  // stop was not respected.
  scene.Play(SampleScript().Tap({1200, 700}, 2));
  EXPECT_FALSE(bird.AbilityUsed());
}

TEST(SlingshotBirdTest, HitEffectCopiesEndThemselves) {
  Scene scene("PhysicsSlingshot");
  // This goes through the pointer and the real throw: the finger covers 1.5 units in 0.15 s, about
  // 10 units per second, and lifts while still moving.
  scene.Play(physicstest::SampleScript()
                 .Down(0, Screen(-4.0f, 0.0f))
                 .WaitFrames(2)
                 .MoveAlong(0, Screen(-4.0f, 0.0f), Screen(-2.5f, 0.0f), 0.15f)
                 .Up(0)
                 .Wait(1.0f));
  // Without a hit there would be no effect copy, and finding none later would prove nothing.
  ASSERT_GE(scene.Probes().Count("BirdHit"), 1);
  scene.Seconds(3.0f);
  EXPECT_EQ(scene.Named("HitEffect"), nullptr) << "no copy outlives its effect";
}

TEST(SlingshotIndicatorTest, PowerWidthsColourAndCrosshairFollowThePull) {
  Scene scene("PhysicsSlingshot");
  auto& indicator = scene.Find<SlingshotIndicator>();
  auto& bird = *scene.Named("Bird");
  indicator.HandlePullStart();
  // The position is taken from the slingshot's centre, so the pull is exactly 1.5 units wherever
  // the scene puts the slingshot.
  bird.Transform().SetPosition(indicator.SlingshotCenter() + Vector3(-1.5f, 0.0f, 0.0f));
  // The power and the drawings are brought up to date by the frame, not by the handler, so one
  // step has to pass first.
  scene.Step(1);
  // A pull of 1.5 units giving a power of 0.5 means that full power is reached at 3 units.
  EXPECT_NEAR(indicator.GetCurrentPower(), 0.5f, 1e-4f);
  auto* band = scene.Named("LeftBand")->GetComponent<engine::LineRenderer>();
  // The band width, its colour and the crosshair's scale below are all values for half power;
  // another pull length needs other numbers.
  EXPECT_NEAR(band->style.startWidth, 0.075f, 1e-5f);
  EXPECT_NEAR(band->style.startColor.r, 0.7f, 1e-5f);
  EXPECT_NEAR(band->style.startColor.g, 0.25f, 1e-5f);
  EXPECT_NEAR(band->style.startColor.b, 0.1f, 1e-5f);
  EXPECT_NEAR(scene.Named("Crosshair")->Transform().localScale().x, 0.75f, 1e-5f);
  EXPECT_EQ(indicator.TrajectoryPositions().size(), 30u);
}

TEST(SlingshotIndicatorTest, APlainDropEndsThePullDisplayAndTheStretchLoop) {
  Scene scene("PhysicsSlingshot");
  auto& indicator = scene.Find<SlingshotIndicator>();
  // A press and a lift without moving: the throw component reports a drop.
  scene.Play(SampleScript().Down(0, Screen(-4.0f, 0.0f)).WaitFrames(3).Up(0).WaitFrames(2));
  EXPECT_EQ(scene.Probes().Count("PullStart"), 1);
  EXPECT_FALSE(indicator.IsPulling());
  // The release is reported although nothing was thrown. A listener that started something on the
  // pull can rely on this notice to end it.
  EXPECT_EQ(scene.Probes().Count("PullRelease"), 1);
  EXPECT_FALSE(scene.Named("LeftBand")->GetComponent<engine::LineRenderer>()->Enabled());
  EXPECT_FALSE(scene.Named("AimPath")->GetComponent<engine::LineRenderer>()->Enabled());
  EXPECT_FALSE(scene.Named("Crosshair")->GetComponent<engine::SpriteRenderer>()->Enabled());
  // The stretch sound repeats while the band is held, so the loop flag must be cleared or it would
  // go on after the drop.
  EXPECT_FALSE(scene.Named("Slingshot")->GetComponent<engine::AudioSource>()->Loop());
}

TEST(SlingshotIndicatorTest, TheLandingPredictionStepsToTheGroundOrStopsAtFiveSeconds) {
  const Vector3 g(0.0f, -9.81f, 0.0f);
  // The climb and fall take 2 * 10 / 9.81, about 2.04 s, well inside the limit of five seconds.
  const Vector3 up = SlingshotIndicator::PredictLanding({0, 0, 0}, {0, 10, 0}, g);
  // A plain 0.05 s step would end somewhere below the ground, so such a small tolerance asks for
  // the last step to be cut at height 0.
  EXPECT_NEAR(up.y, 0.0f, 1e-4f) << "from the ground straight up it comes back down";
  const Vector3 far = SlingshotIndicator::PredictLanding({0, 1, 0}, {2, 0, 0}, g);
  EXPECT_NEAR(far.y, 0.0f, 1e-4f);
  // Falling 1 unit takes about 0.45 s, which at 2 units per second is about 0.9 along x; the lower
  // limit of 0.8 leaves room for the stepping.
  EXPECT_GT(far.x, 0.8f);
  // Without gravity the path never comes down, and only the step limit ends the loop.
  const Vector3 never = SlingshotIndicator::PredictLanding({0, 1, 0}, {1, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(never.x, 5.0f, 1e-3f) << "100 steps of 0.05 s";
  EXPECT_NEAR(never.y, 1.0f, 1e-5f);
}

// ---- trajectory ------------------------------------------------------------------------

TEST(TrajectoryVisualizerTest, TheCameraDistanceSetsTheLevelOfDetail) {
  struct Case {
    float distance;
    int level;
    int points;
  };
  Scene scene("PhysicsTrajectory");
  auto& preview = scene.Find<TrajectoryVisualizer>();
  engine::Camera& camera = scene.Context().Camera();
  const Vector3 ball = scene.Named("Ball")->Transform().position();
  preview.Activate();
  // The rows pass through the four levels in turn. The last one comes back from level 3 to level 0
  // at a distance of 10, which shows that the near limit is inclusive and that a change of level
  // works in both directions.
  for (const Case& c : {Case{8, 0, 50}, Case{20, 1, 30}, Case{40, 2, 15}, Case{60, 3, 5}, Case{10, 0, 50}}) {
    SCOPED_TRACE(c.distance);
    // The camera goes straight up from the ball, so the distance between them is exactly the row's
    // number.
    camera.Transform().SetPosition(ball + Vector3(0.0f, c.distance, 0.0f));
    scene.Step(1);
    EXPECT_EQ(preview.GetCurrentLODLevel(), c.level);
    EXPECT_EQ(preview.GetCurrentPointCount(), c.points);
  }
  // The new count is set while the preview is at level 0. Going out to 40 and back to 5 makes it
  // enter the level again, and it must then take 40 and not the earlier 50.
  preview._lodPointCounts[0] = 40;
  camera.Transform().SetPosition(ball + Vector3(0.0f, 40.0f, 0.0f));
  scene.Step(1);
  camera.Transform().SetPosition(ball + Vector3(0.0f, 5.0f, 0.0f));
  scene.Step(1);
  EXPECT_EQ(preview.GetCurrentPointCount(), 40) << "back at level 0 the level's own count";
}

TEST(TrajectoryVisualizerTest, TheFirstGroundHitEndsThePathWithTheMarkerJustAboveIt) {
  Scene scene("PhysicsTrajectory");
  auto& preview = scene.Find<TrajectoryVisualizer>();
  // With the level of detail off, the camera's distance has no say in the number of points.
  preview.SetLODEnabled(false);
  preview.Activate();
  preview.ForceUpdate();
  const int n = preview.GetCurrentPointCount();
  ASSERT_GT(n, 0);
  // Find the step index: the ball falls 2 units in 0.06 s steps.
  int count = 0;
  // The search stops at the first point on the ground, so count - 1 is the index of the hit. If no
  // point reached the ground, it would end at the last point and the height check would fail.
  for (const Vector3& p : preview.GetTrajectoryPoints()) {
    ++count;
    if (p.y <= 1e-4f) break;
  }
  const Vector3 last = preview.GetTrajectoryPoints()[static_cast<std::size_t>(count - 1)];
  EXPECT_NEAR(last.y, 0.0f, 1e-3f) << "the last point is the hit point";
  engine::Object* marker = preview.LandingMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->ActiveSelf());
  // The marker is lifted by 0.05 from the hit point, so it does not lie in the same plane as the
  // ground.
  EXPECT_NEAR(marker->Transform().position().y, last.y + 0.05f, 1e-4f);
  // Activate and ForceUpdate together give just one landing notice.
  EXPECT_EQ(scene.Probes().Count("LandingFound"), 1);
  preview._groundLayer = 0;  // no layer: nothing is ground
  // With an empty layer mask the update finds no ground, so it must hide the marker left from the
  // last update and send no further notice.
  preview.ForceUpdate();
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_EQ(scene.Probes().Count("LandingFound"), 1);
}

TEST(TrajectoryVisualizerTest, DotsAreSpacedAlongThePathUpToTheirPool) {
  Scene scene("PhysicsTrajectory");
  auto& preview = scene.Find<TrajectoryVisualizer>();
  // The preview only hands out its points as const. Writing into that buffer gives UpdateDots a
  // path with known lengths instead of a simulated one.
  auto& points = const_cast<std::vector<Vector3>&>(preview.GetTrajectoryPoints());
  preview._dotSpacing = 0.25f;
  points[0] = {0, 5, 0};
  points[1] = {1, 5, 0};
  points[2] = {2, 5, 0};
  preview.UpdateDots(3);
  // Three points make a path 2 units long, and at a spacing of 0.25 the dots sit at 0, 0.25 and so
  // on up to 1.75. That is eight, with none on the end point itself.
  ASSERT_EQ(preview.VisibleDotCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(preview.Dot(i)->Transform().position().x, 0.25f * static_cast<float>(i), 1e-5f);
  // Fifty points one unit apart give 49 units, enough for 196 dots at this spacing, so the pool
  // size is what limits the number.
  for (int i = 0; i < 50; ++i) points[static_cast<std::size_t>(i)] = {static_cast<float>(i), 5, 0};
  preview.UpdateDots(50);
  EXPECT_EQ(preview.VisibleDotCount(), TrajectoryVisualizer::MAX_DOTS);
  // A single point has no length to place dots along, and the dots shown by the call before must
  // be hidden again.
  preview.UpdateDots(1);
  EXPECT_EQ(preview.VisibleDotCount(), 0);
}

TEST(TrajectoryVisualizerTest, SettersHoldTheirValuesInRange) {
  Scene scene("PhysicsTrajectory");
  auto& preview = scene.Find<TrajectoryVisualizer>();
  struct Case {
    float set, stored;
  };
  // The duration is held between 0.5 and 10 seconds: 20 comes down to 10, 0.1 goes up to 0.5, and
  // 3 stays.
  for (const Case& c : {Case{20, 10}, Case{0.1f, 0.5f}, Case{3, 3}}) {
    preview.SetSimulationDuration(c.set);
    EXPECT_EQ(preview.SimulationDuration(), c.stored);
  }
  // The value also works as the switch: a negative one is stored as 0 and turns air resistance
  // off, while 2 below is stored as 1 and turns it on.
  preview.SetAirResistance(-1.0f);
  EXPECT_FALSE(preview.UsesAirResistance());
  EXPECT_EQ(preview.AirResistance(), 0.0f);
  preview.SetAirResistance(2.0f);
  EXPECT_TRUE(preview.UsesAirResistance());
  EXPECT_EQ(preview.AirResistance(), 1.0f);
}

TEST(TrajectoryVisualizerTest, AReleaseHidesEverything) {
  Scene scene("PhysicsTrajectory");
  auto& preview = scene.Find<TrajectoryVisualizer>();
  // The script ends with the finger still down, so the preview can be checked in the middle of a
  // pull; the next script goes on with the same touch.
  scene.Play(SampleScript().Down(0, Screen(0, 0)).WaitFrames(2).MoveAlong(0, Screen(0, 0), Screen(-1, 0), 0.3f));
  EXPECT_TRUE(preview.IsActive());
  EXPECT_GT(preview.VisibleDotCount(), 0);
  scene.Play(SampleScript().WaitFrames(5).Up(0).WaitFrames(1));  // the finger stood still: a drop
  EXPECT_FALSE(preview.IsActive());
  EXPECT_EQ(preview.VisibleDotCount(), 0);
  // The path, the dots and the marker are separate displays, so each is checked by itself.
  EXPECT_FALSE(preview.LandingMarker()->ActiveSelf());
}

}  // namespace

namespace {

TEST(TrajectoryVisualizerTest, APathUpdateAllocatesNothingOnceWarm) {
  using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;
  physicstest::Scene scene("PhysicsTrajectory");
  auto& preview = scene.Find<TrajectoryVisualizer>();
  preview.OnLandingPointFound = engine::Event<physicstest::Vector3>();  // the scene's probe note allocates
  preview.Activate();
  // The two modes draw the path differently, so each is warmed up and measured for itself.
  for (auto mode : {TrajectoryVisualizer::TrajectoryRenderMode::DottedLine, TrajectoryVisualizer::TrajectoryRenderMode::SolidLine}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The mode is switched before the warm-up, which keeps anything the switch allocates out of
    // the measurement.
    preview.SetRenderMode(mode);
    // The first updates may still grow buffers to their working size; the claim covers only those
    // that follow.
    for (int i = 0; i < 5; ++i) preview.ForceUpdate();
    const std::uint64_t before = bench::AllocationCount();
    // Only ForceUpdate runs between the two readings, and over fifty calls even an allocation that
    // happens just now and then is likely to show.
    for (int i = 0; i < 50; ++i) preview.ForceUpdate();
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
  }
  // If the path missed the ground, the landing part of the update would not have run and the zero
  // above would say nothing about it.
  EXPECT_TRUE(preview.LandingMarker()->ActiveSelf()) << "the measured path hits the ground";
}

}  // namespace
