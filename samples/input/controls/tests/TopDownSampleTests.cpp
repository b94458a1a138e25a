// The top-down shooter, the gear selector and the throttle.
#include <gtest/gtest.h>

#include <cmath>

#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/controls/TopDownSamples.h"
#include "samples/input/controls/tests/ControlsTestSupport.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using Samples::SampleScript;
using engine::Vector2;
namespace L = ControlsLayout;
using Gear = GearShiftController::GearState;

class TopDownTest : public controls_samples_test::SceneTest {};

TEST_F(TopDownTest, TheBuiltinScriptShootsShiftsAndThrottles) { ExpectBuiltinPasses("TopDownGearThrottle", "drive"); }

TEST_F(TopDownTest, ADiagonalMovesAt354AndReleasingStopsButKeepsTheAim) {
  Samples::SampleRun& r = Open("TopDownGearThrottle");
  TopDownControllerExample& top = Find<TopDownControllerExample>();
  auto* body = top.Owner().GetComponent<engine::RigidBody2D>();
  body->SetLinearDamping(0.0f);  // read the velocity the sample sets, not what the drag leaves of it
  top.OnMovementInput(Vector2(Vector2(1, 1).normalized() * 0.707f));  // a full-length diagonal as the pad reports it
  r.Step(3);
  EXPECT_NEAR(body->Velocity().magnitude(), 3.535f, 0.01f);
  EXPECT_NEAR(top.GetAimDirection().magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(top.GetAimDirection().x, top.GetAimDirection().y, 1e-5f);
  // The first shot came at once; the next waits half a second.
  EXPECT_EQ(r.Probes().Count("Fire"), 1);
  r.Seconds(0.45f);
  EXPECT_EQ(r.Probes().Count("Fire"), 1);
  r.Seconds(0.1f);
  EXPECT_EQ(r.Probes().Count("Fire"), 2);
  top.OnMovementInput(Vector2());
  r.Step(2);
  EXPECT_NEAR(body->Velocity().magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(top.GetAimDirection().x, 0.7071f, 1e-3f);
  // With auto-aim and no enemy near, the aim stays and the pad no longer sets it.
  top.SetAutoAim(true);
  top.OnMovementInput(Vector2(-1, 0));
  r.Step(2);
  EXPECT_NEAR(top.GetAimDirection().x, 0.7071f, 1e-3f);
}

TEST_F(TopDownTest, SnapIndicesPickGearsAndEachGearShowsItsTexts) {
  struct Case {
    int snap;
    Gear gear;
    const char* name;
    const char* status;
  };
  const Case cases[] = {
      {0, Gear::Low, "LOW", "High Torque Mode"},   {1, Gear::Drive, "DRIVE", "Automatic Shifting"},
      {2, Gear::Neutral, "NEUTRAL", "Engine Idle"}, {3, Gear::Reverse, "REVERSE", "Moving Backwards"},
      {4, Gear::Park, "PARK", "Engine Locked"},     {7, Gear::Park, "PARK", "Engine Locked"},
      {-1, Gear::Park, "PARK", "Engine Locked"},
  };
  Samples::SampleRun& r = Open("TopDownGearThrottle");
  GearShiftController& gear = Find<GearShiftController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snap);
    gear.OnGearChanged(2);  // from a known other gear (Neutral) unless that is the case
    gear.OnGearChanged(c.snap == 2 ? 4 : c.snap);
    const Gear expected = c.snap == 2 ? Gear::Park : c.gear;
    EXPECT_EQ(gear.CurrentGear(), expected);
    if (c.snap == 2) continue;
    EXPECT_EQ(r.Probes().Text("GearDisplay"), c.name);
    EXPECT_EQ(r.Probes().Text("GearStatus"), c.status);
  }
  // A snap to the current gear does nothing, not even a vibration.
  const int buzzes = r.Probes().Vibrations();
  gear.OnGearChanged(4);
  EXPECT_EQ(r.Probes().Vibrations(), buzzes);
}

TEST_F(TopDownTest, ThrottleBandsSetTheTextColourAndBar) {
  struct Case {
    float value;
    const char* text;
    engine::Color color;
    float fill;
    bool afterburner;
  };
  const engine::Color yellow(1, 0.92156863f, 0.015686275f, 1);
  const Case cases[] = {
      {0.9f, "PWR: 90%", {1, 1, 1, 1}, 0.9f, false},   // 0.9 exactly is no afterburner
      {0.95f, "PWR: 95%", {1, 0, 0, 1}, 0.95f, true},
      {-0.2f, "PWR: -20%", {1, 1, 1, 1}, 0.0f, false},  // -0.2 exactly is not reversing
      {-0.5f, "REV: 50%", yellow, 0.0f, false},
      {0.0f, "PWR: 0%", {1, 1, 1, 1}, 0.0f, false},
  };
  Samples::SampleRun& r = Open("TopDownGearThrottle");
  ThrottleController& throttle = Find<ThrottleController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    throttle.OnThrottleMoved(c.value);
    EXPECT_EQ(r.Probes().Text("ThrottleText"), c.text);
    const auto* text = r.Runtime().FindByName("ThrottleText")->GetComponent<engine::UiText>();
    EXPECT_EQ(text->color, c.color);
    EXPECT_FLOAT_EQ(throttle._fillBar->fillAmount, c.fill);
    EXPECT_EQ(throttle.IsAfterburnerActive(), c.afterburner);
  }
}

TEST_F(TopDownTest, AMissingTemplateIsSaidOnceAndNeverUsed) {
  Samples::SampleRun& r = Open("TopDownGearThrottle");
  TopDownControllerExample& top = Find<TopDownControllerExample>();
  top._projectilePrefab = {};
  top.OnMovementInput(Vector2(1, 0));
  r.Seconds(1.5f);
  const auto errors = r.Probes().Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[TopDownController] Projectile prefab not assigned!"), 1);
  EXPECT_EQ(r.Probes().Count("Fire"), 0);
}

}  // namespace
