// The preset sample: key shortcuts, presets from a fresh default, skill bands, game modes and
// accessibility edits on the live configuration, and the missing-manager errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "input/core/InputManager.h"
#include "samples/input/regions/RuntimeConfigExample.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using regionstest::Scene;
using regionstest::SampleScript;

// Compares the JSON text, so it covers all the fields written there and ignores whether the two
// are the same object.
bool SameAsDefault(const InputManagerConfig& c) { return c.ToJson() == InputManagerConfig::CreateDefault()->ToJson(); }

TEST(RuntimeConfigTest, StartAppliesMobileAndKeysSwitchPresets) {
  Scene scene("RuntimeConfig");
  InputManager& m = scene.Find<InputManager>();
  // 50 and 20 are the mobile values, in place before any key is pressed. The cases of the next
  // test start from them as well.
  EXPECT_FLOAT_EQ(m.GetConfiguration()->maxTapDistance, 50.0f);
  EXPECT_FLOAT_EQ(m.GetConfiguration()->dragThreshold, 20.0f);
  scene.Play(SampleScript().Key(engine::Key::Alpha4).WaitFrames(1));
  EXPECT_FALSE(m.GetConfiguration()->enableTapGestures);
  EXPECT_FLOAT_EQ(m.GetConfiguration()->dragThreshold, 1.0f);
  scene.Play(SampleScript().Key(engine::Key::Alpha1).WaitFrames(1));
  EXPECT_TRUE(SameAsDefault(*m.GetConfiguration()));
  // Two keys in one frame: the first in the list wins.
  scene.Play(SampleScript().Keys({engine::Key::Alpha3, engine::Key::Alpha2}).WaitFrames(2));
  // Key 3 is given first in the script, yet the mobile values of key 2 apply: the order in the
  // sample's own list decides, not the order of pressing.
  EXPECT_FLOAT_EQ(m.GetConfiguration()->maxTapDistance, 50.0f);
  EXPECT_TRUE(m.GetConfiguration()->enableMultiTouch);
  // Key 3 moves away from the default first, so that R has something to reset.
  scene.Play(SampleScript().Key(engine::Key::Alpha3).WaitFrames(1).Key(engine::Key::R).WaitFrames(1));
  EXPECT_TRUE(SameAsDefault(*m.GetConfiguration()));
  scene.ExpectClean();
}

