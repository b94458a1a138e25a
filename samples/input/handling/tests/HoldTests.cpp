// The hold samples: the status line, the charge, the building preview and the confirm
// button, through real touches and through their handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/HoldSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// Builds the event data that the handlers receive, so a test can call them with an exact progress
// instead of timing a touch. Only progress and screen position are set; the position matters to
// the building preview, which aims with it.
std::shared_ptr<HoldData> Hold(float progress, Vector2 at = {640, 360}) {
  auto d = std::make_shared<HoldData>();
  d->Progress = progress;
  d->InputData = std::make_shared<InputData>();
  d->InputData->ScreenPosition = at;
  return d;
}

const Vector2 kCentre(640, 360);

TEST(BasicHoldExampleTest, AFullHoldCompletesAndTheLineResetsOneSecondLater) {
  Scene scene("BasicHold");
  auto& sample = scene.Find<BasicHoldExample>();
  EXPECT_EQ(scene.Probes().Text("Status"), "Press and Hold");
  // A finished hold is followed at once by a new press that stays down, and the next script
  // cancels that touch. The sample has thus been through a completion and an interrupted press
  // before the hold that is measured.
  scene.Play(Samples::SampleScript().Hold(kCentre, 1.0f).Then(Samples::SampleScript().Down(0, kCentre)));
  scene.Play(Samples::SampleScript().Cancel(0));
  scene.Play(Samples::SampleScript().Hold(kCentre, 1.2f).Wait(0.05f));
  // 1.2 s of 2 s is about 60%. Frame timing may shift the last digit, so only the first 12
  // characters are compared: the 11 of "Completed! " and the leading 6.
  EXPECT_EQ(scene.Probes().Text("Status").value_or("").substr(0, 12), "Completed! 6");  // about 1.2 s of a 2 s target
  EXPECT_EQ(sample._statusText->color, kGreen);
  // With the 0.05 s already waited, this passes the reset, due one second after the release.
  scene.Seconds(1.0f);
  EXPECT_EQ(scene.Probes().Text("Status"), "Press and Hold");
  EXPECT_EQ(sample._progressBar->fillAmount, 0.0f);
  scene.ExpectClean();
}

