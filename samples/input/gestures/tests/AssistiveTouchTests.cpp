// The assistive touch panel: a four-finger hold opening it through real touches, its
// announcements, its buttons, the pulse, the settings and the cases that cancel or skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/gestures/AssistiveTouchManager.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using Examples::Accessibility::AssistiveTouchManager;
using gesturestest::SampleScript;
using gesturestest::AnyNamed;
using gesturestest::Scene;

// Exercises the assistive panel of the AssistiveTouch scene along two routes. Touch scripts built
// from the shared finger positions are played through the scene so that a real hold opens or
// cancels the panel, while other tests call the panel's gesture handlers, settings and named
// operations directly to avoid depending on timing. Results are read back as label texts, active
// flags, colours and the probes' counts of sounds, vibrations and events. The last test builds its
// own small entry instead, with a panel and a status label but no recogniser.
const std::vector<engine::Vector2>& Fingers() { return Examples::GestureScenes::AssistiveFingers(); }

// The position in the list doubles as the finger id, so a later Move(2, ...) or Up(1) on the same
// script addresses the finger put down at Fingers()[2] or Fingers()[1].
SampleScript FingersDown() {
  SampleScript s;
  for (std::size_t i = 0; i < Fingers().size(); ++i) s.Down(static_cast<int>(i), Fingers()[i]);
  return s;
}

SampleScript FingersUp() {
  SampleScript s;
  for (std::size_t i = 0; i < Fingers().size(); ++i) s.Up(static_cast<int>(i));
  return s;
}

// The name must exist in the scene, because the lookup result is dereferenced directly. It has to
// find hidden objects too: several callers expect false.
bool Active(Scene& scene, const std::string& name) { return AnyNamed(scene, name)->ActiveSelf(); }

TEST(AssistiveTouchTest, AFourFingerHoldOpensThePanelAndCloseReturnsToTheHint) {
  Scene scene("AssistiveTouch");
  auto& panel = scene.Find<AssistiveTouchManager>();
  EXPECT_EQ(scene.Text("AssistiveStatus"), "Assistive Touch deactivated") << "voice-over replaces the hint";
  EXPECT_EQ(scene.Text("FingerCount"), "Fingers: 0/4");
  EXPECT_FALSE(Active(scene, "AssistiveOverlay"));
  EXPECT_TRUE(Active(scene, "ActivationHint"));
  EXPECT_EQ(AnyNamed(scene, "LargeButtons")->Transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));

  // About 0.2 s into the hold the start has been announced but the hold is not complete, which is
  // the only stretch where the progress flag, the bar and the pulse can be seen together.
  SampleScript s = FingersDown();
  s.Wait(0.2f);
  scene.Play(s);
  EXPECT_TRUE(panel.ActivationInProgress());
  EXPECT_EQ(scene.Text("AssistiveStatus"), "Assistive Touch activation started with 4 fingers. Continue holding.");
  EXPECT_EQ(scene.Text("FingerCount"), "Fingers: 4/4");
  EXPECT_TRUE(Active(scene, "ActivationProgress"));
  EXPECT_TRUE(panel.PulseRunning());
  auto* slider = AnyNamed(scene, "ActivationProgress")->GetComponent<engine::UiSlider>();
  // Copied by value, so the comparison half a second later is against the colour of this moment
  // and not against the live slider.
  const engine::Color early = slider->colors.normalColor;
  scene.Seconds(0.5f);
  EXPECT_NE(slider->colors.normalColor, early) << "the bar pulses";
  // Brings the hold to about 1.7 s in total (0.2 + 0.5 + 1.0). The fingers are still down at the
  // checks that follow, so activation comes from the duration and does not wait for a lift.
  scene.Seconds(1.0f);
  EXPECT_TRUE(panel.IsAssistiveTouchActive());
  EXPECT_FALSE(panel.ActivationInProgress());
  EXPECT_EQ(scene.Text("AssistiveStatus"), "Assistive Touch activated. Use large buttons for easier access.");
  EXPECT_TRUE(Active(scene, "AssistiveOverlay"));
  EXPECT_FALSE(Active(scene, "ActivationHint"));
  // The pulse gets two further frames before it is expected to have stopped; the checks right
  // after completion leave it out.
  scene.Step(2);
  EXPECT_FALSE(panel.PulseRunning()) << "the pulse ends with the hold";
  EXPECT_TRUE(Active(scene, "ActivationProgress")) << "the bar stays after completion";
  scene.Play(FingersUp());

  // Counted after the lift, so the totals cover the whole gesture: letting go of a completed hold
  // must not raise either of them to three.
  EXPECT_EQ(scene.Probes().SoundCount("activation"), 2);
  EXPECT_EQ(scene.Probes().Vibrations(), 2);
  scene.Context().CallOperation("Close");
  EXPECT_FALSE(panel.IsAssistiveTouchActive());
  EXPECT_EQ(scene.Text("AssistiveStatus"), "Assistive Touch deactivated");
  EXPECT_TRUE(Active(scene, "ActivationHint"));
  EXPECT_TRUE(Active(scene, "LargeButtons")) << "closing leaves the container as it was";
  EXPECT_EQ(scene.Probes().SoundCount("buttonPress"), 1);
  scene.ExpectClean();
}