// Presets start from a fresh default and drop earlier edits, while skill, game mode and
// accessibility change the configuration in use and leave other fields alone. The cases tell the
// two apart by looking at fields that the operation itself does not set.
TEST(RuntimeConfigTest, OperationsEditTheRightBase) {
  struct Case {
    const char* what;
    std::function<void(RuntimeConfigExample&)> act;
    // Checked on the manager's configuration after the operation; it names just the fields that
    // matter for the case.
    std::function<bool(const InputManagerConfig&)> holds;
  };
  // Comparisons with NaN are false, so such a skill passes both band limits and ends in the last
  // band.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A band includes its lower limit: 0.29 gives a tap distance of 60, 0.3 already gives 35, and
  // 0.7 gives 20.
  const std::vector<Case> cases = {
      {"strategy equals default", [](auto& s) { s.ApplyPresetConfig(ConfigPreset::Strategy); }, SameAsDefault},
      {"out-of-range preset is default", [](auto& s) { s.ApplyPresetConfig(static_cast<ConfigPreset>(9)); }, SameAsDefault},
      {"skill 0.29 low band", [](auto& s) { s.AdjustDifficultyBasedOnPerformance(0.29f); },
       [](const auto& c) { return c.maxTapDistance == 60 && c.dragThreshold == 25 && c.holdThreshold == 0.3f; }},
      {"skill 0.3 middle band", [](auto& s) { s.AdjustDifficultyBasedOnPerformance(0.3f); },
       [](const auto& c) { return c.maxTapDistance == 35 && c.dragThreshold == 12 && c.holdThreshold == 0.5f; }},
      {"skill 0.7 top band", [](auto& s) { s.AdjustDifficultyBasedOnPerformance(0.7f); },
       [](const auto& c) { return c.maxTapDistance == 20 && c.holdThreshold == 0.7f; }},
      {"skill NaN top band", [nan](auto& s) { s.AdjustDifficultyBasedOnPerformance(nan); },
       [](const auto& c) { return c.maxTapDistance == 20 && c.dragThreshold == 5; }},
      {"skill keeps mobile swipe", [](auto& s) { s.AdjustDifficultyBasedOnPerformance(0.5f); },
       [](const auto& c) { return c.swipeThreshold == 80; }},
      {"tutorial", [](auto& s) { s.EnterTutorialMode(); },
       [](const auto& c) {
         // The tutorial makes taps easier, with 0.5 s and 80 instead of mobile's 0.2 s and 50, and
         // turns pinch and swipe off.
         return !c.enablePinchGestures && !c.enableSwipeGestures && c.maxTapDuration == 0.5f && c.maxTapDistance == 80 &&
                c.swipeThreshold == 100;
       }},
      {"exit tutorial is mobile", [](auto& s) { s.EnterTutorialMode(); s.ExitTutorialMode(); },
       [](const auto& c) { return c.maxTapDistance == 50 && c.enablePinchGestures && c.maxTapDuration == 0.2f; }},
      {"accessibility keeps PC", [](auto& s) { s.ApplyPresetConfig(ConfigPreset::PC); s.ApplyAccessibilityMode(true, true); },
       [](const auto& c) {
         // The swipe threshold of 50 and the mouse input come from the PC preset, the rest from
         // the accessibility edits on top of it.
         return c.swipeThreshold == 50 && c.enableMouseInput && c.maxTapDistance == 100 && !c.enableMultiTouch &&
                !c.enablePinchGestures;
       }},
      {"preset drops accessibility", [](auto& s) { s.ApplyAccessibilityMode(true, true); s.OnButtonApplyPCPreset(); },
       [](const auto& c) { return c.maxTapDistance == 20 && c.holdThreshold == 0.3f && c.enablePinchGestures; }},
      {"both switches off unchanged", [](auto& s) { s.ApplyAccessibilityMode(false, false); },
       [](const auto& c) { return c.maxTapDistance == 50 && c.dragThreshold == 20; }},
      {"mixed case combat", [](auto& s) { s.ApplyGameModeConfig("CoMbAt"); },
       [](const auto& c) { return c.dragThreshold == 5 && c.swipeMinVelocity == 300; }},
      {"unknown mode unchanged", [](auto& s) { s.ApplyGameModeConfig("racing"); },
       [](const auto& c) { return c.dragThreshold == 20 && c.maxTapDistance == 50; }},
      {"menu after camera keeps pinch", [](auto& s) { s.ApplyGameModeConfig("camera"); s.ApplyGameModeConfig("MENU"); },
       [](const auto& c) {
         // Menu sets the drag fields and does not touch pinch or rotate, so both are still on
         // after the camera mode.
         return c.enablePinchGestures && c.enableRotateGestures && !c.enableDragGestures && c.dragThreshold == 8;
       }},
      {"building", [](auto& s) { s.ApplyGameModeConfig("Building"); },
       [](const auto& c) { return c.dragThreshold == 15 && c.holdThreshold == 0.3f; }},
      {"button reset", [](auto& s) { s.ApplyGameModeConfig("combat"); s.OnButtonResetConfig(); }, SameAsDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so that no edits carry over to the next one.
    Scene scene("RuntimeConfig");
    c.act(scene.Find<RuntimeConfigExample>());
    // The configuration is fetched from the manager after the operation, so the check sees
    // whichever object is in use by then.
    EXPECT_TRUE(c.holds(*scene.Find<InputManager>().GetConfiguration()));
    // Cases that change nothing, such as the unknown mode "racing", must not log an error either.
    scene.ExpectClean();
  }
}

TEST(RuntimeConfigTest, MissingNameOrManagerIsAClearErrorAndChangesNothing) {
  Scene scene("RuntimeConfig");
  auto& sample = scene.Find<RuntimeConfigExample>();
  sample.ApplyGameModeConfig("");
  // Still the mobile value from the start, so the empty name changed nothing.
  EXPECT_FLOAT_EQ(scene.Find<InputManager>().GetConfiguration()->maxTapDistance, 50.0f);
  const auto errors = scene.Probes().Errors();
  // Must hold before the first entry is read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[RuntimeConfigExample] Game mode name is missing"), std::string::npos);

  // Clears the sample's own reference. The manager is still in the scene, but the sample does not
  // go looking for it again.
  sample.inputManager = {};
  sample.ApplyPresetConfig(ConfigPreset::PC);
  sample.AdjustDifficultyBasedOnPerformance(0.1f);
  const auto after = scene.Probes().Errors();
  // The list keeps growing: one error for the empty name and one for each of the two calls without
  // a manager.
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NE(after[2].find("[RuntimeConfigExample] No InputManager found in scene!"), std::string::npos);
}

}  // namespace
