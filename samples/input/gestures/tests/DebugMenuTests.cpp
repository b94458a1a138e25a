// The developer menu: who may open it, the opening hold and its cooldown, the log it keeps
// and shows, the confirmation before the stored preferences go, screenshot names that
// never collide, and the time-scale toggle.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiText.h"
#include "samples/input/gestures/DebugMenuController.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using Examples::Developer::DebugMenuController;
using gesturestest::SampleScript;
using gesturestest::AnyNamed;
using gesturestest::BuildKind;
using gesturestest::DataRoot;
using gesturestest::Scene;

// Callers choose the seconds on either side of the 2 s opening hold: 1.5 leaves the menu shut,
// while 2.3 and 2.5 are long enough.
SampleScript FiveFingerHold(float seconds) {
  return Examples::GestureScenes::ChordHold(Examples::GestureScenes::DeveloperMenuFingers(), seconds);
}

// The length is compared first because the sizes are unsigned: with a tail longer than the string,
// the subtraction would wrap and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The texts of the shown log lines, top to bottom.
std::vector<std::string> ShownLines(Scene& scene) {
  std::vector<std::string> out;
  // AnyNamed also finds inactive objects, so this works while the menu is hidden. Each child must
  // carry a UiText, since the component is used without a null check.
  for (engine::Object* line : AnyNamed(scene, "LogContent")->Transform().Children()) {
    out.push_back(line->GetComponent<engine::UiText>()->text);
  }
  return out;
}

TEST(DebugMenuTest, ADevelopmentBuildFiveFingerHoldOpensTheMenuAndTheLogKeepsTheLastHundred) {
  BuildKind development(true);
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  EXPECT_FALSE(AnyNamed(scene, "DebugMenuRoot")->ActiveSelf());
  // Written while hidden: kept, not yet shown.
  for (int i = 0; i < 120; ++i) engine::Log::Info("line " + std::to_string(i));
  // The logged lines reach the menu when the main thread drains its queue, so a frame has to pass
  // before the entries are counted.
  scene.Step(1);
  ASSERT_EQ(menu.LogEntries().size(), 100u);
  EXPECT_TRUE(EndsWith(menu.LogEntries().front(), "] line 20")) << menu.LogEntries().front();
  // An entry is the time in brackets followed by the message. The run is still within its first
  // second here.
  EXPECT_EQ(menu.LogEntries().back().rfind("[00:00:00] ", 0), 0u) << menu.LogEntries().back();
  EXPECT_TRUE(ShownLines(scene).empty());

  scene.Play(FiveFingerHold(1.5f));  // lifted before the 2 s
  EXPECT_FALSE(menu.IsDebugMenuActive());
  scene.Play(FiveFingerHold(2.3f));
  ASSERT_TRUE(menu.IsDebugMenuActive());
  EXPECT_TRUE(AnyNamed(scene, "DebugMenuRoot")->ActiveSelf());
  // "Debug: True" has 11 characters, so finding it at size - 11 means that the text ends with it.
  EXPECT_EQ(scene.Text("BuildInfo").find("Debug: True"), scene.Text("BuildInfo").size() - 11) << scene.Text("BuildInfo");
  std::vector<std::string> shown = ShownLines(scene);
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_TRUE(EndsWith(shown.front(), "] line 100"));
  EXPECT_TRUE(EndsWith(shown.back(), "] line 119"));

  engine::Log::Warning("newest");
  scene.Step(1);
  // The lines are read again because a new entry changes the view: "newest" comes in at the bottom
  // and the count stays at 20, so the top line has to go.
  shown = ShownLines(scene);
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_TRUE(EndsWith(shown.back(), "] newest"));
  EXPECT_EQ(AnyNamed(scene, "LogView")->GetComponent<engine::UiScrollRect>()->normalizedPosition().y, 0.0f);

  // A full second passes before the counters are read, so the frame rate is taken from many 1/60 s
  // frames.
  scene.Seconds(1.0f);
  EXPECT_EQ(scene.Text("FpsCounter"), "FPS: 60.0");
  EXPECT_EQ(scene.Text("MemoryUsage").rfind("Memory: ", 0), 0u);
  scene.ExpectClean();
}

