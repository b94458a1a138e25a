// The flick samples: attack classes and cooldown, the physics impulse with its cap and the
// screen density (0 counts as 160), the scroll velocity cap and the stroke line's hide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "samples/input/interaction/FlickSamples.h"
#include "samples/input/interaction/tests/InteractionTestScene.h"

namespace {

using namespace Samples::Interaction;
using interactiontest::SampleScript;
using interactiontest::Scene;
using interactiontest::Vector2;

// Derives speed and angle from the velocity so that the three agree, the angle in degrees: (0,
// 2000) gives speed 2000 and angle 90. Start and end positions keep their defaults.
FlickRecord Flick(Vector2 velocity) {
  auto d = std::make_shared<FlickData>();
  d->Velocity = velocity;
  d->Speed = velocity.magnitude();
  d->Angle = std::atan2(velocity.y, velocity.x) * 57.29578f;
  return d;
}

TEST(FlickCombatSystemTest, SpeedPicksTheAttackAtTheThresholds) {
  Scene scene("FlickCombat");
  auto& combat = scene.Find<FlickCombatSystem>();
  using A = FlickCombatSystem::AttackType;
  struct Case {
    float speed;
    A type;
  };
  // Both thresholds belong to the stronger class: 1000 is already Normal and 1500 already Heavy,
  // while 999.9 and 1499 stay below.
  for (const Case& c : {Case{600, A::Light}, Case{999.9f, A::Light}, Case{1000, A::Normal}, Case{1499, A::Normal},
                        Case{1500, A::Heavy}, Case{9000, A::Heavy}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(combat.ClassifyAttack(c.speed), c.type);
  }
  EXPECT_STREQ(FlickCombatSystem::TriggerName(A::Normal), "NormalAttack");
}

TEST(FlickCombatSystemTest, TheCooldownIgnoresFlicksWithinThreeTenthsOfTheLastAttack) {
  struct Case {
    const char* what;
    std::vector<float> at;  // program times of the flicks
    int accepted;
  };
  // The cooldown also counts from time zero, so a flick at 0.2 s is refused. In the last case 0.85
  // is 0.35 s after the accepted attack at 0.5; had the ignored flick at 0.7 restarted the wait,
  // only 0.15 s would have passed.
  const std::vector<Case> cases = {{"inside the first 0.3 s", {0.2f}, 0},
                                   {"0.2 s after an attack", {0.5f, 0.7f}, 1},
                                   {"just past 0.3 s after an attack", {0.5f, 0.82f}, 2},
                                   {"an ignored flick does not restart the cooldown", {0.5f, 0.7f, 0.85f}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("FlickCombat");
    auto& combat = scene.Find<FlickCombatSystem>();
    // Frames are stepped until the clock reaches the wanted time; the small allowance keeps float
    // rounding from adding a frame.
    for (float t : c.at) {
      while (engine::Time::Now() + 1e-4f < t) scene.Step();
      combat.HandleFlick(Flick({2000, 0}));
    }
    EXPECT_EQ(scene.Probes().Count("Attack"), c.accepted);
    scene.ExpectClean();
  }
}

TEST(FlickCombatSystemTest, TheRecogniserTakesTheLightThresholdAsItsMinimumSpeed) {
  Scene scene("FlickCombat");
  const auto& flick = scene.Find<FlickInput>();
  EXPECT_EQ(flick._flickVelocityThreshold, 600.0f);
  EXPECT_EQ(flick._flickMinDistance, 30.0f);
  EXPECT_EQ(flick._flickMaxDuration, 0.5f);
}

class ScreenDensity : public ::testing::Test {
 protected:
  // The density is global state, so it is put back after each test, even a failed one, and cannot
  // leak into the next.
  void TearDown() override { engine::Screen::Reset(); }
};

TEST_F(ScreenDensity, ThePhysicsImpulseIsCappedAndScaledByDensityWithAnUnknownDensityAs160) {
  Scene scene("FlickPhysics");
  auto& physics = scene.Find<FlickPhysicsObject>();
  struct Case {
    Vector2 velocity;
    float dpi;
    Vector2 force;
  };
  // The expected forces follow from velocity times 0.01 plus 5 upwards, then the cap at 50, then
  // 160 / dpi. So (0, 3000) gives 30 + 5 = 35, halved at 320 dpi. (0, -6000) gives -55, is capped
  // to -50 and doubles to -100 at 80 dpi, which shows that the cap comes before the density.
  const std::vector<Case> cases = {
      {{0, 3000}, 160, {0, 35}},  {{0, 6000}, 160, {0, 50}},   {{0, 3000}, 320, {0, 17.5f}},
      {{0, 3000}, 0, {0, 35}},    {{3000, -500}, 160, {30, 0}}, {{0, -6000}, 80, {0, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    engine::Screen::SetDpi(c.dpi);
    const Vector2 f = physics.CalculateForce(*Flick(c.velocity));
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
    EXPECT_NEAR(f.x, c.force.x, 1e-3f);
    EXPECT_NEAR(f.y, c.force.y, 1e-3f);
  }
  // Negative settings are stored as zero, so they cannot reverse the throw.
  physics.SetForceMultiplier(-1.0f);
  physics.SetMaxForce(-5.0f);
  EXPECT_EQ(physics._forceMultiplier, 0.0f);
  EXPECT_EQ(physics._maxForce, 0.0f);
}

TEST_F(ScreenDensity, AFlickOnAScreenOfUnknownDensityThrowsTheBodyWithFiniteMotion) {
  // Set before the scene is built, so that setup and flick both run with the unknown density.
  engine::Screen::SetDpi(0.0f);
  Scene scene("FlickPhysics");
  // Goes through the recogniser instead of calling the handler: 200 px in 0.1 s is about 2000
  // px/s.
  scene.Play(SampleScript().Flick({640, 360}, {640, 560}, 0.1f).Wait(0.5f));
  EXPECT_EQ(scene.Probes().Count("FlickThrown"), 1);
  EXPECT_GT(scene.Named("Crate")->Transform().position().y, 0.5f);
  scene.ExpectClean();
}

TEST(FlickScrollViewTest, TheScrollVelocityIsTheFlickTimesTheFactorCappedInLength) {
  Scene scene("FlickScroll");
  auto& view = scene.Find<FlickScrollView>();
  struct Case {
    Vector2 velocity, scroll;
  };
  // The factor is 0.001: 8000000 becomes 8000 and is cut to 5000, while (-3000, 4000) has a length
  // of exactly 5000 and passes unchanged.
  for (const Case& c : {Case{{8000000, 0}, {5000, 0}}, Case{{0, 2000}, {0, 2}}, Case{{-3e6f, 4e6f}, {-3000, 4000}}}) {
    const Vector2 v = view.CalculateScrollVelocity(*Flick(c.velocity));
    EXPECT_NEAR(v.x, c.scroll.x, 1e-2f);
    EXPECT_NEAR(v.y, c.scroll.y, 1e-2f);
  }
  auto& scroll = *scene.Named("ScrollView")->GetComponent<engine::UiScrollRect>();
  EXPECT_TRUE(scroll.inertia);
  view.HandleFlick(Flick({0, 2000}));
  EXPECT_NEAR(scroll.velocity().y, 2.0f, 1e-4f);
  view.StopScroll();
  EXPECT_EQ(scroll.velocity().y, 0.0f);
  view.SetVelocityMultiplier(-1.0f);
  view.SetMaxScrollVelocity(-1.0f);
  EXPECT_EQ(view._velocityMultiplier, 0.0f);
  EXPECT_EQ(view._maxScrollVelocity, 0.0f);
}

TEST(BasicFlickExampleTest, EachLineHidesHalfASecondAfterItsOwnFlick) {
  Scene scene("BasicFlick");
  auto& sample = scene.Find<BasicFlickExample>();
  auto& line = *scene.Named("FlickLine")->GetComponent<engine::LineRenderer>();
  EXPECT_FALSE(line.Enabled());
  auto flick = std::make_shared<FlickData>(*Flick({2000, 0}));
  flick->StartPosition = {640, 360};
  flick->EndPosition = {840, 360};
  sample.HandleFlick(flick);
  EXPECT_TRUE(line.Enabled());
  // Point 1 is the stroke's end: 200 px right of the screen point that maps to x 0 come out as 2
  // world units.
  EXPECT_NEAR(line.GetPosition(1).x, 2.0f, 1e-4f);
  scene.Seconds(0.3f);
  sample.HandleFlick(flick);  // redrawn 0.3 s later
  // Now 0.55 s after the first flick and 0.25 s after the second, whose own hide would only be due
  // at 0.8 s. A hidden line here can only come from the first flick's timer.
  scene.Seconds(0.25f);
  EXPECT_FALSE(line.Enabled()) << "the first flick's hide also hides the redrawn line";
  scene.ExpectClean();
}

}  // namespace
