/*
 * Checks the fit at two levels. The ConfettiFitSolve tests call the arithmetic alone, with a table
 * for the scale and a separate test for the emitter's geometry. The UiConfettiFitTest cases build
 * a particle object in a scene, change its rectangle, canvas scale or tier from outside and read
 * the results off the engine components. Expected values are written out as the sums that produce
 * them, so a changed constant in Solve shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/UiCanvasScaler.h"
#include "ui/screens/effects/ConfettiFit.h"
#include "ui/screens/effects/UiConfettiFit.h"
#include "ui/screens/effects/tests/EffectsTestScene.h"

namespace {

using namespace Quorvel::UI;
using effectstest::PerformanceTier;
using engine::Vector2;
using engine::Vector3;

// The rectangle is centred on the origin, so the emitter's x comes out as 0. The shape's height is
// negative to show that Solve uses its absolute value, and the authored x and y of 5 and 6 differ
// from the results, which keep only z.
ConfettiFitInput Input(float width, float height = 400.0f) {
  ConfettiFitInput in;
  in.Rect = {-width * 0.5f, -height * 0.5f, width, height};
  in.SmallestPiece = 10.0f;
  in.LargestPiece = 20.0f;
  in.AuthoredShapeScale = {1.0f, -24.0f, 2.0f};
  in.AuthoredShapePosition = {5.0f, 6.0f, 7.0f};
  in.Dpi = 0.0f;  // no physical floor unless a case sets one
  return in;
}

// For invalid rows `scale` is 0 and `floor` false, the defaults that ConfettiFitResult::Invalid
// returns.
struct SolveCase {
  const char* name;
  ConfettiFitInput input;
  bool valid;
  float scale;
  bool floor;
};

TEST(ConfettiFitSolve, ScaleFollowsTheWidthWithinLimitsAndThePhysicalFloor) {
  // Takes the input by value and returns the changed copy, so one row's change does not reach
  // another.
  auto with = [](ConfettiFitInput in, auto change) {
    change(in);
    return in;
  };
  // At a reference width of 1080, 540 gives 0.5 and is lifted to 0.8, while 2160 gives 2 and is
  // cut to 1.6. The rows at 1080 have a width factor of 1, which leaves the physical floor as the
  // only thing that moves the scale.
  const SolveCase cases[] = {
      {"half the reference width clamps to 0.8", Input(540), true, 0.8f, false},
      {"twice the reference width is 1.6 at most", Input(2160), true, 1.6f, false},
      {"three times still 1.6", Input(3240), true, 1.6f, false},
      {"the authored scale multiplies", with(Input(1080), [](auto& i) { i.BaseScale = 2.0f; }), true, 2.0f, false},
      {"a reversed range is the same range",
       with(Input(540), [](auto& i) { i.WidthFitRange = {1.6f, 0.8f}; }), true, 0.8f, false},
      {"a zero range becomes 0.01", with(Input(540), [](auto& i) { i.WidthFitRange = {0.0f, 0.0f}; }), true, 0.01f,
       false},
      {"160 dpi lifts a 10-unit piece to 2.5 mm",
       with(Input(1080), [](auto& i) { i.Dpi = 160.0f; }), true, 2.5f / 25.4f * 160.0f / 10.0f, true},
      {"a 2-unit piece is lifted three times at most",
       with(Input(1080), [](auto& i) {
         i.Dpi = 160.0f;
         // The piece would need about 7.9 times its size to reach 15.7 pixels, so the limit of 3
         // decides. The floor still counts as applied although the target is not met.
         i.SmallestPiece = 2.0f;
       }),
       true, 3.0f, true},
      {"a large enough piece keeps its scale",
       with(Input(1080), [](auto& i) {
         i.Dpi = 160.0f;
         // Sixteen pixels lie just above the 15.7 wanted, so this row guards the comparison
         // closely.
         i.SmallestPiece = 16.0f;
       }),
       true, 1.0f, false},
      {"the canvas scale counts towards the pixels",
       with(Input(1080), [](auto& i) {
         i.Dpi = 160.0f;
         // Ten units at two pixels each make 20 pixels, enough without a lift.
         i.CanvasScaleFactor = 2.0f;
       }),
       true, 1.0f, false},
      {"no floor without a millimetre size",
       with(Input(1080), [](auto& i) {
         i.Dpi = 160.0f;
         // A zero size switches the floor off even though the dpi is known.
         i.MinPieceMillimeters = 0.0f;
       }),
       true, 1.0f, false},
      {"1 unit wide is invalid", Input(1, 500), false, 0.0f, false},
      {"1 unit high is invalid", Input(500, 1), false, 0.0f, false},
      {"no authored scale is invalid", with(Input(1080), [](auto& i) { i.BaseScale = 0.0f; }), false, 0.0f, false},
      {"no reference width is invalid", with(Input(1080), [](auto& i) { i.ReferenceWidth = 0.0f; }), false, 0.0f,
       false},
      {"a NaN width is invalid", Input(std::nanf("")), false, 0.0f, false},
  };
  for (const SolveCase& c : cases) {
    // Names the row in a failure; the EXPECT checks let the remaining rows run.
    SCOPED_TRACE(c.name);
    const ConfettiFitResult r = ConfettiFit::Solve(c.input);
    EXPECT_EQ(r.IsValid, c.valid);
    EXPECT_NEAR(r.Scale, c.scale, 1e-4f);
    EXPECT_EQ(r.PhysicalFloorApplied, c.floor);
    if (!c.valid) {
      // The shape must be zero as well, so no half-computed geometry comes back with an invalid
      // result.
      EXPECT_EQ(r.ShapeScale.x, 0.0f);
    }
  }
}

TEST(ConfettiFitSolve, EmitterSpansTheWidthJustAboveTheTopInScaledUnits) {
  ConfettiFitInput in = Input(540, 300);
  // Moved off centre so that the top edge, -100 + 300 = 200, differs from half the height, 150.
  // Using the height alone would fail here.
  in.Rect = {-270.0f, -100.0f, 540.0f, 300.0f};
  const ConfettiFitResult r = ConfettiFit::Solve(in);  // scale 0.8
  ASSERT_TRUE(r.IsValid);
  EXPECT_NEAR(r.ShapePosition.x, 0.0f, 1e-4f);
  // top edge 200 / 0.8, half the emitter's height (|-24| / 2), half a 20-unit piece's diagonal
  EXPECT_NEAR(r.ShapePosition.y, 250.0f + 12.0f + 20.0f * 0.7072f, 1e-3f);
  EXPECT_EQ(r.ShapePosition.z, 7.0f);
  EXPECT_NEAR(r.ShapeScale.x, 540.0f * 1.1f / 0.8f, 1e-3f);
  EXPECT_EQ(r.ShapeScale.y, -24.0f);
  EXPECT_EQ(r.ShapeScale.z, 2.0f);

  // Coverage is raised to 1, so the emitter is 540 / 0.8 = 675 wide instead of 742.5. The negative
  // piece counts as 0 and adds nothing above the edge.
  in.WidthCoverage = 0.5f;  // less than the rectangle is not used
  in.LargestPiece = -3.0f;  // nor a negative piece
  const ConfettiFitResult narrow = ConfettiFit::Solve(in);
  EXPECT_NEAR(narrow.ShapeScale.x, 540.0f / 0.8f, 1e-3f);
  EXPECT_NEAR(narrow.ShapePosition.y, 250.0f + 12.0f, 1e-3f);
}

class UiConfettiFitTest : public effectstest::EffectsScene {
 protected:
  // The authored values are written before the component is added, because Capture reads them
  // once. The size range is given with the larger value first, so these tests also rely on Capture
  // sorting it: a start size of 10 means pieces from 10 to 30.
  UiConfettiFit& Build(Vector2 size, float startSize = 10.0f) {
    engine::Object& o = ParticleNode("Confetti", size);
    auto* ps = o.GetComponent<engine::ParticleSystem>();
    ps->main.startSize = engine::ParticleValue::Between(startSize * 3.0f, startSize);
    ps->emission.rateOverTime = 40.0f;
    ps->shape.scale = {1.0f, 30.0f, 1.0f};
    o.GetComponent<engine::UiParticles>()->scale = 1.0f;
    auto& fit = o.AddComponent<UiConfettiFit>();
    o.SetActive(true);
    Step();
    return fit;
  }
  static engine::ParticleSystem& Ps(UiConfettiFit& f) { return *f.Owner().GetComponent<engine::ParticleSystem>(); }
  static engine::UiParticles& Ui(UiConfettiFit& f) { return *f.Owner().GetComponent<engine::UiParticles>(); }
  static engine::UiRect& Rect(UiConfettiFit& f) { return *f.Owner().GetComponent<engine::UiRect>(); }
};

TEST_F(UiConfettiFitTest, FitsWhenEnabledAndRefitsWhenTheRectangleChanges) {
  UiConfettiFit& fit = Build({540, 400});
  ASSERT_TRUE(fit.LastResult().IsValid);
  EXPECT_NEAR(Ui(fit).scale, 0.8f, 1e-5f);
  EXPECT_NEAR(Ps(fit).shape.scale.x, 540.0f * 1.1f / 0.8f, 1e-3f);
  EXPECT_EQ(Ps(fit).shape.scale.y, 30.0f);
  // top edge 200 / 0.8 + 15 + half the diagonal of the larger (30-unit) piece
  EXPECT_NEAR(Ps(fit).shape.position.y, 250.0f + 15.0f + 30.0f * 0.7072f, 1e-3f);

  // Only the rectangle is touched and the canvas scale stays the same, so the new scale has to
  // come through the change event.
  Rect(fit).SetSizeDelta({2160, 400});
  Step();
  EXPECT_NEAR(Ui(fit).scale, 1.6f, 1e-5f);

  // A rectangle too thin to fit leaves the confetti as it was.
  const Vector3 shape = Ps(fit).shape.scale;
  // A width of 1 fails the check for more than 1, and Refit returns before it stores or writes
  // anything.
  Rect(fit).SetSizeDelta({1, 500});
  Step();
  EXPECT_NEAR(Ui(fit).scale, 1.6f, 1e-5f);
  EXPECT_EQ(Ps(fit).shape.scale, shape);
  EXPECT_NEAR(fit.LastResult().Scale, 1.6f, 1e-5f);
}

TEST_F(UiConfettiFitTest, ThePhysicalFloorFollowsTheCanvasScale) {
  // Set before Build, since the dpi is read during a refit and a change of dpi alone does not
  // start one.
  engine::Screen::SetDpi(160.0f);
  auto& scaler = canvas->AddComponent<engine::UiCanvasScaler>();
  Step();
  UiConfettiFit& fit = Build({1080, 400});
  EXPECT_TRUE(fit.LastResult().PhysicalFloorApplied);
  EXPECT_NEAR(Ui(fit).scale, 2.5f / 25.4f * 160.0f / 10.0f, 1e-4f);
  // The 10-unit piece now covers 20 pixels, so the floor is no longer needed. The return to
  // exactly 1 shows that the fit starts from the captured scale and not from the 1.57 of the
  // previous fit.
  scaler.scaleFactor = 2.0f;  // same rectangle, twice the pixels per unit
  Step(2);
  EXPECT_FALSE(fit.LastResult().PhysicalFloorApplied);
  EXPECT_NEAR(Ui(fit).scale, 1.0f, 1e-5f);
}

// The authored rate is 40 and the reduced scale 0.6, hence 24. No Step separates Set from the
// check, so the handler must run within the call.
TEST_F(UiConfettiFitTest, LowTiersGetAReducedRateUntilTheTierRises) {
  UseDirector(PerformanceTier::Low);
  UiConfettiFit& fit = Build({1080, 400});
  EXPECT_NEAR(Ps(fit).emission.rateOverTime.Multiplier(), 24.0f, 1e-4f);
  director.Set(PerformanceTier::Medium);
  EXPECT_NEAR(Ps(fit).emission.rateOverTime.Multiplier(), 40.0f, 1e-4f);
  director.Set(PerformanceTier::Low);
  EXPECT_NEAR(Ps(fit).emission.rateOverTime.Multiplier(), 24.0f, 1e-4f);

  fit.SetEnabled(false);  // no longer listens
  EXPECT_EQ(director.Listeners(), 0);
  // The rate stays at 24 although this tier would allow 40. Enabling again must then read the
  // current tier itself, as no further change is announced.
  director.Set(PerformanceTier::Ultra);
  EXPECT_NEAR(Ps(fit).emission.rateOverTime.Multiplier(), 24.0f, 1e-4f);
  fit.SetEnabled(true);
  EXPECT_NEAR(Ps(fit).emission.rateOverTime.Multiplier(), 40.0f, 1e-4f);
}

// The object is put together by hand because the scene's particle node brings the UI renderer that
// has to be absent here.
TEST_F(UiConfettiFitTest, WithoutItsUiRendererItWarnsAndStaysInert) {
  engine::Object& o = engine::Object::Create("Burst", canvas->Transform());
  o.SetActive(false);
  o.AddComponent<engine::UiRect>().SetSizeDelta({540, 400});
  auto& ps = o.AddComponent<engine::ParticleSystem>();
  ps.emission.rateOverTime = 40.0f;
  // At this tier a working component would lower the rate to 24, so finding 40 at the end proves
  // that ApplyRate did nothing.
  UseDirector(PerformanceTier::Low);
  auto& fit = o.AddComponent<UiConfettiFit>();
  // Must exist before SetActive, since the warning is raised when activation creates the
  // component.
  engine::LogCapture log;
  o.SetActive(true);
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[UiConfettiFit] 'Burst' thiếu ParticleSystem/UiParticles — bỏ qua fit."));
  EXPECT_FALSE(fit.IsCaptured());
  EXPECT_FALSE(fit.LastResult().IsValid);
  EXPECT_EQ(ps.shape.scale, Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_NEAR(ps.emission.rateOverTime.Multiplier(), 40.0f, 1e-4f);
}

}  // namespace
