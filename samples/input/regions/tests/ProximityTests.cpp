// The proximity samples: status texts and near actions undone on far, disabling and
// destruction; debugger statistics, history cap and exports that never replace each other;
// the privacy cover's warning, delay and stored switch; the call's ear and speaker modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>

#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/storage/StoredPreferences.h"
#include "feel/performance/TimeAuthority.h"
#include "samples/input/regions/ProximitySamples.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using regionstest::SampleScript;
using regionstest::Scene;

// Text that was never shown reads as empty, so a comparison reports the difference instead of
// failing on an empty optional.
std::string TextOf(Scene& s, const char* name) { return s.Probes().Text(name).value_or(""); }

TEST(ProximityStatusTest, StatesShownAndToggleLabels) {
  Scene scene("ProximityStatus");
  // The far status is there from the start, before the sensor has reported a change.
  EXPECT_EQ(TextOf(scene, "ProximityStatus"), "Status: FAR - No object detected");
  // The search begins at the line break and ends before the threshold's value, so neither the
  // lines above nor that number are fixed by the test.
  EXPECT_NE(TextOf(scene, "SensorInfo").find("\nSensor Available: YES\nPoll Interval: 0.10s\nNear Threshold: "), std::string::npos);
  // The sensor is polled every 0.10 s, so a change shows up some frames after the call; 0.5 s
  // covers several polls.
  scene.Play(SampleScript().Wait(0.3f).Call("near").Wait(0.5f));
  EXPECT_EQ(TextOf(scene, "ProximityStatus"), "Status: NEAR - Object detected!");
  auto& demo = scene.Find<BasicProximityDemo>();
  demo.ToggleSensor();
  // One toggle turns it off, which also shows that the demo starts with the sensor on.
  EXPECT_FALSE(demo.IsSensorOn());
  scene.ExpectClean();
}

TEST(ProximityStatusTest, NearActionsAreUndone) {
  // The four ways a near action can end; each must leave the device as it was.
  enum class Undo { Far, Disable, Destroy, SensorOff };
  struct Case {
    int action;
    Undo undo;
  };
  // Action 3 pauses the game, 1 and 2 lower the brightness.
  const Case cases[] = {{1, Undo::Far}, {2, Undo::Disable}, {2, Undo::Destroy}, {3, Undo::Far}, {3, Undo::Disable},
                        {3, Undo::Destroy}, {2, Undo::SensorOff}};
  for (const Case& c : cases) {
    // Tens are the action, ones the way of undoing: 22 is action 2 undone by destroying, 31 is
    // action 3 undone by disabling.
    SCOPED_TRACE(c.action * 10 + static_cast<int>(c.undo));
    Scene scene("ProximityStatus");
    // Set before the near event, so 0.8 is the value the demo has to bring back afterwards.
    engine::Screen::SetBrightness(0.8f);
    auto& demo = scene.Find<BasicProximityDemo>();
    demo.SetProximityAction(c.action);
    scene.Play(SampleScript().Wait(0.3f).Call("near").Wait(0.5f));
    // Stops the case if nothing was applied; the checks at the end would otherwise pass with
    // nothing undone.
    ASSERT_TRUE(demo.ActionApplied());
    // Fetched before the undo, so the pause can be checked even when the demo is gone.
    auto authority = Quorvel::Performance::TimeAuthority::Default();
    if (c.action == 3) EXPECT_TRUE(authority->IsPaused());
    else EXPECT_LT(engine::Screen::Brightness(), 0.2f);
    switch (c.undo) {
      case Undo::Far: scene.Play(SampleScript().Call("far").Wait(0.5f)); break;
      case Undo::Disable: demo.SetEnabled(false); break;
      // The frame step lets the destruction take place before the checks. The demo reference must
      // not be used after this.
      case Undo::Destroy: engine::Object::Destroy(demo.Owner()); scene.Step(1); break;
      case Undo::SensorOff: demo.ToggleSensor(); break;
    }
    // Both states are checked for all cases, whichever of them the action changed.
    EXPECT_FALSE(authority->IsPaused());
    EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.8f);
  }
}

