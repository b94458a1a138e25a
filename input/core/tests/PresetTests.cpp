// Preset assets, their applier and the fluent configuration of a running manager.

#include "input/core/InputManagerFluentConfiguration.h"
#include "input/core/InputPreset.h"
#include "input/core/InputPresetApplier.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Configuration::InputPreset;
using Configuration::InputPresetApplier;
using Extensions::InputManagerFluentExtensions;

// Stands in for the gesture library's lightweight components: records what it receives.
class FakeTap : public engine::Component, public Configuration::iSimpleTapInput {
 public:
  // No test passes -1, so a field still holding it shows that its setter was never called. The
  // component test relies on this to tell a skipped gesture from one written with a default.
  float duration = -1, distance = -1;
  void SetMaxTapDuration(float d) override { duration = d; }
  void SetMaxTapDistance(float d) override { distance = d; }
};
class FakePinch : public engine::Component, public Configuration::iSimplePinchInput {
 public:
  float sensitivity = -1, minScale = -1, maxScale = -1;
  void SetScaleSensitivity(float s) override { sensitivity = s; }
  void SetScaleConstraints(float lo, float hi) override {
    minScale = lo;
    maxScale = hi;
  }
};

// Runs each edit on a fresh default preset and compares both the verdict and the full message, so
// a row fails if a different rule answers first. The second row shows that tap and drag are the
// only gestures on by default: switching just these two off leaves none enabled.
TEST(InputPresetTest, ValidationRules) {
  engine::Runtime rt;
  struct Case {
    std::function<void(InputPreset&)> edit;
    bool valid;
    const char* message;
  };
  const Case cases[] = {
      {[](InputPreset&) {}, true, ""},
      {[](InputPreset& p) { p.enableTap = p.enableDrag = false; }, false, "Ít nhất một gesture phải được enable!"},
      {[](InputPreset& p) {
         // With drag off, tap is still on, so the rule about having at least one gesture passes
         // and the zero duration is what gets reported.
         p.enableDrag = false;
         p.tapMaxDuration = 0;
       },
       false, "Tap max duration phải > 0!"},
      {[](InputPreset& p) { p.tapMaxDistance = 0; }, false, "Tap max distance phải > 0!"},
      {[](InputPreset& p) { p.swipeMaxTime = 0; }, true, ""},
      {[](InputPreset& p) {
         // The row above sets the same zero with swipe off and stays valid: a gesture's numbers
         // are checked only while that gesture is enabled, so the switch has to be part of this
         // edit.
         p.enableSwipe = true;
         p.swipeMaxTime = 0;
       },
       false, "Swipe max time phải > 0!"},
      {[](InputPreset& p) {
         p.enableSwipe = true;
         p.swipeMinDistance = 0;
       },
       false, "Swipe min distance phải > 0!"},
      {[](InputPreset& p) {
         p.enableHold = true;
         p.holdDuration = 0;
       },
       false, "Hold duration phải > 0!"},
  };
  for (const Case& c : cases) {
    InputPreset p;
    c.edit(p);
    // The old text must be gone even when validation succeeds: the first row expects an empty
    // message, so Validate has to clear the string and not just write to it on failure.
    std::string message = "stale";
    EXPECT_EQ(p.Validate(message), c.valid) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

class PresetManagerTest : public InputTest {
 protected:
  // Builds an applier whose fields are all filled before it first runs. The object is inactive
  // while the component is added and edited, and only then is it activated and stepped; on an
  // active object the start could come before the preset is set. An empty edit is skipped, since
  // calling an empty std::function throws.
  InputPresetApplier& Applier(std::shared_ptr<InputPreset> preset, const std::function<void(InputPresetApplier&)>& edit = {}) {
    engine::Object& o = engine::Object::Create("Applier");
    o.SetActive(false);
    InputPresetApplier& a = o.AddComponent<InputPresetApplier>();
    a._preset = std::move(preset);
    if (edit) edit(a);
    o.SetActive(true);
    Step();  // applies at start
    return a;
  }
};

TEST_F(PresetManagerTest, TheApplierWritesThePresetIntoTheLiveConfiguration) {
  InputManager& m = AddManager();
  // Keeps the shared pointer, not a copy: the checks below read through it, so they pass only if
  // the applier edits this very object and everyone already holding it sees the new values.
  const auto live = m.GetConfiguration();
  auto preset = std::make_shared<InputPreset>();
  preset->maxTouches = 3;
  preset->holdMaxMoveDistance = 44;
  Applier(preset);
  EXPECT_EQ(m.GetConfiguration(), live);
  EXPECT_FLOAT_EQ(live->pinchThreshold, 50.0f);
  // This value comes from the preset's defaults. A manager's own tap distance is 30, as the fluent
  // test shows, so 50 proves that fields the test did not touch are written as well.
  EXPECT_FLOAT_EQ(live->maxTapDistance, 50.0f);
  EXPECT_FLOAT_EQ(live->holdMaxMovement, 44.0f);
  EXPECT_FALSE(live->enableSwipeGestures);
  EXPECT_EQ(live->maxSimultaneousTouches, 3);
}

// No manager is created here, yet the first two errors concern the preset, so the preset is
// checked before a manager is looked for. Only the valid preset gets as far as the missing
// manager, and the last error comes from the preset itself when handed a null manager.
TEST_F(PresetManagerTest, TheApplierLogsWhatStopsIt) {
  Applier(nullptr);
  auto invalid = std::make_shared<InputPreset>();
  invalid->enableTap = invalid->enableDrag = false;
  InputPresetApplier& a = Applier(invalid);
  auto fine = std::make_shared<InputPreset>();
  a.SetPresetAndApply(fine);
  fine->ApplyToInputManager(nullptr);
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"[InputPresetApplier] Preset is null! Assign preset in Inspector.",
                                      "[InputPresetApplier] Preset validation failed: Ít nhất một gesture phải được enable!",
                                      "[InputPresetApplier] Cannot find InputManager! Make sure it exists in scene.",
                                      "[InputPreset] InputManager is null!"}));
}