// Each case opens the panel directly in a scene of its own, so the probes count from zero, then
// runs the presses in order and checks the state the last one leaves. A new button needs a row
// with its announcement, the page it shows and the menu requests it raises.
TEST(AssistiveTouchTest, ButtonsAnnounceThemselvesAndNavigate) {
  struct Case {
    std::vector<std::string> presses;
    bool voiceOver;
    std::string status;
    bool open, helper, settings;
    int menuRequests;
  };
  // Back depends on what is open: after Gestures it only leaves the helper page and the panel
  // stays up, while as the first press it closes the panel. Opening Settings after Gestures swaps
  // the pages, so the two are not shown together. The last row has voice-over off, so the status
  // shows the panel's own text instead of "Home activated".
  const std::vector<Case> cases = {
      {{"Gestures"}, true, "Gesture helper displayed. Learn common gestures for easier interaction.", true, true, false, 0},
      {{"Settings"}, true, "Settings panel displayed. Customize accessibility options.", true, false, true, 0},
      {{"Gestures", "Settings"}, true, "Settings panel displayed. Customize accessibility options.", true, false, true, 0},
      {{"Settings", "Home"}, true, "Home activated", true, false, false, 0},
      {{"Gestures", "Back"}, true, "Back activated", true, false, false, 0},
      {{"Back"}, true, "Assistive Touch deactivated", false, false, false, 0},
      {{"Menu"}, true, "Menu activated", true, false, false, 1},
      {{"Menu", "Home"}, false, "Assistive Touch Active - Use buttons below", true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses.back() + (c.voiceOver ? " voice-over" : ""));
    Scene scene("AssistiveTouch");
    auto& panel = scene.Find<AssistiveTouchManager>();
    // Set before the panel opens, so that the opening already runs in the mode under test.
    panel._enableVoiceOver = c.voiceOver;
    panel.ShowAssistiveTouch();
    for (const std::string& press : c.presses) scene.Context().CallOperation(press);
    EXPECT_EQ(scene.Text("AssistiveStatus"), c.status);
    EXPECT_EQ(panel.IsAssistiveTouchActive(), c.open);
    EXPECT_EQ(Active(scene, "GestureHelper"), c.helper);
    EXPECT_EQ(Active(scene, "SettingsPage"), c.settings);
    EXPECT_EQ(scene.Probes().Count("MenuRequested"), c.menuRequests);
    // Every press sounds once, including a Back that closes the panel and a press that only swaps
    // pages.
    EXPECT_EQ(scene.Probes().SoundCount("buttonPress"), static_cast<int>(c.presses.size()));
  }
}