// Calls the handlers directly, in the order of the table, on one component. The order counts: the
// ended and cancelled rows expect the bar at 0.456 because those handlers leave it where the last
// HandleHolding put it. That row also shows the percentage being rounded, 0.456 to 46%.
TEST(BasicHoldExampleTest, EachEventShowsItsTextColourIconAndBar) {
  Scene scene("BasicHold");
  auto& s = scene.Find<BasicHoldExample>();
  struct Case {
    void (BasicHoldExample::*handler)(const std::shared_ptr<HoldData>&);
    float progress;
    const char* text;
    engine::Color colour, icon;
    float bar;
  };
  const std::vector<Case> cases = {
      {&BasicHoldExample::HandleHoldBegan, 0.3f, "Holding...", kYellow, kYellow, 0.0f},
      {&BasicHoldExample::HandleHolding, 0.456f, "Holding... 46%", kYellow, kYellow, 0.456f},
      {&BasicHoldExample::HandleHoldEnded, 1.0f, "Completed! 100%", kGreen, kGreen, 0.456f},
      {&BasicHoldExample::HandleHoldCanceled, 0.2f, "Canceled!", kRed, kRed, 0.456f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    (s.*c.handler)(Hold(c.progress));
    EXPECT_EQ(s._statusText->text, c.text);
    EXPECT_EQ(s._statusText->color, c.colour);
    EXPECT_EQ(s._stateIcon->color, c.icon);
    EXPECT_FLOAT_EQ(s._progressBar->fillAmount, c.bar);
  }
}

// The first reset is due at 1.0 s. The new hold begins at 0.5 s and the text is read at 1.3 s, so
// a reset that was still pending would have replaced "Holding..." by then. The cancel afterwards
// shows that a fresh reset can still be scheduled.
TEST(BasicHoldExampleTest, ANewHoldWithdrawsTheResetPendingFromTheLastOne) {
  Scene scene("BasicHold");
  auto& s = scene.Find<BasicHoldExample>();
  s.HandleHoldEnded(Hold(1.0f));
  scene.Seconds(0.5f);
  s.HandleHoldBegan(Hold(0.0f));
  scene.Seconds(0.8f);  // past the first reset's time
  EXPECT_EQ(s._statusText->text, "Holding...");
  s.HandleHoldCanceled(Hold(0.1f));
  scene.Seconds(1.05f);
  EXPECT_EQ(s._statusText->text, "Press and Hold");
}

TEST(ChargeAttackSystemTest, ARealHoldChargesAndTheReleaseStopsEffectAndSound) {
  Scene scene("ChargeAttack");
  auto& s = scene.Find<ChargeAttackSystem>();
  // The last argument leaves the finger down, so effect and sound can be checked in the middle of
  // the charge; the release is played separately below.
  scene.Play(Samples::SampleScript().Drag(kCentre, kCentre + Vector2(4, 0), 1.0f, 0, false));
  EXPECT_TRUE(s._chargeEffect->IsEmitting());
  EXPECT_TRUE(s._chargeAudio->IsPlaying());
  const Vector3 big = *scene.Probes().Scale("Character");
  // Only growth is checked here, as the exact scale depends on timing; the test of the visuals
  // pins the numbers.
  EXPECT_GT(big.x, 1.0f);
  scene.Play(Samples::SampleScript().Up(0));
  EXPECT_FALSE(s._chargeEffect->IsEmitting());
  EXPECT_FALSE(s._chargeAudio->IsPlaying());
  EXPECT_EQ(*scene.Probes().Scale("Character"), Vector3(1, 1, 1));
  EXPECT_EQ(s.CurrentCharge(), 0.0f);
  scene.ExpectClean();
}

TEST(ChargeAttackSystemTest, DamageFollowsTheClampedCurveWithinTheRange) {
  Scene scene("ChargeAttack");
  auto& s = scene.Find<ChargeAttackSystem>();
  struct Case {
    float progress, damage;
  };
  // The range is 10 to 100, so half progress gives 10 + 90 * 0.5 = 55. Progress -1 and 2 give the
  // same damage as 0 and 1.
  for (const Case& c : {Case{0, 10}, Case{0.5f, 55}, Case{1, 100}, Case{-1, 10}, Case{2, 100}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_NEAR(s.CalculateDamage(c.progress), c.damage, 1e-4f);
  }
  // This curve runs from -1 to 3. Unclamped it would give 10 - 90 = -80 and 10 + 270 = 280, so the
  // two checks prove that the curve's result is limited as well as its input.
  s._damageCurve = engine::Curve::Linear(0, -1, 1, 3);  // overshoots both ways
  EXPECT_FLOAT_EQ(s.CalculateDamage(0.0f), 10.0f);
  EXPECT_FLOAT_EQ(s.CalculateDamage(1.0f), 100.0f);
  struct Range {
    float min, max, storedMin, storedMax;
  };
  // A negative minimum is stored as 0, and a maximum below the minimum is raised to it: -5 and -10
  // become 0 and 0, 50 and 20 become 50 and 50.
  for (const Range& r : {Range{-5, -10, 0, 0}, Range{50, 20, 50, 50}, Range{5, 80, 5, 80}}) {
    SCOPED_TRACE(r.min);
    s.SetDamageRange(r.min, r.max);
    EXPECT_EQ(s._minDamage, r.storedMin);
    EXPECT_EQ(s._maxDamage, r.storedMax);
  }
}

TEST(ChargeAttackSystemTest, TheVisualsScaleTintRateAndPitchWithProgress) {
  Scene scene("ChargeAttack");
  auto& s = scene.Find<ChargeAttackSystem>();
  auto* renderer = scene.Named("Character")->GetComponent<engine::MeshRenderer>();
  s.HandleHoldBegan(Hold(0));
  s.HandleHolding(Hold(1.0f));
  // Full progress adds half the size. At progress 0.5 the scale below is therefore 1 + 0.5 * 0.5 =
  // 1.25.
  EXPECT_EQ(*scene.Probes().Scale("Character"), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(OwnMaterialColor(renderer, "_EmissionColor"), kRed);
  EXPECT_FLOAT_EQ(s._chargeEffect->emission.rateOverTime.constant, 60.0f);
  EXPECT_FLOAT_EQ(s._chargeAudio->Pitch(), 1.5f);
  s.HandleHolding(Hold(0.5f));
  EXPECT_NEAR(scene.Probes().Scale("Character")->x, 1.25f, 1e-5f);
  s.HandleHoldCanceled(Hold(0.5f));
  // A cancel has to take the tint away too: the emission colour returns to black.
  EXPECT_EQ(OwnMaterialColor(renderer, "_EmissionColor"), (engine::Color{0, 0, 0, 1}));
  EXPECT_FALSE(s._chargeEffect->IsEmitting());
}

TEST(HoldBuildingPlacementTest, ARealHoldPlacesTheHouseOnItsSnappedCell) {
  Scene scene("HoldBuildingPlacement");
  auto& s = scene.Find<HoldBuildingPlacement>();
  // The world point is turned into a screen position so that the touch aims at a known spot off
  // the grid: 2.4 and 1.6 both snap to 2.
  const Vector2 at = Examples::Scenes::ScreenOf({2.4f, 0, 1.6f});
  scene.Play(Samples::SampleScript().Drag(at, at + Vector2(2, 0), 0.6f, 0, false));
  // An assertion that stops the test, because the next line dereferences the preview.
  ASSERT_NE(s.PreviewBuilding(), nullptr);
  EXPECT_NEAR(Vector3::Distance(s.PreviewBuilding()->Transform().position(), Vector3(2, 0, 2)), 0.0f, 1e-4f);
  EXPECT_TRUE(s.IsValidPlacement());
  // One more frame is played after the release before the preview is expected to be gone.
  scene.Play(Samples::SampleScript().Up(0).WaitFrames(1));
  EXPECT_EQ(s.PreviewBuilding(), nullptr);
  ASSERT_TRUE(s.LastPlaced());
  EXPECT_NEAR(Vector3::Distance(s.LastPlaced()->Transform().position(), Vector3(2, 0, 2)), 0.0f, 1e-4f);
  EXPECT_EQ(scene.Probes().Count("BuildingPlaced"), 1);
  scene.ExpectClean();
}

TEST(HoldBuildingPlacementTest, SnappingRoundsHalvesToEvenAndKeepsTheHeight) {
  Scene scene("HoldBuildingPlacement");
  auto& s = scene.Find<HoldBuildingPlacement>();
  struct Case {
    Vector3 in, out;
    float grid;
  };
  // Halves go to the even multiple: 2.5 to 2, 3.5 to 4, -2.5 to -2, -1.5 to -2. With grid 2, x = 3
  // is 1.5 cells, rounds to 2 and gives 4, while z = 5 is 2.5 cells, rounds to 2 and also gives 4.
  // The last row asks for grid 0 and gets the smallest grid, 0.1, so 0.26 becomes 0.3.
  for (const Case& c : {Case{{2.5f, 0, 0}, {2, 0, 0}, 1}, Case{{3.5f, 0, 0}, {4, 0, 0}, 1},
                        Case{{-2.5f, 0.37f, 1.49f}, {-2, 0.37f, 1}, 1}, Case{{2.5f, 0, -1.5f}, {2, 0, -2}, 1},
                        Case{{3, 1, 5}, {4, 1, 4}, 2}, Case{{0.26f, 0, 0.04f}, {0.3f, 0, 0}, 0}}) {
    SCOPED_TRACE(c.in.x);
    s.SetGridSize(c.grid);
    const Vector3 r = s.SnapToGrid(c.in);
    EXPECT_NEAR(r.x, c.out.x, 1e-5f);
    // Compared exactly, as the height passes through without any arithmetic.
    EXPECT_EQ(r.y, c.out.y);
    EXPECT_NEAR(r.z, c.out.z, 1e-5f);
  }
  s.SetGridSize(0.0f);
  EXPECT_FLOAT_EQ(s._gridSize, 0.1f);
}

TEST(HoldBuildingPlacementTest, OnlyAReleaseOnAFreeCellPlacesAHouse) {
  struct Case {
    const char* name;
    Vector3 aim;
    bool cancel, placed;
  };
  const std::vector<Case> cases = {{"free cell, release", {1, 0, -2}, false, true},
                                   {"rock cell, release", {-3, 0, 0}, false, false},
                                   {"rock cell, cancel", {-3, 0, 0}, true, false},
                                   {"free cell, cancel", {1, 0, -2}, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case, so the count starts at zero and a house placed by an earlier case
    // can't occupy the cell.
    Scene scene("HoldBuildingPlacement");
    auto& s = scene.Find<HoldBuildingPlacement>();
    s.HandleHoldBegan(Hold(0));
    s.HandleHolding(Hold(0.2f, Examples::Scenes::ScreenOf(c.aim)));
    // Validity depends on the cell alone and is read before the hold ends. A free cell that is
    // then cancelled is valid although nothing gets placed; the free cell is the one with positive
    // x.
    EXPECT_EQ(s.IsValidPlacement(), c.placed || (c.cancel && c.aim.x > 0));
    if (c.cancel) {
      s.HandleHoldCanceled(Hold(0.2f));
    } else {
      s.HandleHoldEnded(Hold(0.2f));
    }
    scene.Step();
    EXPECT_EQ(s.PreviewBuilding(), nullptr);
    EXPECT_EQ(scene.Probes().Count("BuildingPlaced"), c.placed ? 1 : 0);
  }
}

TEST(HoldBuildingPlacementTest, AReleaseBeforeAnyGroundHitOrWithoutTemplatePlacesNothing) {
  Scene scene("HoldBuildingPlacement");
  auto& s = scene.Find<HoldBuildingPlacement>();
  s.HandleHoldBegan(Hold(0));
  // The hold ends without a HandleHolding in between, so no ground position was ever found and
  // there is nowhere to build.
  s.HandleHoldEnded(Hold(0.5f));
  EXPECT_EQ(scene.Probes().Count("BuildingPlaced"), 0);
  // The second half empties the template and runs a full hold: no preview appears and nothing is
  // placed.
  s.SetBuildingPrefab({});
  s.HandleHoldBegan(Hold(0));
  s.HandleHolding(Hold(0.2f));
  s.HandleHoldEnded(Hold(0.5f));
  EXPECT_EQ(s.PreviewBuilding(), nullptr);
  EXPECT_EQ(scene.Probes().Count("BuildingPlaced"), 0);
  // Comparing the whole list proves that the missing template is reported once over the three
  // handler calls, and that the first half logged no error.
  EXPECT_EQ(scene.Probes().Errors(), std::vector<std::string>{"[BuildingPlacement] Building prefab not assigned!"});
}

TEST(HoldToConfirmButtonTest, ALongHoldConfirmsAndTheButtonResetsAfterItsDelay) {
  Scene scene("HoldToConfirm");
  auto& b = scene.Find<HoldToConfirmButton>();
  EXPECT_EQ(scene.Probes().Text("ButtonText"), "Hold to Delete");
  scene.Play(Samples::SampleScript().Hold(kCentre, 2.2f));
  EXPECT_EQ(scene.Probes().Text("ButtonText"), "Deleted!");
  EXPECT_EQ(b._buttonBackground->color, kRed);
  EXPECT_EQ(b._progressFill->fillAmount, 1.0f);
  EXPECT_EQ(scene.Probes().Count("Confirmed"), 1);
  // The reset is due 2 s after the confirm: at 1.9 s the text must still stand, and at 2.05 s it
  // must have changed.
  scene.Seconds(1.9f);
  EXPECT_EQ(scene.Probes().Text("ButtonText"), "Deleted!");
  scene.Seconds(0.15f);
  EXPECT_EQ(scene.Probes().Text("ButtonText"), "Hold to Delete");
  scene.ExpectClean();
}

TEST(HoldToConfirmButtonTest, TheReleaseProgressDecidesBetweenConfirmAndHoldLonger) {
  struct Case {
    float progress;
    bool confirmed;
  };
  // The values sit on both sides of the threshold: 0.99 already confirms, 0.98 doesn't.
  for (const Case& c : {Case{0.99f, true}, Case{0.98f, false}, Case{1.0f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.progress);
    Scene scene("HoldToConfirm");
    auto& b = scene.Find<HoldToConfirmButton>();
    b.HandleHoldBegan(Hold(0));
    EXPECT_EQ(b._buttonText->text, "Deleting...");
    b.HandleHolding(Hold(c.progress));
    b.HandleHoldEnded(Hold(c.progress));
    EXPECT_EQ(b._buttonText->text, c.confirmed ? "Deleted!" : "Hold Longer");
    EXPECT_EQ(b._buttonBackground->color, c.confirmed ? kRed : engine::Color(0.5f, 0.5f, 0.5f, 1));
    // A confirm fills the bar completely, even from 0.99; a release that came too early leaves it
    // at the progress reached.
    EXPECT_FLOAT_EQ(b._progressFill->fillAmount, c.confirmed ? 1.0f : c.progress);
    EXPECT_EQ(scene.Probes().Count("Confirmed"), c.confirmed ? 1 : 0);
    // Letting go too early is neither a confirm nor a cancel, so it adds to neither count.
    EXPECT_EQ(scene.Probes().Count("Canceled"), 0);
    // The two outcomes have different delays, 2 s after a confirm and 1 s after "Hold Longer";
    // each wait goes 0.05 s past its own.
    scene.Seconds(c.confirmed ? 2.05f : 1.05f);
    EXPECT_EQ(b._buttonText->text, "Hold to Delete");
  }
}

TEST(HoldToConfirmButtonTest, SettersClampAndManualResetWithdrawsPendingResets) {
  Scene scene("HoldToConfirm");
  auto& b = scene.Find<HoldToConfirmButton>();
  struct Case {
    float in, stored;
  };
  // The threshold is kept between 0.5 and 1: 0.2 is raised, 1.5 is lowered, and 0.75 is stored as
  // given.
  for (const Case& c : {Case{0.2f, 0.5f}, Case{1.5f, 1.0f}, Case{0.75f, 0.75f}}) {
    b.SetConfirmThreshold(c.in);
    EXPECT_EQ(b.ConfirmThreshold(), c.stored);
  }
  b.SetAutoResetDelay(-1.0f);
  EXPECT_EQ(b.AutoResetDelay(), 0.0f);
  b.SetAutoResetDelay(3.0f);
  b.HandleHoldCanceled(Hold(0.3f));
  EXPECT_EQ(b._buttonText->text, "Canceled");
  EXPECT_EQ(scene.Probes().Count("Canceled"), 1);
  // The button returns to its idle text at once, without waiting for the reset that follows a
  // cancel.
  b.ManualReset();
  EXPECT_EQ(b._buttonText->text, "Hold to Delete");
  b.HandleHoldEnded(Hold(0.1f));  // "Hold Longer", reset due in 1 s
  scene.Seconds(0.5f);
  b.HandleHoldBegan(Hold(0));  // a new press withdraws it
  // 0.5 s and 0.7 s make 1.2 s, past the reset due at 1 s, so the text would have changed had the
  // new press not withdrawn it.
  scene.Seconds(0.7f);
  EXPECT_EQ(b._buttonText->text, "Deleting...");
}

}  // namespace
