// The long-tap samples: the flash and report, the heavy attack, the inspection that never
// compounds, the context menu and the progress ring.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/LongTapSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// Builds the argument the long-tap handlers take, so a test can call a handler directly without
// playing a press through the input system. The default of 0.6 s equals the hold time in the
// "Ready" text, and a fresh object is made for each call, so cases never share data.
std::shared_ptr<LongTapData> LongTapAt(Vector2 screen, float duration = 0.6f) {
  auto d = std::make_shared<LongTapData>();
  d->InputData = std::make_shared<InputData>();
  d->InputData->ScreenPosition = screen;
  d->HoldDuration = duration;
  return d;
}

// The screen centre, and also the origin of the anchored positions below: a point at (100, 100)
// becomes (-540, -260) once this is subtracted.
const Vector2 kCentre(640, 360);

// Checks both sides of the half-second reset. The duration 0.654 is passed to show that the report
// rounds to two decimals, giving 0.65.
TEST(BasicLongTapExampleTest, ALongTapFlashesGreenAndReportsThenResetsHalfASecondLater) {
  Scene scene("BasicLongTap");
  auto& s = scene.Find<BasicLongTapExample>();
  engine::Renderer* r = s._targetRenderer.Get();
  EXPECT_EQ(OwnMaterialColor(r), kWhite);
  EXPECT_EQ(scene.Probes().Text("Status"), "Ready. Press and hold (0.6s) to trigger.");
  s.HandleLongTap(LongTapAt({12, 34.5f}, 0.654f));
  EXPECT_EQ(OwnMaterialColor(r), kGreen);
  EXPECT_EQ(scene.Probes().Text("Status"), "Long Tap Detected!\nPos: (12.00, 34.50)\nDuration: 0.65s");
  // 0.45 s falls just short of the reset and the next 0.1 s takes the clock to 0.55 s, just past
  // it. The margin on either side keeps the result independent of the exact frame on which the
  // reset lands.
  scene.Seconds(0.45f);
  EXPECT_EQ(OwnMaterialColor(r), kGreen);
  scene.Seconds(0.1f);
  EXPECT_EQ(OwnMaterialColor(r), kWhite);
  EXPECT_EQ(scene.Probes().Text("Status"), "Ready. Press and hold (0.6s) to trigger.");
  // With the renderer handle cleared, the handler still writes its text but nothing puts the ready
  // text back, even after a full second.
  s._targetRenderer = {};
  s.HandleLongTap(LongTapAt({1, 2}));
  scene.Seconds(1.0f);
  EXPECT_EQ(scene.Probes().Text("Status"), "Long Tap Detected!\nPos: (1.00, 2.00)\nDuration: 0.60s")
      << "without a renderer the report stays";
}