// The handlers are called directly with chosen fractions, so no touch or frame timing decides
// which values are seen. The rows place 0.55 and 0.58 inside the halfway band and 0.85 inside the
// almost-ready one, while 0.6 and 0.9 already lie outside.
TEST(AssistiveTouchTest, ProgressAnnouncesOnlyInsideItsBands) {
  struct Case {
    std::vector<float> reports;
    std::string status;
  };
  const std::string started = "Assistive Touch activation started with 4 fingers. Continue holding.";
  // A value outside the bands leaves the status alone and does not clear it: 0.55 followed by 0.6
  // still reads "Halfway complete", whereas 0.6 by itself leaves the start message.
  const std::vector<Case> cases = {
      {{0.55f}, "Halfway complete"}, {{0.55f, 0.58f}, "Halfway complete"}, {{0.6f}, started},
      {{0.55f, 0.6f}, "Halfway complete"}, {{0.85f}, "Almost ready"},       {{0.9f}, started},
  };
  Scene scene("AssistiveTouch");
  auto& panel = scene.Find<AssistiveTouchManager>();
  auto* slider = AnyNamed(scene, "ActivationProgress")->GetComponent<engine::UiSlider>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reports.back());
    // The scene is shared by all rows, so this start is what puts the status back to the start
    // message. Without it the lone 0.6 would still show the text of the row before.
    panel.OnAssistiveGestureStart(4);
    // Three fingers are reported although the start named four, which shows that the label takes
    // its first number from the latest progress report and its second from the configured count.
    for (float p : c.reports) panel.OnAssistiveGestureProgress(3, p);
    EXPECT_EQ(scene.Text("AssistiveStatus"), c.status);
    EXPECT_FLOAT_EQ(slider->value(), c.reports.back());
    EXPECT_EQ(scene.Text("FingerCount"), "Fingers: 3/4");
  }
}