TEST(ProximityDebuggerTest, StatisticsHistoryCapAndExports) {
  regionstest::TempDataRoot data;
  {
    Scene scene("ProximityDebugger");
    auto& d = scene.Find<ProximityDebugger>();
    // A fixed time gives all exports the same time stamp, so their names have to be told apart
    // some other way.
    d._localTicks = [] { return 639'000'000'000'000'000LL; };
    scene.Play(SampleScript().Wait(0.3f).Call("near").Wait(1.0f).Call("far").Wait(0.5f));
    EXPECT_EQ(d.NearCount(), 1);
    EXPECT_EQ(d.FarCount(), 1);
    // One near and one far event make two changes.
    EXPECT_EQ(d.StateChangeCount(), 2);
    // Both ends of the near time are seen at a poll, so the total can differ from 1.0 s by a poll
    // or so.
    EXPECT_NEAR(d.TotalNearTime(), 1.0f, 0.15f);
    // The newest entry is at the back of the history.
    EXPECT_NE(d.History().back().find("FAR detected (#1) - Near duration: "), std::string::npos);
    EXPECT_NE(TextOf(scene, "DebugStatistics").find("Near Events: 1\nFar Events: 1\nState Changes: 2"), std::string::npos);
    const std::string first = d.ExportLog();
    const std::string second = d.ExportLog();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);  // the same second never replaces the earlier file
    EXPECT_EQ(first.rfind("ProximityLog_", 0), 0u);
    const auto text = engine::PersistentData::ReadText(std::string(ProximityDebugger::kExportFolder) + "/" + first);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("NEAR detected (#1)"), std::string::npos);
    // The line about an export joins the history after that export's text is made, so the first
    // file does not mention itself.
    EXPECT_EQ(text->find("Log exported to"), std::string::npos);
    EXPECT_NE(text->back(), '\n');
    d.ResetStatistics();
    EXPECT_EQ(d.NearCount(), 0);
    // Resetting empties the history and then logs itself, which leaves one entry.
    ASSERT_EQ(d.History().size(), 1u);
    // Each export logs one line: 1 + 21 entries keep the 20 newest.
    for (int i = 0; i < 21; ++i) EXPECT_FALSE(d.ExportLog().empty());
    // 22 entries are cut to 20, dropping the two oldest.
    EXPECT_EQ(d.History().size(), 20u);
    // The reset line was the oldest entry, so it must be among those dropped.
    EXPECT_EQ(d.History().front().find("Statistics reset"), std::string::npos);
    // 2 exports before the reset and 21 after it; the cap limits the history, not the files.
    EXPECT_EQ(engine::PersistentData::List(ProximityDebugger::kExportFolder, "ProximityLog_*.txt").size(), 23u);
    scene.ExpectClean();
  }
}

TEST(ProximityPrivacyTest, WarningDelayVibrationAndFar) {
  Scene scene("ProximityPrivacy");
  auto& p = scene.Find<PrivacyModeController>();
  EXPECT_EQ(scene.Named("PrivacyCover"), nullptr);
  // Eight frames are enough for the near object to be noticed and too few for the delay to run
  // out, so the test sees the time in between.
  scene.Play(SampleScript().Wait(0.3f).Call("near").WaitFrames(8));
  EXPECT_TRUE(p.IsActivationPending());
  EXPECT_EQ(TextOf(scene, "PrivacyMessage"), "⚠️ Someone nearby detected!\nHiding content...");
  EXPECT_NE(scene.Named("SensitiveContent"), nullptr);
  scene.Seconds(0.6f);
  EXPECT_TRUE(p.IsPrivacyModeActive());
  // Hidden content is not found by name, yet it must come back when the object moves away.
  EXPECT_EQ(scene.Named("SensitiveContent"), nullptr);
  EXPECT_EQ(TextOf(scene, "PrivacyMessage"), "🔒 PRIVACY MODE ACTIVE\n\nContent hidden for privacy.\nMove away to restore.");
  // One vibration for the activation as a whole, warning included.
  EXPECT_EQ(scene.Probes().Vibrations(), 1);
  scene.Play(SampleScript().Call("far").Wait(0.5f));
  EXPECT_FALSE(p.IsPrivacyModeActive());
  EXPECT_NE(scene.Named("SensitiveContent"), nullptr);
  EXPECT_EQ(scene.Named("PrivacyCover"), nullptr);
  // Disabling in privacy mode shows the content again.
  p.TogglePrivacyMode();
  EXPECT_EQ(scene.Named("SensitiveContent"), nullptr);
  p.SetEnabled(false);
  EXPECT_NE(scene.Named("SensitiveContent"), nullptr);
  scene.ExpectClean();
}