// Each case starts with a short press that proves charging can be on, so the later check that it
// is off means something. That probe press must not vibrate, because the count at the end belongs
// to the case's script alone.
TEST(QuickActionTriggerTest, TheChargeRunsExactlyWhileAPressBuildsUp) {
  struct Case {
    const char* name;
    Samples::SampleScript script;
    int vibrations;
  };
  // The first and last scripts both travel 2 px and differ only in duration, 0.3 s against 0.8 s,
  // so the hold time alone decides between no vibration and one.
  const std::vector<Case> cases = {
      {"lifted early", Samples::SampleScript().Drag(kCentre, kCentre + Vector2(2, 0), 0.3f), 0},
      {"moved too far", Samples::SampleScript().Drag(kCentre, kCentre + Vector2(60, 0), 0.4f), 0},
      {"reached its long tap", Samples::SampleScript().Drag(kCentre, kCentre + Vector2(2, 0), 0.8f), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene("QuickAction");
    auto& s = scene.Find<QuickActionTrigger>();
    scene.Play(Samples::SampleScript().Down(0, kCentre).Move(0, kCentre + Vector2(1, 0)).WaitFrames(1));
    EXPECT_TRUE(s.IsCharging());
    // The probe press is lifted and given two frames to end before the case's own press begins.
    // Otherwise the two would overlap on the same pointer.
    scene.Play(Samples::SampleScript().Up(0).WaitFrames(2).Then(c.script).WaitFrames(2));
    EXPECT_FALSE(s.IsCharging());
    EXPECT_EQ(scene.Probes().Vibrations(), c.vibrations);
  }
}

// The count goes from 1 to 2 across the two calls, so a missing effect must not make the attack
// return before it vibrates.
TEST(QuickActionTriggerTest, TheHeavyAttackVibratesEvenWithoutItsEffect) {
  Scene scene("QuickAction");
  auto& s = scene.Find<QuickActionTrigger>();
  s.PerformHeavyAttack(LongTapAt(kCentre));
  EXPECT_EQ(scene.Probes().Vibrations(), 1);
  // Ten units in front of the camera at (0, 0, -10), under the screen centre.
  EXPECT_NEAR(Vector3::Distance(s._heavyAttackEffect->Transform().position(), {0, 0, 0}), 0.0f, 1e-3f);
  s._heavyAttackEffect = {};
  s.PerformHeavyAttack(LongTapAt(kCentre));
  EXPECT_EQ(scene.Probes().Vibrations(), 2);
}

// The crate starts at scale 2 and the rock at 1, and an inspection multiplies by 1.5, giving 3 and
// 1.5. The test keeps one scene throughout because it is about what a second inspection does while
// the first is still running.
TEST(ItemInspectionControllerTest, InspectionsNeverCompoundTheZoom) {
  Scene scene("ItemInspection");
  auto& s = scene.Find<ItemInspectionController>();
  engine::Object* crate = scene.Named("Crate");
  engine::Object* rock = scene.Named("Rock");
  // The rock carries no such tag in the scene as built; the untagged case in the next test depends
  // on that.
  rock->SetTag("Inspectable");
  engine::Object* panel = s._inspectionPanel.Get();
  s.InspectItem(LongTapAt(kCentre));
  EXPECT_EQ(crate->Transform().localScale(), Vector3(3, 3, 3));
  EXPECT_TRUE(panel->ActiveSelf());
  scene.Seconds(1.0f);
  s.InspectItem(LongTapAt(kCentre));  // the same crate again: not 4.5
  EXPECT_EQ(crate->Transform().localScale(), Vector3(3, 3, 3));
  s.StartInspection(*rock);  // another item: the crate goes back first
  EXPECT_EQ(crate->Transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(rock->Transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
  // An inspection lasts 2 s, so 1.95 s is just inside it and 2.05 s just outside. The crate's
  // inspection began a second before the rock's, so its own end would have come during this wait;
  // the rock still being the target shows that the earlier timing no longer applies.
  scene.Seconds(1.95f);
  EXPECT_EQ(s.CurrentTarget(), rock);
  scene.Seconds(0.1f);
  EXPECT_EQ(rock->Transform().localScale(), Vector3(1, 1, 1));
  // The crate was restored when the rock took over, and the end of the rock's inspection must not
  // scale it a second time.
  EXPECT_EQ(crate->Transform().localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(s.CurrentTarget(), nullptr);
}

// A hit on something without the tag must behave like a hit on nothing: no target and a hidden
// panel. Each case has its own scene, so an inspection started by the crate can't leak into the
// cases after it.
TEST(ItemInspectionControllerTest, OnlyAnInspectableHitStartsAnInspection) {
  struct Case {
    const char* name;
    Vector2 at;
    bool inspected;
  };
  for (const Case& c : {Case{"crate", kCentre, true}, Case{"untagged rock", {827, 360}, false}, Case{"nothing", {40, 40}, false}}) {
    SCOPED_TRACE(c.name);
    Scene scene("ItemInspection");
    auto& s = scene.Find<ItemInspectionController>();
    s.InspectItem(LongTapAt(c.at));
    EXPECT_EQ(s.CurrentTarget() != nullptr, c.inspected);
    EXPECT_EQ(s._inspectionPanel->ActiveSelf(), c.inspected);
  }
}

// Both cases share one scene, so the second long tap arrives while the menu is open and must
// retitle and move it rather than be ignored.
TEST(ContextMenuControllerTest, TheMenuOpensAtTheFingerTitledByWhatWasHit) {
  Scene scene("ContextMenu");
  auto& s = scene.Find<ContextMenuController>();
  engine::UiRect* menu = s._menuPanel.Get();
  EXPECT_FALSE(menu->Owner().ActiveSelf());
  struct Case {
    Vector2 at;
    const char* title;
  };
  for (const Case& c : {Case{kCentre, "Options for: Barrel"}, Case{{100, 100}, "Options for: Empty Space"}}) {
    SCOPED_TRACE(c.title);
    s.OnLongTapDetected(LongTapAt(c.at));
    EXPECT_TRUE(menu->Owner().ActiveSelf());
    EXPECT_EQ(s._itemInfoText->text, c.title);
    EXPECT_EQ(menu->anchoredPosition(), c.at - kCentre);
  }
  s.OnAction1();
  EXPECT_FALSE(menu->Owner().ActiveSelf());
  // Only the sample's handle is dropped. The local pointer still reaches the panel, which shows
  // that the long tap neither fails nor opens it.
  s._menuPanel = {};
  s.OnLongTapDetected(LongTapAt(kCentre));
  EXPECT_FALSE(menu->Owner().ActiveSelf());
}

// The ring fills by elapsed time over its own assumed duration: 0.3 s of 0.6 s gives 0.5. The
// tolerance of 0.06 allows for about two frames of timing.
TEST(LongTapVisualizerTest, TheRingFillsWhileBuildingUpAndHidesEmptyAfterwards) {
  Scene scene("LongTapRing");
  auto& s = scene.Find<LongTapVisualizer>();
  engine::UiImage* ring = s._progressImage.Get();
  EXPECT_FALSE(ring->Owner().ActiveSelf());
  // The last argument leaves the finger down at the end of the drag, so the ring can be read while
  // the press is still building up.
  scene.Play(Samples::SampleScript().Drag({700, 400}, {702, 400}, 0.3f, 0, false));
  EXPECT_TRUE(ring->Owner().ActiveSelf());
  EXPECT_NEAR(ring->fillAmount, 0.5f, 0.06f);
  // The expected (62, 40) is the drag's end (702, 400) minus the screen centre. The drag's start
  // would give (60, 40), which is 2 px away and outside the tolerance, so the ring has to follow
  // the finger.
  EXPECT_NEAR(Vector2::Distance(ring->Owner().GetComponent<engine::UiRect>()->anchoredPosition(), {62, 40}), 0.0f, 1.0f);
  scene.Play(Samples::SampleScript().Up(0).WaitFrames(1));
  EXPECT_FALSE(ring->Owner().ActiveSelf());
  // The fill is emptied as well as hidden, so the next press can't show the amount left by the
  // last one.
  EXPECT_EQ(ring->fillAmount, 0.0f);
  s._assumedDuration = 0.0f;  // full at once, never a division by zero
  scene.Play(Samples::SampleScript().Drag({700, 400}, {702, 400}, 0.1f, 0, false));
  EXPECT_EQ(ring->fillAmount, 1.0f);
  scene.ExpectClean();
}

}  // namespace