TEST(AssistiveTouchTest, AFingerMovingAwayOrLiftingEarlyCancels) {
  struct Case {
    const char* what;
    SampleScript spoil;
  };
  std::vector<Case> cases;
  // 250 px is beyond the 200 px a finger may drift. Only one of the four fingers moves, and that
  // is enough to cancel.
  cases.push_back({"moved 250 px", SampleScript().Move(2, {Fingers()[2].x, Fingers()[2].y + 250})});
  cases.push_back({"lifted", SampleScript().Up(1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("AssistiveTouch");
    auto& panel = scene.Find<AssistiveTouchManager>();
    SampleScript s = FingersDown();
    s.Wait(0.5f).Then(c.spoil).Wait(0.1f);
    scene.Play(s);
    EXPECT_FALSE(panel.ActivationInProgress());
    EXPECT_FALSE(panel.PulseRunning());
    // A cancelled hold hides the bar, unlike a completed one, which leaves it visible.
    EXPECT_FALSE(Active(scene, "ActivationProgress"));
    EXPECT_EQ(scene.Text("AssistiveStatus"), "Assistive Touch activation canceled");
    EXPECT_EQ(scene.Text("FingerCount"), "Fingers: 0/4");
    EXPECT_EQ(scene.Probes().SoundCount("error"), 1);
    // The untouched fingers stay down for about 2.1 s in all, longer than the 1.7 s that suffices
    // elsewhere, so a cancelled hold must neither finish late nor begin again by itself.
    scene.Seconds(1.5f);
    EXPECT_FALSE(panel.IsAssistiveTouchActive());
  }
  // A drift inside the 200 px keeps the hold.
  Scene scene("AssistiveTouch");
  SampleScript s = FingersDown();
  // The hold again lasts about 1.7 s, this time with a 150 px drift at 0.5 s that must not restart
  // or cancel it.
  s.Wait(0.5f).Move(2, {Fingers()[2].x, Fingers()[2].y + 150}).Wait(1.2f);
  scene.Play(s);
  EXPECT_TRUE(scene.Find<AssistiveTouchManager>().IsAssistiveTouchActive());
}

TEST(AssistiveTouchTest, SettingsScaleThemeAndFollowTheFingerCount) {
  Scene scene("AssistiveTouch");
  auto& panel = scene.Find<AssistiveTouchManager>();
  // The last argument becomes the uniform scale of the large buttons and the third switches the
  // dark theme on. The first two, both off here, cover voice-over and haptics.
  panel.ConfigureAccessibility(false, false, true, 2.0f);
  EXPECT_EQ(AnyNamed(scene, "LargeButtons")->Transform().localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
  // The overlay is hidden: its inactive elements keep their colours.
  EXPECT_EQ(AnyNamed(scene, "OverlayBackground")->GetComponent<engine::UiImage>()->color, engine::Color::white());
  // The same settings are applied a second time with the overlay open, and now its elements do
  // take the theme's colours.
  panel.ShowAssistiveTouch();
  panel.ConfigureAccessibility(false, false, true, 2.0f);
  EXPECT_EQ(AnyNamed(scene, "OverlayBackground")->GetComponent<engine::UiImage>()->color, engine::Color(0, 0, 0, 1));
  EXPECT_EQ(AnyNamed(scene, "HomeButton")->GetComponent<engine::UiImage>()->color, engine::Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(AnyNamed(scene, "HomeButtonLabel")->GetComponent<engine::UiText>()->color, engine::Color::white());
  panel.ConfigureAccessibility(false, false, false, 1.0f);
  EXPECT_EQ(AnyNamed(scene, "OverlayBackground")->GetComponent<engine::UiImage>()->color, engine::Color(0, 0, 0, 1))
      << "turning the theme off does not undo it";

  // No haptics: a start neither vibrates; no voice-over: the status keeps its own text.
  const int vibrations = scene.Probes().Vibrations();
  panel.OnAssistiveGestureStart(4);
  EXPECT_EQ(scene.Probes().Vibrations(), vibrations);
  EXPECT_EQ(scene.Text("AssistiveStatus"), "Activating Assistive Touch (4/4 fingers)...");

  // The closed-state hint names the configured count.
  panel._activationFingerCount = 3;
  // Hiding rewrites the status from the current field value, so the count changed just before
  // shows up in the hint.
  panel.HideAssistiveTouch();
  EXPECT_EQ(scene.Text("AssistiveStatus"), "Hold 3 fingers to activate Assistive Touch");
  // Switching off covers both components: the MultiHoldInput on the scene's AssistiveTouch object
  // and the panel itself.
  panel.SetAssistiveTouchEnabled(false);
  EXPECT_FALSE(scene.On<MultiHoldInput>("AssistiveTouch").Enabled());
  EXPECT_FALSE(panel.Enabled());
  scene.ExpectClean();
}

// The builder assigns only the status label, so start-up has to cope with a missing recogniser and
// with the panel's other references left unassigned, and still write its closed-state text.
TEST(AssistiveTouchTest, WithoutARecogniserStartUpStillRuns) {
  Samples::SampleEntry e = Examples::GestureScenes::Entry("NoRecogniser", "", [](Samples::SampleContext& ctx) {
    auto& panel = ctx.WorldObject("Panel").AddComponent<AssistiveTouchManager>();
    panel._statusMessageDisplay = engine::HandleOf(ctx.Label("Status", 0, 0, 100, 20));
  });
  // A fragment of the full message checked below. Listing it lets the report pass even though an
  // error is logged.
  e.allowedErrors = {"MultiHoldInput component not found"};
  // Must exist before the run: the error is already expected once the run is constructed, before
  // any Step.
  engine::LogCapture capture;
  Samples::SampleRun run(e);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[AssistiveTouchManager] MultiHoldInput component not found!"));
  EXPECT_EQ(run.Probes().Text("Status").value_or(""), "Assistive Touch deactivated");
  run.Step(2);
  EXPECT_TRUE(run.Report().Passed()) << run.Report().Text();
}

}  // namespace