// The first part checks what turning the switch off writes. The second starts a run with that
// value already stored and expects a near object to have no effect.
TEST(ProximityPrivacyTest, StoredSwitchIsWrittenAndReadBackAtStart) {
  {
    Scene scene("ProximityPrivacy");
    scene.Find<PrivacyModeController>().SetPrivacyModeEnabled(false);
    // Must hold before the last write is read, as an empty list has no last element.
    ASSERT_FALSE(scene.Probes().PreferenceWrites().empty());
    EXPECT_EQ(scene.Probes().PreferenceWrites().back().key, "PrivacyModeEnabled");
    EXPECT_EQ(scene.Probes().PreferenceWrites().back().value, "0");
  }
  Samples::SampleCatalog catalog;
  RegisterRegionsSamples(catalog);
  // A copy of the catalog's entry, so replacing its build step leaves the catalog alone.
  Samples::SampleEntry entry = *catalog.Find("ProximityPrivacy");
  // The old build step is saved first, since the wrapper that takes its place has to call it.
  auto build = entry.build;
  entry.build = [build](Samples::SampleContext& ctx) {
    // Written before the scene is built, so the value is there when the controller starts and
    // reads it.
    engine::StoredPreferences::SetInt("PrivacyModeEnabled", 0);  // as left by an earlier session
    build(ctx);
  };
  Samples::SampleRun run(entry);
  run.Seconds(0.3f);
  run.Context().CallOperation("near");
  // Long enough for the warning delay to have run out, so an activation would be complete by the
  // checks.
  run.Seconds(1.0f);
  auto* p = run.Runtime().FindFirst<PrivacyModeController>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsPrivacyModeActive());
  EXPECT_EQ(run.Probes().Vibrations(), 0);
}

TEST(ProximityCallTest, EarAndSpeakerModes) {
  Scene scene("ProximityCall");
  auto& call = scene.Find<CallSimulator>();
  EXPECT_EQ(TextOf(scene, "CallStatus"), "No active call");
  scene.Play(SampleScript().Wait(0.3f).Call("near").Wait(0.5f));
  EXPECT_FALSE(call.IsEarMode());  // outside a call nothing changes
  // The object goes far before the call starts, so the next near is a real change of state.
  scene.Play(SampleScript().Call("far").Wait(0.5f).Call("startCall").Wait(0.3f).Call("near").Wait(0.6f));
  EXPECT_TRUE(call.IsEarMode());
  EXPECT_EQ(TextOf(scene, "CallStatus"), "EAR MODE\n(Phone near ear)");
  EXPECT_FLOAT_EQ(engine::Screen::Brightness(), 0.01f);
  // The group stays reachable because the call UI is hidden by its alpha and not switched off; the
  // same pointer is used again after the call ends.
  auto* group = scene.Named("CallUI")->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_NE(scene.Named("EarIcon"), nullptr);
  EXPECT_EQ(scene.Named("SpeakerIcon"), nullptr);
  // Ends the call while the phone is still near, which must bring the UI back without a far event.
  call.EndCall();
  EXPECT_EQ(TextOf(scene, "CallStatus"), "No active call");
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  call.StartCall();
  // The object never went far, so a new call goes straight to ear mode from the sensor's present
  // state.
  EXPECT_EQ(TextOf(scene, "CallStatus"), "EAR MODE\n(Phone near ear)");
  scene.ExpectClean();
}

}  // namespace
