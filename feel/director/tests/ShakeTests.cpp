/*
 * Checks camera shakes in two halves: which requests a ShakeDirector passes on, and how a
 * CameraShaker moves the camera. The director tests use a recorder in place of the camera and step
 * the runtime to move time between requests. The shaker tests put the real component on an object
 * and compare its position with the rest position, which must come back exactly once a shake ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "feel/director/CameraShaker.h"
#include "feel/director/ShakeDirector.h"

namespace {

using namespace Quorvel::Feel;

// Stores what the director plays and counts stops, so a test can see that Reset reaches the shake
// as well as the director's own limits.
class RecordingShake final : public ICameraShake {
 public:
  float Intensity() const override { return intensity; }
  void SetIntensity(float v) override { intensity = v; }
  void Play(const ShakeSpec& shakeSpec) override { played.push_back(shakeSpec); }
  void Stop() override { ++stops; }
  float intensity = 1.0f;
  std::vector<ShakeSpec> played;
  int stops = 0;
};

class ShakeTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  GameplayFeelConfig config;
  RecordingShake shake;
};

TEST_F(ShakeTest, TheTableClearUsesItsCodedRow) {
  ShakeDirector d(&shake, &config, nullptr);
  d.Request(ShakeMoment::TableCleared, 1.0f);
  ASSERT_EQ(shake.played.size(), 1u);
  EXPECT_FLOAT_EQ(shake.played[0].Amplitude, 0.12f);
  EXPECT_FLOAT_EQ(shake.played[0].Sustain, 0.1f);
  EXPECT_FLOAT_EQ(shake.played[0].Decay, 0.162f);
  EXPECT_FLOAT_EQ(shake.played[0].RollScale, 1.0f);
  d.Request(ShakeMoment::BoosterActivated, 0.5f);
  ASSERT_EQ(shake.played.size(), 2u);
  // Strength 0.5 times the base amplitude 0.12 times this row's 0.7 gives 0.042. It plays with no
  // time passed since the table clear, so the gap does not hold it back.
  EXPECT_FLOAT_EQ(shake.played[1].Amplitude, 0.5f * 0.12f * 0.7f);
}

TEST_F(ShakeTest, VolleyRulesAndRepeatLimits) {
  ShakeDirector d(&shake, &config, nullptr);
  // The rows share one director and one clock, so their order matters. The multi-break plays at 0
  // s, is refused at 0.6 s and again at 0.65 s in the new volley, and plays at 1.15 s, once its
  // one-second limit is over.
  struct Step {
    const char* what;
    double wait;  // seconds stepped before the request
    bool volley;  // a new volley first
    ShakeMoment moment;
    float strength;
    bool plays;
  } steps[] = {
      {"a silent moment", 0, false, ShakeMoment::BallImpact, 1, false},
      {"strength 0", 0, false, ShakeMoment::MultiBreak, 0, false},
      {"the first multi-break", 0, false, ShakeMoment::MultiBreak, 1, true},
      {"within its one-second repeat limit", 0.6, false, ShakeMoment::MultiBreak, 1, false},
      {"the table clear ignores the budget", 0, false, ShakeMoment::TableCleared, 1, true},
      {"a booster ignores it too", 0, false, ShakeMoment::BoosterImpact, 1, true},
      {"its own repeat limit still holds", 0.05, false, ShakeMoment::BoosterImpact, 1, false},
      {"next volley, under a second after the first multi-break", 0, true, ShakeMoment::MultiBreak, 1, false},
      {"past its limit and the gap it shakes again", 0.5, false, ShakeMoment::MultiBreak, 1, true},
  };
  std::size_t expected = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Rows with no wait make their request in the same frame as the row before.
    if (s.wait > 0) rt.Step(s.wait);
    if (s.volley) d.BeginVolley();
    d.Request(s.moment, s.strength);
    if (s.plays) ++expected;
    // The total is cumulative: a refused row must leave it unchanged.
    EXPECT_EQ(shake.played.size(), expected);
  }
  d.Reset();
  EXPECT_EQ(shake.stops, 1);
  // No time has passed since the last multi-break, so this plays only because Reset dropped the
  // repeat limit and the gap.
  d.Request(ShakeMoment::MultiBreak, 1);
  EXPECT_EQ(shake.played.size(), expected + 1) << "a reset clears every gap";
}

TEST_F(ShakeTest, ABurstOfAHundredShakesSpendsOneBudget) {
  CameraShakeProfile loud;
  for (ShakeMoment m : {ShakeMoment::BallImpact, ShakeMoment::ObjectBreak, ShakeMoment::HeavyBreak}) {
    loud.moments.push_back(ShakeMomentSetting{m, 1.0f, 0, 1, 1, false, 0, false});
  }
  ShakeDirector d(&shake, &config, &loud);
  // The casts depend on the numeric values of ShakeMoment: a quarter of the requests use 0, a
  // quarter use 2 and half use 3. Mixing moments shows that they draw on one shared budget.
  for (int i = 0; i < 100; ++i) d.Request(static_cast<ShakeMoment>(i % 4 == 0 ? 0 : (i % 4 == 1 ? 2 : 3)), 1.0f);
  EXPECT_EQ(shake.played.size(), 1u);
  // One shake played and nothing is left, so the default volley allows a single shake; the second
  // half raises that to 4.
  EXPECT_EQ(d.BudgetLeft(), 0);
  config.shakesPerVolley = 4;
  ShakeDirector wide(&shake, &config, &loud);
  shake.played.clear();
  // Twenty frames 0.5 s apart leave room for twenty shakes by spacing alone, so the count of 4 is
  // what stops them.
  for (int frame = 0; frame < 20; ++frame) {
    for (int i = 0; i < 100; ++i) wide.Request(ShakeMoment::BallImpact, 1.0f);
    rt.Step(0.5);
  }
  EXPECT_EQ(shake.played.size(), 4u) << "no more than the volley allows, one per gap";
}

TEST_F(ShakeTest, ProfilesIndexTheirFirstRowPerMoment) {
  CameraShakeProfile p;
  // Holds a duplicate row and one with a value outside the enum: the first row for a moment wins,
  // and the stray one must not disturb the lookup.
  p.moments = {ShakeMomentSetting{ShakeMoment::BallImpact, 0.5f}, ShakeMomentSetting{ShakeMoment::BallImpact, 0.9f},
               ShakeMomentSetting{static_cast<ShakeMoment>(42), 1.0f}};
  EXPECT_FLOAT_EQ(p.Get(ShakeMoment::BallImpact).strength, 0.5f);
  EXPECT_FLOAT_EQ(p.Get(ShakeMoment::MultiBreak).strength, 0.3f) << "the coded row where none is authored";
  // An unknown moment falls back to the BallImpact row.
  EXPECT_EQ(CameraShakeProfile::Default(static_cast<ShakeMoment>(42)).moment, ShakeMoment::BallImpact);
  p.moments[0].strength = 0.2f;
  // The row was edited in place after lookups had been made; after Rebuild the lookup returns 0.2
  // instead of 0.5.
  p.Rebuild();
  EXPECT_FLOAT_EQ(p.Get(ShakeMoment::BallImpact).strength, 0.2f);
}

class ShakerTest : public ShakeTest {
 protected:
  ShakerTest() {
    engine::Object& cam = engine::Object::Create("Camera");
    // Placed before the shaker is added, so the shaker's rest position is this point and not the
    // origin.
    cam.Transform().SetLocalPosition({1, 2, -10});
    auto cfg = std::make_shared<GameplayFeelConfig>();
    shaker = &cam.AddComponent<CameraShaker>();
    shaker->config = cfg;
    camera = &cam;
  }
  CameraShaker* shaker;
  engine::Object* camera;
};

TEST_F(ShakerTest, AmplitudeHoldsThenDecays) {
  shaker->Play(ShakeSpec(0.12f, 0.1f, 0.162f, 1.0f));
  const double frame = 0.01;
  // Ten steps of 0.01 s use up exactly the 0.1 s sustain.
  for (int i = 0; i < 10; ++i) rt.Step(frame);
  EXPECT_FLOAT_EQ(shaker->Amplitude(), 0.12f) << "full amplitude through the sustain";
  for (int i = 0; i < 20; ++i) {
    rt.Step(frame);
    const engine::Vector3 offset = camera->Transform().localPosition() - shaker->RestPosition();
    EXPECT_LE(std::fabs(offset.x), 0.12f + 1e-5f);
    // The shake moves the camera within its own plane and leaves its depth alone.
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
  }
  // After 0.2 s of decay the amplitude is 0.12 * exp(-1.235), about 0.035. The tolerance of 8% of
  // the start value leaves room for decay applied in steps.
  EXPECT_NEAR(shaker->Amplitude(), 0.12f * std::exp(-0.2f / 0.162f), 0.12f * 0.08f);
  // At 0.01 this is weaker than the 0.035 or so still running, so the stronger shake keeps its
  // decay time and takes just the longer sustain.
  shaker->Play(ShakeSpec(0.01f, 0.5f, 0.5f, 1.0f));
  EXPECT_FLOAT_EQ(shaker->Decay(), 0.162f) << "a weaker shake only extends the sustain";
  EXPECT_FLOAT_EQ(shaker->SustainLeft(), 0.5f);
  // Six seconds is far beyond the 0.5 s sustain and the decay. The exact comparison below means
  // that settling writes the rest position back instead of leaving a tiny offset.
  for (int i = 0; i < 300; ++i) rt.Step(0.02);
  EXPECT_TRUE(shaker->Settled());
  EXPECT_EQ(camera->Transform().localPosition(), engine::Vector3(1, 2, -10)) << "back at rest";
}

TEST_F(ShakerTest, IntensityZeroAndStop) {
  shaker->SetIntensity(0.0f);
  shaker->Play(ShakeSpec(0.12f, 0.1f, 0.162f, 1.0f));
  EXPECT_TRUE(shaker->Settled());
  shaker->SetIntensity(1.0f);
  shaker->Play(ShakeSpec(0.12f, 0.1f, 0.162f, 1.0f));
  rt.Step(0.02);
  shaker->Stop();
  EXPECT_TRUE(shaker->Settled());
  // No frame runs after Stop, so the call itself puts the camera back.
  EXPECT_EQ(camera->Transform().localPosition(), engine::Vector3(1, 2, -10));
  camera->Transform().SetLocalPosition({0, 5, -8});
  // Takes the current position as the new rest. The shake has been stopped first, so no shake
  // offset is captured in it.
  shaker->ResetRestPose();
  EXPECT_EQ(shaker->RestPosition(), engine::Vector3(0, 5, -8));
  // A zero frame time must not produce a division by zero that turns the amplitude into NaN.
  rt.Step(0.0);  // a frame of no time
  EXPECT_TRUE(std::isfinite(shaker->Amplitude()));
}

}  // namespace
