/*
 * Checks the sparkle emitter through the state it leaves in its particle system: shape, playing
 * flag, particles and emission rate. Each test builds an emitter on the shared canvas scene,
 * drives it by burst, intensity, enabled state or director tier, and reads the result back through
 * Ps and Rate. A test that wants a tier in force from the start must register its director before
 * Build, because Build activates the node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ui/screens/effects/UiSparkleEmitter.h"
#include "ui/screens/effects/tests/EffectsTestScene.h"

namespace {

using namespace Quorvel::UI;
using effectstest::PerformanceTier;
using engine::Vector2;
using engine::Vector3;

class SparkleTest : public effectstest::EffectsScene {
 protected:
  // Particle settings and area are filled in while the node is still inactive, so the emitter
  // first wakes with its final values and takes 12 as its authored rate. The renderer scale of 2
  // makes canvas units and particle units differ, which exposes a missing conversion.
  UiSparkleEmitter& Build(Vector2 size, UiSparkleEmitter::Area area = UiSparkleEmitter::Area::Rect) {
    engine::Object& o = ParticleNode("Sparkles", size);
    auto* ps = o.GetComponent<engine::ParticleSystem>();
    ps->main.startSize = engine::ParticleValue::Between(4.0f, 8.0f);
    ps->main.startLifetime = 2.0f;
    ps->emission.rateOverTime = 12.0f;
    o.GetComponent<engine::UiParticles>()->scale = 2.0f;
    auto& e = o.AddComponent<UiSparkleEmitter>();
    e.area = area;
    o.SetActive(true);
    Step();
    return e;
  }
  static engine::ParticleSystem& Ps(UiSparkleEmitter& e) { return *e.Owner().GetComponent<engine::ParticleSystem>(); }
  static float Rate(UiSparkleEmitter& e) { return Ps(e).emission.rateOverTime.Multiplier(); }
};

TEST_F(SparkleTest, FitsTheShapeToItsRectangleInTheRenderersUnits) {
  UiSparkleEmitter& rect = Build({400, 300});
  EXPECT_TRUE(Ps(rect).main.useUnscaledTime);
  EXPECT_EQ(Ps(rect).shape.shape, engine::ParticleShape::Rectangle);
  // 400 x 300 canvas units divided by the renderer scale of 2 give 200 x 150.
  EXPECT_EQ(Ps(rect).shape.scale, Vector3(200.0f, 150.0f, 1.0f));

  UiSparkleEmitter& disc = Build({400, 300}, UiSparkleEmitter::Area::Ellipse);
  EXPECT_EQ(Ps(disc).shape.shape, engine::ParticleShape::Circle);
  // A circle of radius 0.5 has a diameter of one, so the same full-size scale as for the rectangle
  // stretches it into an ellipse that fills the node.
  EXPECT_EQ(Ps(disc).shape.radius, 0.5f);
  EXPECT_EQ(Ps(disc).shape.radiusThickness, 1.0f);

  auto& node = *disc.Owner().GetComponent<engine::UiRect>();
  node.SetSizeDelta({600, 100});
  Step();
  EXPECT_EQ(Ps(disc).shape.scale, Vector3(300.0f, 50.0f, 1.0f));
  node.SetSizeDelta({0, 100});  // a rectangle without width leaves the shape alone
  Step();
  EXPECT_EQ(Ps(disc).shape.scale, Vector3(300.0f, 50.0f, 1.0f));
}

TEST_F(SparkleTest, BurstEmitsARingInsideTheShape) {
  UiSparkleEmitter& e = Build({400, 200});  // half extents 100 x 50 in renderer units
  e.burstSpeed = {3.0f, 1.0f};              // given in reverse
  const int count = 8;
  e.Burst(count);
  engine::ParticleSystem& ps = Ps(e);
  EXPECT_TRUE(ps.IsPlaying());
  ASSERT_EQ(ps.ParticleCount(), count);
  constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const auto& p = ps.Particles()[i];
    const float speed = std::hypot(p.velocity.x, p.velocity.y);
    EXPECT_GE(speed, 1.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    EXPECT_EQ(p.velocity.z, 0.0f);
    // Slot i of the ring, jittered by at most 0.35 of a slot.
    float angle = std::atan2(p.velocity.y, p.velocity.x);
    // atan2 returns negative angles for the second half of the ring. Slot 6 of 8 comes back as
    // about -2, which is below 5, so adding 8 restores 6; slot 0 may stay slightly negative.
    float slot = angle / TwoPi * count;
    if (slot < i - 1.0f) slot += count;
    EXPECT_NEAR(slot, static_cast<float>(i), 0.35f + 1e-3f);
    // The position lies on the same ray, between 0.15 and 0.6 of the half extents.
    const float rx = p.position.x / 100.0f, ry = p.position.y / 50.0f;
    const float r = std::hypot(rx, ry);
    EXPECT_GE(r, 0.15f - 1e-4f);
    EXPECT_LE(r, 0.6f + 1e-4f);
    EXPECT_NEAR(std::atan2(ry, rx), angle, 1e-3f);
    // Burst particles are expected at 1.25 times the authored size, so the range 4 to 8 becomes 5
    // to 10.
    EXPECT_GE(p.startSize, 4.0f * 1.25f - 1e-4f);
    EXPECT_LE(p.startSize, 8.0f * 1.25f + 1e-4f);
  }
}

TEST_F(SparkleTest, BurstsNeedACountAndAnEnabledEmitter) {
  UiSparkleEmitter& e = Build({400, 200});
  e.Burst(0);
  e.Burst(-3);
  EXPECT_EQ(Ps(e).ParticleCount(), 0);
  EXPECT_FALSE(Ps(e).IsPlaying());
  e.SetEnabled(false);
  e.Burst(5);
  EXPECT_EQ(Ps(e).ParticleCount(), 0);
  e.SetEnabled(true);
  // PlayCue takes no count; the emitter's default gives seven particles.
  e.PlayCue();
  EXPECT_EQ(Ps(e).ParticleCount(), 7);
}

TEST_F(SparkleTest, AmbientRateFollowsIntensityAndTierWhileBurstsStillEmit) {
  UseDirector(PerformanceTier::Low);
  UiSparkleEmitter& e = Build({400, 200});
  EXPECT_EQ(e.AuthoredRate(), 12.0f);
  EXPECT_EQ(Rate(e), 0.0f);
  e.Burst(5);
  EXPECT_EQ(Ps(e).ParticleCount(), 5);

  director.Set(PerformanceTier::Medium);
  EXPECT_NEAR(Rate(e), 12.0f, 1e-5f);
  e.SetIntensity(1.5f);
  EXPECT_NEAR(Rate(e), 18.0f, 1e-5f);
  e.SetIntensity(-2.0f);
  EXPECT_EQ(e.intensity, 0.0f);
  EXPECT_EQ(Rate(e), 0.0f);
  e.SetIntensity(1.0f);

  e.SetEnabled(false);
  // Disabling must drop the subscription. The switch to Low that follows therefore leaves the rate
  // at 12, and enabling again reads the current tier and brings it to 0.
  EXPECT_EQ(director.Listeners(), 0);
  director.Set(PerformanceTier::Low);
  EXPECT_NEAR(Rate(e), 12.0f, 1e-5f);  // not listening while disabled
  e.SetEnabled(true);
  EXPECT_EQ(Rate(e), 0.0f);
}

// A director removed from the services (and freed) is neither read nor unsubscribed from.
TEST_F(SparkleTest, ADirectorThatWentAwayIsLeftAlone) {
  auto gone = std::make_unique<effectstest::FakeDirector>();
  gone->tier = PerformanceTier::Low;
  Quorvel::Core::GameServices::Register<Quorvel::Performance::IPerformanceDirector>(gone.get());
  UiSparkleEmitter& e = Build({400, 200});
  EXPECT_EQ(Rate(e), 0.0f);
  Quorvel::Core::GameServices::Unregister<Quorvel::Performance::IPerformanceDirector>();
  gone.reset();
  // The new intensity forces the rate to be worked out after the director is freed: 12 x 2 = 24
  // shows that its Low tier no longer counts.
  e.SetIntensity(2.0f);
  EXPECT_NEAR(Rate(e), 24.0f, 1e-5f);
  e.SetEnabled(false);
  e.SetEnabled(true);
  EXPECT_NEAR(Rate(e), 24.0f, 1e-5f);
}

TEST_F(SparkleTest, AmbientEmissionKeepsTheAuthoredRateWithoutADirector) {
  UiSparkleEmitter& e = Build({400, 200});
  EXPECT_NEAR(Rate(e), 12.0f, 1e-5f);
  Ps(e).Play();
  for (int i = 0; i < 60; ++i) Step();
  // Sixty steps of 1/60 s at 12 per second emit about 12, and the 2 s lifetime means none has
  // expired yet; the tolerance of one covers fractional accumulation.
  EXPECT_NEAR(Ps(e).ParticleCount(), 12, 1);  // a second of ambient emission, unscaled
}

}  // namespace