TEST(DebugMenuTest, LinesLoggedOnAnotherThreadArriveOnTheMainThread) {
  BuildKind development(true);
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  std::thread worker([] { engine::Log::Info("from a worker"); });
  // Joining first guarantees that the line has been logged, so the empty list below is due to the
  // queue and not to a worker that has yet to run.
  worker.join();
  EXPECT_TRUE(menu.LogEntries().empty()) << "not before the main thread drains its queue";
  scene.Step(1);
  ASSERT_EQ(menu.LogEntries().size(), 1u);
  EXPECT_TRUE(EndsWith(menu.LogEntries().back(), "] from a worker"));
}

TEST(DebugMenuTest, OutsideDevelopmentBuildsTheDefaultMenuNeverOpensNorListens) {
  BuildKind release(false);
  Scene scene("DeveloperMenu");
  auto& menu = scene.On<DebugMenuController>("DebugMenu");
  EXPECT_FALSE(menu.Enabled());
  // The recogniser on the same object is switched off together with the menu, so no hold is
  // tracked at all.
  EXPECT_FALSE(scene.On<MultiHoldInput>("DebugMenu").Enabled());
  // At 2.5 s this hold would open the menu in a development build, so only the build kind can keep
  // it shut.
  scene.Play(FiveFingerHold(2.5f));
  engine::Log::Info("not mirrored");
  scene.Step(1);
  EXPECT_FALSE(menu.IsDebugMenuActive());
  EXPECT_FALSE(AnyNamed(scene, "DebugMenuRoot")->ActiveSelf());
  EXPECT_TRUE(menu.LogEntries().empty());
  // The scene comes with this preference stored, which gives the clear button something to delete.
  EXPECT_TRUE(engine::StoredPreferences::HasKey("SampleVolume"));
  // The operation can still be called and reports true. The refusal happens inside the menu, where
  // no confirmation becomes pending.
  EXPECT_TRUE(scene.Context().CallOperation("ClearPrefs"));
  EXPECT_FALSE(menu.ClearConfirmationPending()) << "a refused menu's buttons do nothing";
  scene.ExpectClean();
}

TEST(DebugMenuTest, AccessFollowsBothSwitchesAndTheBuild) {
  struct Case {
    bool development, developmentOnly, requireDebugBuild, allowed;
  };
  // Either switch alone closes the menu outside development builds. Access is therefore allowed
  // when the build is a development build or when both switches are off: {false, false, true} is
  // refused and {false, false, false} is allowed.
  const Case cases[] = {
      {true, true, true, true},   {false, true, true, false}, {false, true, false, false},
      {false, false, true, false}, {false, false, false, true}, {true, false, false, true},
  };
  // The loop replaces this override for every case. The guard still matters, because its
  // destructor puts the setting back to -1 when the test ends, even after a failure.
  BuildKind development(true);
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.development << c.developmentOnly << c.requireDebugBuild);
    engine::Application::SetDevelopmentBuildOverride(c.development ? 1 : 0);
    menu._developmentOnly = c.developmentOnly;
    menu._requireDebugBuild = c.requireDebugBuild;
    EXPECT_EQ(menu.IsDebugAccessAllowed(), c.allowed);
  }
}