TEST_F(PresetManagerTest, TheComponentPathCallsOnlySwitchedOnGestures) {
  engine::Object& host = engine::Object::Create("Gestures");
  FakeTap& tap = host.AddComponent<FakeTap>();
  FakePinch& pinch = host.AddComponent<FakePinch>();
  auto preset = std::make_shared<InputPreset>();
  preset->tapMaxDuration = 0.001f;  // the component clamps, not the applier
  preset->pinchApplyConstraints = true;
  Applier(preset, [&](InputPresetApplier& a) {
    a._useLightweightComponents = true;
    a._tapComponent = engine::HandleOf(tap);
    a._pinchComponent = engine::HandleOf(pinch);
  });
  EXPECT_FLOAT_EQ(tap.duration, 0.001f);
  EXPECT_FLOAT_EQ(tap.distance, 50.0f);
  EXPECT_EQ(pinch.sensitivity, -1.0f) << "pinch is switched off in the preset";
  preset->enablePinch = true;
  // The preset is shared, so switching pinch on above is already visible to the applier; calling
  // ApplyPreset again is enough, with no new assignment.
  InputPresetApplier* applier = engine::Runtime::Current().FindFirst<InputPresetApplier>();
  applier->ApplyPreset();
  EXPECT_FLOAT_EQ(pinch.sensitivity, 0.01f);
  EXPECT_FLOAT_EQ(pinch.minScale, 0.5f);
  EXPECT_FLOAT_EQ(pinch.maxScale, 3.0f);
}

TEST_F(PresetManagerTest, FluentStepsEditAPendingCopyUntilApplied) {
  InputManager& m = AddManager();
  // Dereferenced to take a copy by value. Holding the pointer would compare the configuration with
  // itself and hide an early write.
  const auto before = *m.GetConfiguration();
  auto builder = InputManagerFluentExtensions::Configure(m);
  // The nullopt leaves the tap distance at 30, the single name MultiTouch switches on pinch and
  // rotate too, and a touch count of 0 is raised to 1.
  builder.ConfigureTap(0.25f, std::nullopt).OnlyGestures({"MultiTouch"}).ConfigurePerformance(0);
  EXPECT_EQ(*m.GetConfiguration(), before) << "nothing reaches the manager before Apply";
  EXPECT_EQ(&builder.Apply(), &m);
  const auto c = m.GetConfiguration();
  EXPECT_FLOAT_EQ(c->maxTapDuration, 0.25f);
  EXPECT_FLOAT_EQ(c->maxTapDistance, 30.0f);
  EXPECT_TRUE(c->enablePinchGestures && c->enableRotateGestures && c->enableMultiTouch);
  EXPECT_FALSE(c->enableTapGestures || c->enableDragGestures || c->enableSwipeGestures || c->enableHoldGestures);
  EXPECT_EQ(c->maxSimultaneousTouches, 1);
}

