// The proximity sensor through the bridge stand-in: presence, polling with debounce, the
// actions and their undoing.

#include "engine/core/Time.h"
#include "engine/devices/AndroidBridge.h"
#include "engine/devices/Screen.h"
#include "input/gestures/ProximityInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Drives ProximityInput through a bridge whose presence, failure and near reading the tests set by
// hand. The fixture installs the bridge and a brightness of 0.8 first, because the component
// checks the sensor while it is created. Tests then flip the reading, step frames of a sixtieth of
// a second, and compare the recorded events, the brightness and the time scale. Bridge, brightness
// and time scale are global, so they have to be put back between tests.
class ProximityTest : public GestureTest {
 protected:
  ProximityTest() : bridge(std::make_shared<engine::ProximitySensorBridge>()) {
    engine::AndroidBridge::Install(bridge);
    engine::Screen::SetBrightness(0.8f);
  }
  ~ProximityTest() override {
    engine::AndroidBridge::Install(nullptr);
    engine::Screen::Reset();
  }
  // The handlers are attached once AddGesture has returned, so the lines hold only events raised
  // after creation. The number after "Changed" is the state's value: 1 for near, 0 for far.
  ProximityInput& AddProximity(const std::function<void(ProximityInput&)>& edit = {}) {
    auto& p = AddGesture<ProximityInput>(edit);
    p.OnProximityChanged() += [this](ProximityInput::ProximityState s) { lines.push_back("Changed " + std::to_string(static_cast<int>(s))); };
    p.OnObjectNear() += [this] { lines.push_back("Near"); };
    p.OnObjectFar() += [this] { lines.push_back("Far"); };
    return p;
  }
  // The fixture keeps its own reference so that a test can change readings and count open handles
  // after installing the bridge.
  std::shared_ptr<engine::ProximitySensorBridge> bridge;
};

TEST_F(ProximityTest, WithoutTheSensorTheComponentSwitchesItselfOff) {
  for (const bool failing : {false, true}) {
    // The first pass has no sensor at all; the second has one that is present but fails when
    // asked, and only that one logs an error.
    bridge->SetPresent(failing);
    bridge->SetFailing(failing);
    auto& p = AddProximity([](ProximityInput& q) { q._showDebugLogs = true; });
    EXPECT_FALSE(p.IsSensorAvailable());
    EXPECT_EQ(p.CurrentState(), ProximityInput::ProximityState::Unavailable);
    EXPECT_FALSE(p.Enabled());
    p.EnableProximitySensor();
    EXPECT_FALSE(p.Enabled());
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(capture.ContainsSubstring(engine::LogLevel::Error, "[ProximityInput] Error checking sensor: "), failing);
  }
  EXPECT_EQ(bridge->OutstandingRefs(), 0) << "every handle released";
}

TEST_F(ProximityTest, ReadingsAreDebouncedAndDimmingIsUndoneWhenFar) {
  auto& p = AddProximity([](ProximityInput& q) {
    q._proximityAction = ProximityInput::ProximityAction::DimScreen;
    q._pollInterval = 0.1f;
  });
  EXPECT_TRUE(p.IsSensorAvailable());
  Step(24);
  EXPECT_TRUE(Take().empty()) << "far at first: nothing";
  bridge->SetNear(true);
  // Seven frames are about 0.117 s, just enough for one poll at the 0.1 s interval.
  Step(7);
  EXPECT_EQ(Take(), (Lines{"Changed 1", "Near"}));
  Step(36);
  EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.2f) << "dimmed 0.5 s after the change";
  bridge->SetNear(false);
  Step(7);
  EXPECT_EQ(Take(), (Lines{"Changed 0", "Far"}));
  EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.8f);
  // Near, then far at once: the far readings of the next 0.3 s are discarded, the pending
  // dim is dropped when far is accepted.
  Step(20);
  // The 20 frames just stepped, 0.33 s, outlast the debounce after the last change, so this near
  // reading is accepted.
  bridge->SetNear(true);
  Step(7);
  EXPECT_EQ(Take(), (Lines{"Changed 1", "Near"}));
  bridge->SetNear(false);
  Step(12);
  EXPECT_TRUE(Take().empty());
  Step(12);
  EXPECT_EQ(Take(), (Lines{"Changed 0", "Far"}));
  Step(30);
  EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.8f) << "the pending dim never ran";
  EXPECT_EQ(bridge->OutstandingRefs(), 0);
}

TEST_F(ProximityTest, BlackingOutAndPausingAreUndoneByFarDisableAndDestroy) {
  struct Case {
    ProximityInput::ProximityAction action;
    int ending;  // 0 far, 1 DisableProximitySensor, 2 disabled, 3 destroyed
  };
  const Case cases[] = {{ProximityInput::ProximityAction::TurnOffScreen, 0}, {ProximityInput::ProximityAction::TurnOffScreen, 1},
                        {ProximityInput::ProximityAction::TurnOffScreen, 2}, {ProximityInput::ProximityAction::TurnOffScreen, 3},
                        {ProximityInput::ProximityAction::PauseApp, 0},      {ProximityInput::ProximityAction::PauseApp, 3}};
  for (const Case& c : cases) {
    // A scale other than 1 tells restoring the earlier value apart from resetting to the default.
    engine::Time::SetTimeScale(0.5f);
    bridge->SetNear(false);
    auto& p = AddProximity([&](ProximityInput& q) {
      q._proximityAction = c.action;
      q._actionDelay = 0.0f;
    });
    bridge->SetNear(true);
    Step(40);
    if (c.action == ProximityInput::ProximityAction::TurnOffScreen) {
      EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    }
    // Only ending 0 sends a far reading; in the others the object stays near, so the component
    // itself must undo its action.
    switch (c.ending) {
      case 0:
        bridge->SetNear(false);
        Step(40);  // polled on the unscaled clock, also while paused
        break;
      case 1: p.DisableProximitySensor(); break;
      case 2: p.SetEnabled(false); break;
      case 3:
        engine::Object::Destroy(p.Owner());
        Step();
        break;
    }
    // Both values are checked for both actions, so neither may disturb the other's setting.
    EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.8f) << static_cast<int>(c.action) << " " << c.ending;
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << static_cast<int>(c.action) << " " << c.ending;
    // After ending 3 the component is already destroyed, so p must not be used again.
    if (c.ending != 3) engine::Object::Destroy(p.Owner());
    Step();
    Take();
  }
  // The fixture's destructor resets the bridge and screen but not the time scale.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProximityTest, SettersClamp) {
  auto& p = AddProximity();
  p.SetPollInterval(10.0f);
  EXPECT_FLOAT_EQ(p.PollInterval(), 5.0f);
  p.SetNearThresholdClamped(0.0f);
  EXPECT_FLOAT_EQ(p.NearThreshold(), 1.0f);
  p.SetNearThreshold(80.0f);
  EXPECT_FLOAT_EQ(p.NearThreshold(), 80.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
