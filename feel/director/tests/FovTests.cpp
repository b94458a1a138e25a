/*
 * Steps camera field-of-view kicks by hand and compares them with a closed-form envelope, then
 * checks which requests a director lets through. The fixture puts a real CameraFovImpulse on a
 * camera object; the tests call Step on it, so no runtime frames are needed for the curve. The
 * director test swaps in a recorder and uses runtime frames to move time past the gap between
 * kicks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "feel/director/CameraFovImpulse.h"
#include "feel/director/FovDirector.h"

namespace {

using namespace Quorvel::Feel;

// Rises from 0 to 1 with zero slope at both ends, for example 0.2 gives 0.04 * 2.6 = 0.104. It
// does not clamp, so callers keep t within 0 to 1.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

class FovTest : public ::testing::Test {
 protected:
  FovTest() {
    // The runtime and config members are already built when this body runs. The object owns the
    // component, and impulse merely points to it.
    engine::Object& cam = engine::Object::Create("Camera");
    impulse = &cam.AddComponent<CameraFovImpulse>();
    impulse->config = config;
  }
  // Advances the envelope in 0.01 s steps.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) impulse->Step(0.01f);
  }
  engine::Runtime rt;
  std::shared_ptr<GameplayFeelConfig> config = std::make_shared<GameplayFeelConfig>();
  CameraFovImpulse* impulse = nullptr;
};

TEST_F(FovTest, TheTableClearEnvelope) {
  for (float intensity : {1.0f, 0.5f}) {
    SCOPED_TRACE(intensity);
    // The same component is used for both intensities, so the earlier run is stopped before the
    // new scale is set.
    impulse->Stop();
    impulse->SetIntensity(intensity);
    impulse->Play(FovSpec(-3.2f, 0.07f, 0.32f, 0.55f));
    const float amount = -3.2f * intensity;
    for (int i = 1; i <= 95; ++i) {
      impulse->Step(0.01f);
      const float t = i * 0.01f;
      float want = 0.0f;
      // The 1e-5 slack puts boundary samples in the later phase despite float rounding: i = 7
      // counts as hold, not as the end of the attack.
      if (t < 0.07f - 1e-5f) {
        want = SmoothStep(t / 0.07f) * amount;
      } else if (t < 0.39f - 1e-5f) {
        want = amount;
      } else if (t < 0.94f - 1e-5f) {
        // The release starts at 0.07 + 0.32 = 0.39 s and lasts 0.55 s, so the samples at 0.94 and
        // 0.95 s expect 0.
        want = amount * (1 - SmoothStep((t - 0.39f) / 0.55f));
      }
      ASSERT_NEAR(impulse->Offset(), want, 2e-3f) << t;
    }
    EXPECT_FALSE(impulse->Playing());
  }
}

TEST_F(FovTest, KicksAreLimitedAndAWeakerOneNeverInterrupts) {
  impulse->Play(FovSpec(-10.0f, 0.01f, 1.0f, 0.1f));
  Run(2);
  EXPECT_FLOAT_EQ(impulse->Offset(), -4.0f) << "limited to the largest kick";
  impulse->Stop();

  impulse->Play(FovSpec(-3.2f, 0.07f, 0.32f, 0.55f));
  Run(20);
  impulse->Play(FovSpec(-1.2f, 0.03f, 0.04f, 0.22f));  // a heavy break during the table clear
  Run(1);
  // At 0.21 s the first kick is still in its hold, which ends at 0.39 s, so the ignored -1.2
  // request leaves the offset at -3.2.
  EXPECT_FLOAT_EQ(impulse->Offset(), -3.2f);
  while (impulse->Offset() < -1.0f) Run(1);  // released to about -1.0
  const float from = impulse->Offset();
  impulse->Play(FovSpec(-2.0f, 0.05f, 0.06f, 0.3f));  // a multi-break replaces it
  Run(1);
  // One 0.01 s step is a fifth of the 0.05 s attack. From -0.96, say, the offset becomes -0.96 +
  // 0.104 * -1.04, about -1.07, without a jump.
  EXPECT_NEAR(impulse->Offset(), from + SmoothStep(0.2f) * (-2.0f - from), 1e-4f) << "starting from where it was";

  config->fovIntensity = 0.0f;
  CameraFovImpulse& off = engine::Object::Create("Off").AddComponent<CameraFovImpulse>();
  off.config = config;
  off.SetIntensity(config->ResolvedFovIntensity());
  EXPECT_FLOAT_EQ(off.MaxOffset(), 0.0f) << "nothing to widen the camera's limits for";
  off.Play(FovSpec(-3.2f, 0.07f, 0.32f, 0.55f));
  EXPECT_FALSE(off.Playing());
  CameraFovImpulse& bare = engine::Object::Create("Bare").AddComponent<CameraFovImpulse>();
  EXPECT_FLOAT_EQ(bare.MaxOffset(), 4.0f) << "the fallback without a configuration";
}

// Keeps the specs it is handed and reports an offset of 0, so the list shows the director's
// choices alone.
class RecordingImpulse final : public ICameraFovImpulse {
 public:
  float Intensity() const override { return intensity; }
  void SetIntensity(float v) override { intensity = v; }
  float Offset() const override { return 0; }
  float MaxOffset() const override { return 4; }
  void Play(const FovSpec& fovSpec) override { played.push_back(fovSpec); }
  void Stop() override {}
  float intensity = 1.0f;
  std::vector<FovSpec> played;
};

TEST_F(FovTest, TheDirectorsRules) {
  RecordingImpulse rec;
  GameplayFeelConfig cfg;
  FovDirector d(&rec, &cfg, nullptr);
  d.Request(FovMoment::ShotFired, 1.0f);
  EXPECT_TRUE(rec.played.empty()) << "a silent row";
  d.Request(FovMoment::HeavyBreak, 0.5f);  // the silent shot did not start the gap
  ASSERT_EQ(rec.played.size(), 1u);
  // Strength 0.5 halves the heavy break's -1.2 to -0.6, while the hold time is not scaled.
  EXPECT_FLOAT_EQ(rec.played[0].Amount, -0.6f);
  EXPECT_FLOAT_EQ(rec.played[0].Hold, 0.04f);
  d.Request(FovMoment::MultiBreak, 1.0f);
  EXPECT_EQ(rec.played.size(), 1u) << "inside the 0.12 s gap";
  d.Request(FovMoment::TableCleared, 1.0f);
  EXPECT_EQ(rec.played.size(), 2u) << "the table clear ignores the budget";
  // A burst of a hundred requests, frame after frame: three per volley at most.
  CameraFovProfile loud;
  loud.moments.push_back(FovMomentSetting{FovMoment::BallImpact, -1.0f, 0.03f, 0, 0.15f, false, 0, false});
  FovDirector burst(&rec, &cfg, &loud);
  rec.played.clear();
  // Frames 0.2 s apart clear the 0.12 s gap, so after the third kick it is the volley count that
  // refuses the rest.
  for (int frame = 0; frame < 10; ++frame) {
    for (int i = 0; i < 100; ++i) burst.Request(FovMoment::BallImpact, 1.0f);
    rt.Step(0.2);
  }
  EXPECT_EQ(rec.played.size(), 3u);
  burst.BeginVolley();
  burst.Request(FovMoment::BallImpact, 1.0f);
  EXPECT_EQ(rec.played.size(), 4u);
}

}  // namespace
