// The kinematics samples: the swipe detector's distance, speed and direction rules, the
// readout without a text, the throw's respawn rule, the inertia glide and the capped throw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "samples/input/interaction/KinematicsSamples.h"
#include "samples/input/interaction/tests/InteractionTestScene.h"

namespace {

using namespace Samples::Interaction;
using interactiontest::SampleScript;
using interactiontest::Scene;
using interactiontest::Vector2;
using interactiontest::Vector3;

// Every case plays in a scene of its own, so the probe counts start fresh and no stroke inherits
// samples from the one before.
TEST(SwipeDetectorTest, AStrokeNeedsDistanceAndTheSpeedOfItsLastSampleAndPicksOneDirection) {
  const Vector2 c(640, 360);
  struct Case {
    const char* what;
    SampleScript stroke;
    const char* swipe;  // null: none
  };
  // At 60 frames per second, 60 px in four frames is 15 px a frame or 900 px/s, which is refused,
  // while three frames give 20 px a frame or 1200 px/s, which passes. The 40 px stroke runs at
  // 2400 px/s and still fails, so speed can't make up for missing distance.
  const std::vector<Case> cases = {
      {"60 px ending at 900 px/s", SampleScript().Drag(c, c + Vector2(60, 0), 4.0f / 60.0f), nullptr},
      {"40 px however fast", SampleScript().Drag(c, c + Vector2(40, 0), 1.0f / 60.0f), nullptr},
      {"60 px at 1200 px/s", SampleScript().Drag(c, c + Vector2(60, 0), 3.0f / 60.0f), "SwipeRight"},
      {"equal travel up and right is up", SampleScript().Drag(c, c + Vector2(100, 100), 0.05f), "SwipeUp"},
      {"equal travel down and left is down", SampleScript().Drag(c, c + Vector2(-100, -100), 0.05f), "SwipeDown"},
      {"left", SampleScript().Drag(c, c + Vector2(-300, 20), 0.1f), "SwipeLeft"},
      {"fast, then held still before the lift", SampleScript().Drag(c, c + Vector2(300, 0), 0.1f, 0, false).WaitFrames(2).Up(0),
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene scene("SwipeDetector");
    scene.Play(k.stroke);
    scene.Step();
    int total = 0;
    // Summing all four names catches a stroke reported twice: a diagonal that raised both SwipeUp
    // and SwipeRight would give 2 here, although the check on its own name would still pass.
    for (const char* n : {"SwipeLeft", "SwipeRight", "SwipeUp", "SwipeDown"}) total += scene.Probes().Count(n);
    EXPECT_EQ(total, k.swipe ? 1 : 0);
    if (k.swipe) {
      EXPECT_EQ(scene.Probes().Count(k.swipe), 1);
    }
    scene.ExpectClean();
  }
}

TEST(BasicKinematicsExampleTest, WithoutATextTheArrowIsNeverTurnedOrShownOnlyHiddenAtTheRelease) {
  const Vector2 c(640, 360);
  for (bool withText : {true, false}) {
    SCOPED_TRACE(withText);
    Scene scene("BasicKinematics");
    auto& sample = scene.Find<BasicKinematicsExample>();
    if (!withText) sample._debugText = {};
    engine::Object* arrowObject = sample._velocityIndicator.Get();
    // The drag ends with the finger still down, so the arrow can be examined before the release
    // that hides it. Finger 0 is lifted by the second script.
    scene.Play(SampleScript().Drag(c, c + Vector2(0, 300), 0.5f, 0, false));
    EXPECT_EQ(arrowObject->ActiveSelf(), withText);
    if (withText) {
      // Travel straight up the screen, (0, 300), corresponds to a turn of 90 degrees about z.
      EXPECT_NEAR(arrowObject->Transform().eulerAngles().z, 90.0f, 1e-3f);
    }
    scene.Play(SampleScript().Up(0).WaitFrames(1));
    EXPECT_FALSE(arrowObject->ActiveSelf());
    EXPECT_EQ(scene.Probes().Text("Readout").value_or(""), std::string("Drag to see kinematics data..."));
    scene.ExpectClean();
  }
}

TEST(ThrowingMechanicTest, ABodyStillWithinOneUnitOfTheSpawnPointStaysThePickableOne) {
  struct Case {
    float offset;
    bool spawned;
  };
  // The limit itself still counts as near: an offset of exactly 1.0 keeps the body, and 1.5 brings
  // a new one.
  for (const Case& c : {Case{0.5f, false}, Case{1.0f, false}, Case{1.5f, true}}) {
    SCOPED_TRACE(c.offset);
    Scene scene("ThrowingMechanic");
    auto& thrower = scene.Find<ThrowingMechanic>();
    const auto first = thrower.CurrentObject();
    ASSERT_NE(first.Get(), nullptr);
    // The offset is added to (0, -2, 0), the spawn point, so its length is the distance that the
    // respawn rule sees.
    first.Get()->Transform().SetPosition(Vector3(0, -2, 0) + Vector3(0, c.offset, 0));
    thrower.SpawnNewObject();
    EXPECT_EQ(thrower.CurrentObject() != first, c.spawned);
    // The body made when the scene starts has already been counted once, hence 2 after a respawn
    // and 1 without.
    EXPECT_EQ(scene.Probes().Count("ObjectSpawned"), c.spawned ? 2 : 1);
    EXPECT_TRUE(thrower.CurrentObject().Get()->IsKinematic());
    scene.ExpectClean();
  }
}

TEST(InertiaScrollExampleTest, AFastReleaseGlidesAtAHundredthOfItsSpeedAndComesToRest) {
  Scene scene("InertiaScroll");
  // 2000 px/s in x, long enough for the tracker's smoothing to settle.
  scene.Play(SampleScript().Drag({100, 360}, {1100, 360}, 0.5f));
  auto& glider = scene.Find<InertiaScrollExample>();
  // The later checks scale this measured value instead of the nominal 2000, because the smoothing
  // may leave it up to 100 px/s off, far more than their tolerances allow.
  const float tracked = scene.Find<VelocityTrackerInput>().CurrentVelocity().x;
  EXPECT_NEAR(tracked, 2000.0f, 100.0f);
  ASSERT_NE(scene.Probes().Last("GlideStarted"), nullptr);
  EXPECT_NEAR(scene.Probes().Last("GlideStarted")->value, tracked * 0.01f, 1e-4);
  // The release frame already took its share of friction: min(1, 2 × 1/60).
  EXPECT_NEAR(glider.Velocity().x, tracked * 0.01f * (1.0f - 2.0f / 60.0f), 1e-3f);
  EXPECT_NEAR(glider.Velocity().y, 0.0f, 1e-3f);
  // Losing one thirtieth per frame, about 20 units per second falls to 0.316, the square root of
  // 0.1, after roughly 122 frames. Four seconds therefore leave ample time to stop.
  scene.Seconds(4.0f);
  // The glide stops once its squared speed is 0.1 or less (the velocity itself is kept).
  EXPECT_LE(glider.Velocity().sqrMagnitude(), 0.1f);
  EXPECT_GT(glider.Velocity().sqrMagnitude(), 0.0f);
  const float rest = scene.Named("Glider")->Transform().position().x;
  EXPECT_GT(rest, 5.0f);
  scene.Seconds(0.5f);
  // Exact equality is intended: a glide that had merely become very slow would still shift the
  // position during the extra half second.
  EXPECT_EQ(scene.Named("Glider")->Transform().position().x, rest);
  scene.ExpectClean();
}

TEST(VelocityThrowExampleTest, TheImpulseHasHalfTheScreenSpeedInDepthAndNeverExceedsTheCap) {
  Scene scene("VelocityThrow");
  auto& sample = scene.Find<VelocityThrowExample>();
  struct Case {
    Vector2 velocity;
    Vector3 impulse;
  };
  // The factor is 0.05 per px/s, and depth takes half the speed: 100 px/s gives x 5 and z 2.5.
  // Depth stays positive for a downward stroke. For (300, 400) the uncapped impulse (15, 20, 12.5)
  // is 27.95 long, so all three parts shrink by 20 / 27.95, which keeps the direction.
  for (const Case& c : {Case{{0, 0}, {0, 0, 0}}, Case{{100, 0}, {5, 0, 2.5f}}, Case{{0, -200}, {0, -10, 5}},
                        Case{{300, 400}, {10.73313f, 14.31084f, 8.94427f}}}) {
    SCOPED_TRACE(c.velocity.x);
    const Vector3 f = sample.ThrowImpulse(c.velocity);
    EXPECT_NEAR(f.x, c.impulse.x, 1e-3f);
    EXPECT_NEAR(f.y, c.impulse.y, 1e-3f);
    EXPECT_NEAR(f.z, c.impulse.z, 1e-3f);
    // The small allowance covers float rounding when a capped impulse is measured again.
    EXPECT_LE(f.magnitude(), 20.0f + 1e-4f);
  }
  scene.ExpectClean();
}

TEST(MovementPredictorTest, WorldPointsLieOnTheZeroPlane) {
  Scene scene("MovementPredictor");
  // With 100 px to the unit and the origin at x 640, the three points map to x -6.4, 0 and 6.4.
  for (Vector2 p : {Vector2(0, 0), Vector2(640, 360), Vector2(1280, 720)}) {
    const Vector3 w = MovementPredictor::GetWorldPos(p);
    EXPECT_EQ(w.z, 0.0f);
    EXPECT_NEAR(w.x, (p.x - 640.0f) / 100.0f, 1e-4f);
  }
}

}  // namespace