TEST_F(PresetManagerTest, RecordStepsLandAtOnceAndCancelDropsThePendingCopy) {
  InputManager& m = AddManager();
  auto builder = InputManagerFluentExtensions::Configure(m);
  // The long-tap and multi-tap steps write straight into the manager's records, so Cancel cannot
  // undo them. Only the tap step goes to the pending copy and is lost, which is why the duration
  // is still 0.2 at the end. Applying after Cancel hands over a null configuration, which the
  // manager refuses with an error.
  builder.ConfigureLongTap(0.9f, 12.0f).ConfigureMultiTap(0.4f, 0.5f).ConfigureTap(0.1f);
  builder.Cancel();
  EXPECT_FLOAT_EQ(m.LongTapConfig()->minLongTapDuration, 0.9f);
  EXPECT_FLOAT_EQ(m.TapConfig()->multiTapInterval, 0.5f) << "the triple-tap interval wins";
  builder.Apply();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[InputManager] Cannot set null configuration!"));
  EXPECT_FLOAT_EQ(m.GetConfiguration()->maxTapDuration, 0.2f);
}

TEST_F(PresetManagerTest, ScenarioStepsSetTheirBundles) {
  InputManager& m = AddManager();
  // An unknown name such as bogus is skipped without stopping the chain, and long-tap does not
  // switch on the separate hold gesture.
  InputManagerFluentExtensions::Configure(m).MobileAdvanced().EnableGestures({"flick", "long-tap", "bogus"}).Apply();
  auto c = m.GetConfiguration();
  EXPECT_FALSE(c->enableMouseInput);
  EXPECT_TRUE(c->enableRotateGestures);
  EXPECT_FALSE(c->enableHoldGestures);
  EXPECT_FLOAT_EQ(c->swipeThreshold, 80.0f);
  EXPECT_FLOAT_EQ(m.FlickConfig()->minFlickVelocity, 1000.0f);
  EXPECT_FLOAT_EQ(m.FlickConfig()->maxFlickDuration, 0.5f) << "left out, left unchanged";

  // The same manager is used throughout, so records keep what earlier scenarios wrote unless a
  // later one sets it. Upper-case TAP still matches, so names are compared without regard to case.
  InputManagerFluentExtensions::Configure(m).ActionGame().DisableGestures({"TAP"}).EnableDebug().Apply();
  c = m.GetConfiguration();
  EXPECT_FALSE(c->enableTapGestures);
  EXPECT_TRUE(c->enableSwipeGestures);
  EXPECT_FLOAT_EQ(c->swipeMaxDuration, 0.3f);
  EXPECT_EQ(c->maxSimultaneousTouches, 5);
  EXPECT_TRUE(c->useObjectPooling && c->logGestureEvents);
  EXPECT_FLOAT_EQ(m.FlickConfig()->maxFlickDuration, 0.2f);

  InputManagerFluentExtensions::Configure(m).DesktopBasic().Apply();
  c = m.GetConfiguration();
  EXPECT_TRUE(c->enableMouseInput);
  EXPECT_FALSE(c->enableMultiTouch);
  EXPECT_FLOAT_EQ(c->holdThreshold, 1.0f);
  EXPECT_FLOAT_EQ(c->holdMaxMovement, 40.0f);

  InputManagerFluentExtensions::Configure(m).PhotoViewer().Apply();
  EXPECT_FLOAT_EQ(m.MultiTouchConfig()->minFingerDistance, 50.0f);
  EXPECT_FALSE(m.GetConfiguration()->enableTapGestures);
  EXPECT_FALSE(m.GetConfiguration()->useObjectPooling);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