TEST(DebugMenuTest, OpeningsWithinTheCooldownAreIgnoredAndAnOpeningWhileShownRenewsIt) {
  BuildKind development(true);
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  // The requests are made directly, without touches, so that their spacing against the cooldown is
  // exact. Just after launch the cooldown is already running and the first one is refused.
  menu.OnDebugAccessRequested(5, 2.0f);
  EXPECT_FALSE(menu.IsDebugMenuActive()) << "the first cooldown after launch";
  scene.Seconds(1.1f);
  menu.OnDebugAccessRequested(5, 2.0f);
  EXPECT_TRUE(menu.IsDebugMenuActive());
  menu.HideDebugMenu();
  scene.Seconds(0.5f);
  // Only 0.5 s have passed since the last opening. Hiding the menu does not end the cooldown.
  menu.OnDebugAccessRequested(5, 2.0f);
  EXPECT_FALSE(menu.IsDebugMenuActive());
  scene.Seconds(0.6f);
  // This is 1.1 s after the last opening but only 0.6 s after the refused request. It opens the
  // menu, so a refused request does not restart the cooldown.
  menu.OnDebugAccessRequested(5, 2.0f);
  ASSERT_TRUE(menu.IsDebugMenuActive());
  scene.Seconds(1.1f);
  menu.OnDebugAccessRequested(5, 2.0f);  // shown: only the time is renewed
  menu.ToggleDebugMenu();
  // The opening lies 1.1 s back, which would be enough by itself. The request is refused because
  // the one made while the menu was shown moved the start of the cooldown to this moment.
  menu.OnDebugAccessRequested(5, 2.0f);
  EXPECT_FALSE(menu.IsDebugMenuActive());
}

TEST(DebugMenuTest, ClearingStoredPreferencesAsksFirstAndLeavesFilesAlone) {
  BuildKind development(true);
  // The temporary folder must exist before the file is written. Being declared before the scene,
  // it is also destroyed after it.
  DataRoot root;
  ASSERT_TRUE(engine::PersistentData::WriteText("notes.txt", "keep me"));
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  menu.ShowDebugMenu();
  engine::Object* confirm = AnyNamed(scene, "ClearConfirm");
  EXPECT_FALSE(confirm->ActiveSelf());

  scene.Context().CallOperation("ConfirmClear");  // nothing asked yet
  EXPECT_TRUE(engine::StoredPreferences::HasKey("SampleVolume"));
  scene.Context().CallOperation("ClearPrefs");
  EXPECT_TRUE(menu.ClearConfirmationPending());
  EXPECT_TRUE(confirm->ActiveSelf());
  EXPECT_TRUE(engine::StoredPreferences::HasKey("SampleVolume")) << "asking deletes nothing";
  scene.Context().CallOperation("CancelClear");
  EXPECT_FALSE(confirm->ActiveSelf());
  EXPECT_TRUE(engine::StoredPreferences::HasKey("SampleVolume"));

  // A question left open when the menu closes is withdrawn.
  scene.Context().CallOperation("ClearPrefs");
  menu.HideDebugMenu();
  menu.ShowDebugMenu();
  // With the question withdrawn by the hide, confirming has nothing to act on, just as if nothing
  // had been asked. Showing the menu again does not bring the question back.
  scene.Context().CallOperation("ConfirmClear");
  EXPECT_TRUE(engine::StoredPreferences::HasKey("SampleVolume"));

  scene.Context().CallOperation("ClearPrefs");
  scene.Context().CallOperation("ConfirmClear");
  EXPECT_FALSE(engine::StoredPreferences::HasKey("SampleVolume"));
  // Deleting must be followed by a save. Otherwise the key would be gone in memory only and the
  // change would still count as unsaved.
  EXPECT_FALSE(engine::StoredPreferences::HasUnsavedChanges());
  EXPECT_TRUE(EndsWith(menu.LogEntries().back(), "] PlayerPrefs cleared"));
  // Clearing covers the preferences alone. A file in the persistent data folder keeps its content.
  EXPECT_EQ(engine::PersistentData::ReadText("notes.txt").value_or(""), "keep me");
  scene.ExpectClean();
}

TEST(DebugMenuTest, ScreenshotsInTheSameSecondGetTheirOwnNames) {
  BuildKind development(true);
  DataRoot root;
  // A file from an earlier run in the same second.
  ASSERT_TRUE(engine::PersistentData::WriteText("Screenshot_2026-01-01_00-00-00.png", "earlier"));
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  // The plain name is taken by the earlier file, so the first capture gets _1. The second finds
  // that used too and gets _2.
  menu.CaptureScreenshot();
  menu.CaptureScreenshot();
  scene.Seconds(1.0f);
  // One second later the time in the name has changed, so the plain form is free again and no
  // suffix is added.
  menu.CaptureScreenshot();
  const std::vector<std::string> expected = {"Screenshot_2026-01-01_00-00-00_1.png", "Screenshot_2026-01-01_00-00-00_2.png",
                                             "Screenshot_2026-01-01_00-00-01.png"};
  EXPECT_EQ(menu.ScreenshotNames(), expected);
  EXPECT_TRUE(EndsWith(menu.LogEntries().back(), "] Screenshot: Screenshot_2026-01-01_00-00-01.png"));
  // The file that was there first keeps its content, which is the point of the suffix.
  EXPECT_EQ(engine::PersistentData::ReadText("Screenshot_2026-01-01_00-00-00.png").value_or(""), "earlier");
  scene.ExpectClean();
}

TEST(DebugMenuTest, RestoringTimeGoesBackToTheScaleOfStartUp) {
  BuildKind development(true);
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  engine::UiText* label = AnyNamed(scene, "TimeScaleButtonLabel")->GetComponent<engine::UiText>();
  // The first toggle slows time to 0.1. The label names what the next press will do, not the
  // current state, so it now reads "Normal Time".
  menu.ToggleTimeScale();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
  EXPECT_EQ(label->text, "Normal Time");
  // Another piece of code changes the scale while the slow mode is on. The next toggle goes to
  // 1.0, the scale at start-up, and not to this 0.5.
  engine::Time::SetTimeScale(0.5f);
  menu.ToggleTimeScale();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(label->text, "Slow Time");
}

TEST(DebugMenuTest, SystemInformationIsOneEntryThenItsNote) {
  BuildKind development(true);
  Scene scene("DeveloperMenu");
  auto& menu = scene.Find<DebugMenuController>();
  menu.ShowSystemInfo();
  const auto& log = menu.LogEntries();
  // This must stop the test on failure: with fewer than two entries, the unsigned size() - 2 below
  // would wrap to a huge index.
  ASSERT_GE(log.size(), 2u);
  // The whole report is one entry with line breaks inside it, so it takes up one of the hundred
  // places. The short note comes after it as the last entry.
  const std::string& info = log[log.size() - 2];
  for (const char* part : {"] === SYSTEM INFO ===\nDevice: Headless Device\nOS: Linux (headless)\n", "\nCPU: Unknown (8 cores)\n",
                           "\nRAM: 4096 MB\nVRAM: 1024 MB\nScreen: 1280x720 @ 60Hz\n", "\nPlatform: Linux"}) {
    EXPECT_NE(info.find(part), std::string::npos) << part << " in " << info;
  }
  EXPECT_TRUE(EndsWith(log.back(), "] System info logged"));
}

TEST(DebugMenuTest, WithoutARecogniserItSaysSoAndOpensOnlyWhenAsked) {
  BuildKind development(true);
  Samples::SampleEntry e = Examples::GestureScenes::Entry("NoRecogniser", "", [](Samples::SampleContext& ctx) {
    auto& menu = ctx.WorldObject("Menu").AddComponent<DebugMenuController>();
    menu._debugMenuRoot = ctx.Box("Root", 0, 0, 100, 100, nullptr, false).Owner().GetHandle();
  });
  e.allowedErrors = {"MultiHoldInput component not found"};
  // The missing recogniser is reported while the run is being built, before any frame is stepped,
  // so the capture has to exist first.
  engine::LogCapture capture;
  Samples::SampleRun run(e);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[DebugMenuController] MultiHoldInput component not found!"));
  auto& menu = *run.Runtime().FindFirst<DebugMenuController>();
  // The toggle opens the menu at once, although an access request this soon after launch would be
  // refused. The cooldown applies to requests from the hold, not to direct calls.
  menu.ToggleDebugMenu();
  EXPECT_TRUE(menu.IsDebugMenuActive());
  menu.AddLogEntry("no lines to show");  // no content parent: the list still fills
  EXPECT_TRUE(EndsWith(menu.LogEntries().back(), "] no lines to show"));
  // Two frames run with the menu open and only its root assigned. The unassigned texts must not
  // lead to errors other than the allowed one.
  run.Step(2);
  EXPECT_TRUE(run.Report().Passed()) << run.Report().Text();
}

}  // namespace
