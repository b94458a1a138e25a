/*
 * Exercises the presenter and its spotlight on a built canvas: text colouring, hint placement, the
 * choice of hint view, blocking, nudges and the reward pop. Tests pass steps and focus rectangles
 * straight to the presenter, with no tutorial engine between, so the call order an engine would
 * use is written out by hand where it matters. Timed effects are observed by letting the runtime
 * run and looking at the views again.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/gl/ShaderAsset.h"
#include "tutorial/game/GameSteps.h"
#include "tutorial/game/tests/TutorialGameFakes.h"

namespace tutorial_game_test {
namespace {

using namespace Quorvel::Tutorial;
using BaseUI::Tutorial::HintAnchor;
using BaseUI::Tutorial::TutorialFocus;

// Builds a fresh rig for each test, so no hole, timer or nudge count carries over.
class PresenterTest : public ::testing::Test {
 protected:
  PresenterTest() {
    engine::Log::SetEchoToStderr(false);
    // The presenter's root stretches over the canvas, so this size gives the local range -540..540
    // by -960..960 that the expected positions are worked from.
    engine::Screen::SetSize(1080, 1920);
    engine::ShaderAssets::RegisterAll();
    rig = BuildPresenter();
    runtime.Step(1.0 / 60.0);
  }
  ~PresenterTest() override { engine::Log::SetEchoToStderr(true); }
  // Follows the rig's handle, so it holds from the end of the constructor for as long as the
  // presenter's object lives.
  QuorvelTutorialPresenter& P() { return *rig.presenter.Get(); }
  BaseUI::Tutorial::TutorialSpotlightGraphic& Spot() { return *P().spotlight.Get(); }

  engine::Runtime runtime;
  PresenterRig rig;
};

TEST_F(PresenterTest, KeywordColouringTakesTheFirstOccurrenceOnly) {
  // The tag's hex digits come from rounding, not cutting off: 0.92 x 255 = 234.6 gives 235 (EB),
  // 0.19 x 255 = 48.45 gives 48 (30) and 0.25 x 255 = 63.75 gives 64 (40).
  const engine::Color red(0.92f, 0.19f, 0.25f, 1.0f);
  struct Case {
    const char *text, *keyword, *expected;
  };
  const Case cases[] = {
      {"Tap to throw a bomb", "bomb", "Tap to throw a <color=#EB3040>bomb</color>"},
      {"bomb and bomb", "bomb", "<color=#EB3040>bomb</color> and bomb"},
      {"Use a Bomb", "bomb", "Use a Bomb"},  // ordinal: case matters
      {"No keyword", "", "No keyword"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuorvelTutorialPresenter::Emphasize(c.text, c.keyword, red), c.expected);
}

TEST_F(PresenterTest, HintPlacementFollowsTheAnchorAndIsClampedInsideTheMargins) {
  // The root spans the 1080 x 1920 canvas with its pivot in the middle: local x -540..540.
  FireCannonStep step;
  step.ApplyDefaults();
  struct Case {
    HintAnchor anchor;
    engine::Vector2 offset;
    std::vector<TutorialFocus> focus;
    engine::Vector2 expected;
  };
  // Half of this size, 150 by 50, enters the clamped rows because positions are those of the
  // hint's centre: far left and low gives x = -540 + 36 + 150 = -354 and y = -960 + 200 + 50 =
  // -710.
  const engine::Vector2 size(300, 100);
  const Case cases[] = {
      {HintAnchor::BottomCenter, {}, {}, {0, -960 + 420}},
      {HintAnchor::Center, {0, 20}, {}, {0, 20}},
      {HintAnchor::BelowTarget, {}, {}, {0, 0}},  // no target: the centre
      // A hole of 100 x 100 at screen (490..590, 910..1010) = local (-50..50, -50..50), padding 16:
      // the circle's half side 66, so the hint's centre is 66 + 36 + 50 below the centre.
      {HintAnchor::BelowTarget, {}, {TutorialFocus::Circle(engine::Rect(490, 910, 100, 100), true, 1)}, {0, -152}},
      {HintAnchor::AboveTarget, {}, {TutorialFocus::Circle(engine::Rect(490, 910, 100, 100), true, 1)}, {0, 152}},
      // Far off to the left and the bottom: clamped to 36 and 200 from the edges.
      {HintAnchor::Center, {-5000, -5000}, {}, {-540 + 36 + 150, -960 + 200 + 50}},
      {HintAnchor::Center, {5000, 5000}, {}, {540 - 36 - 150, 960 - 200 - 50}},
  };
  for (const Case& c : cases) {
    step.hintAnchor = c.anchor;
    step.hintOffset = c.offset;
    // With no padding from the step the hole still has the half side 50 + 16 = 66 that the table
    // counts on.
    step.spotlightPadding = engine::Vector2();
    P().ShowFocus(&step, c.focus);
    // The rows share one presenter, so a row without a target drops the overlay at once and leaves
    // no hole of an earlier row to place against.
    if (c.focus.empty()) P().HideAllInstant();
    const engine::Vector2 p = P().PlaceHint(size, &step, {});
    EXPECT_NEAR(p.x, c.expected.x, 0.5f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(p.y, c.expected.y, 0.5f) << static_cast<int>(c.anchor);
  }
}

// The step's defaults decide the view: the balls-left step uses the pill and the booster tap step
// the caption. Showing one has to hide the other.
TEST_F(PresenterTest, ShowHintPicksThePillOrTheCaptionAndHidesWithoutText) {
  BallsLeftStep large;
  large.ApplyDefaults();
  P().ShowHint(&large, {});
  EXPECT_TRUE(P().pill.Get()->Owner().ActiveSelf());
  EXPECT_EQ(P().pillLabel.Get()->text, "This is how many balls you have left");
  BoosterTapStep small;
  small.ApplyDefaults();
  P().ShowHint(&small, {});
  EXPECT_TRUE(P().caption.Get()->Owner().ActiveSelf());
  EXPECT_EQ(P().captionLabel.Get()->text, "Tap to throw a <color=#EB3040>bomb</color>");
  // The whole text, colour tag included, is set at once and the visible count grows over it,
  // ending at the label's own character count.
  EXPECT_EQ(P().captionLabel.Get()->maxVisibleCharacters, 0) << "the typewriter starts from nothing";
  runtime.StepSeconds(1.0);
  EXPECT_FALSE(P().pill.Get()->Owner().ActiveSelf()) << "the pill hid";
  EXPECT_EQ(P().captionLabel.Get()->maxVisibleCharacters, P().captionLabel.Get()->TextInfo().characterCount);
  // The caption is sized to its text, up to this width.
  EXPECT_LE(P().caption.Get()->sizeDelta().x, 860.0f);
  // An anchor of None means no hint, even though the step still resolves a text.
  small.hintAnchor = HintAnchor::None;
  P().ShowHint(&small, {});
  runtime.StepSeconds(0.5);
  EXPECT_FALSE(P().caption.Get()->Owner().ActiveSelf());
}

TEST_F(PresenterTest, SpotlightBlocksOnlyWhenShowingAndLingersIntoTheNextStep) {
  FireCannonStep step;
  step.ApplyDefaults();
  P().SetRaycastBlocked(true, false);
  EXPECT_FALSE(Spot().Blocking()) << "hidden: blocking is refused";
  P().ShowFocus(&step, {TutorialFocus::Circle(engine::Rect(400, 800, 200, 200), true, 1)});
  EXPECT_TRUE(Spot().Blocking());
  EXPECT_TRUE(P().NudgesOnTap());
  runtime.StepSeconds(1.0);
  // Blocking ends at once while the dark layer stays up for the grace time, so the player isn't
  // held up between steps.
  P().HideOverlay();
  EXPECT_FALSE(Spot().Blocking());
  runtime.StepSeconds(0.3);
  EXPECT_TRUE(Spot().IsShowing()) << "within the grace time";
  P().ShowFocus(&step, {TutorialFocus::Circle(engine::Rect(100, 100, 200, 200), true, 1)});
  EXPECT_FLOAT_EQ(Spot().MorphDuration(), Spot().morphSeconds) << "the holes morph to the new target";
  // One second outlasts the grace time, as the end of the test shows, so a timer left from the
  // first hide would have closed the layer by now.
  runtime.StepSeconds(1.0);
  EXPECT_TRUE(Spot().IsShowing()) << "the old grace timer was dropped";
  P().HideOverlay();
  runtime.StepSeconds(1.0);
  EXPECT_FALSE(Spot().IsShowing());
}

// A request to block that arrives while the layer is hidden must still count once the layer shows,
// though it is refused at the time.
TEST_F(PresenterTest, ABlockingStepWithoutTargetStillBlocks) {
  BallsLeftStep step;
  step.ApplyDefaults();
  // The engine's order: blocking first (the layer is hidden), then the overlay without holes.
  P().SetRaycastBlocked(true, false);
  P().ShowOverlay(step.overlayMode, step.spotlightPadding, {}, false, {}, {}, nullptr);
  EXPECT_TRUE(Spot().IsShowing());
  EXPECT_EQ(Spot().HoleCount(), 0);
  EXPECT_TRUE(Spot().Blocking());
  // The middle of the screen is caught as well, since there is no hole to let a tap through.
  EXPECT_TRUE(Spot().AcceptsRaycast(engine::Vector2(540, 960), nullptr));
  P().HideOverlay();
  P().SetRaycastBlocked(false, false);
  P().ShowOverlay(step.overlayMode, step.spotlightPadding, {}, false, {}, {}, nullptr);
  EXPECT_FALSE(Spot().Blocking()) << "a step that does not block";
}

// Taps come at 0, 0.2 and 0.4 s, and the first and third nudge. The cooldown therefore runs from
// the last nudge: had the refused tap restarted it, the third would also have been refused.
TEST_F(PresenterTest, TapsOnTheDarkLayerNudgeAtMostOncePerCooldownButAlwaysReport) {
  FireCannonStep step;
  step.ApplyDefaults();
  P().ShowFocus(&step, {TutorialFocus::Circle(engine::Rect(400, 800, 200, 200), true, 1)});
  int reported = 0;
  P().OverlayTapped().Add(engine::Action<engine::Vector2>([&](engine::Vector2) { ++reported; }));
  engine::PointerEvent e;
  // Well outside the hole, which covers 400..600 by 800..1000.
  e.position = engine::Vector2(10, 10);
  Spot().OnPointerDown(e);
  runtime.StepSeconds(0.2);
  Spot().OnPointerDown(e);
  EXPECT_EQ(P().NudgeCount(), 1);
  runtime.StepSeconds(0.2);
  Spot().OnPointerDown(e);
  EXPECT_EQ(P().NudgeCount(), 2);
  EXPECT_EQ(reported, 3);
}

TEST_F(PresenterTest, TheRewardPopRisesAboveTheButtonAndEnds) {
  engine::Object& canvas = engine::Object::Create("Hud");
  canvas.AddComponent<engine::UiCanvas>();
  auto& button = MakeNode(canvas.Transform(), "Button", 490, 100, 100, 100);
  runtime.Step(1.0 / 60.0);
  P().PlayRewardPop(engine::HandleOf(button), "+3");
  engine::UiText& label = *P().rewardPop.Get();
  EXPECT_EQ(label.text, "+3");
  EXPECT_TRUE(label.Owner().ActiveSelf());
  // The button's top edge is at 100 + 100 = 200 on the screen, which is -760 in local units, and
  // the label starts 10 above it at -750.
  const float y0 = label.GetComponent<engine::UiRect>()->anchoredPosition().y;
  EXPECT_NEAR(y0, -960 + 200 + 10, 0.5f);
  runtime.StepSeconds(0.6);
  EXPECT_GT(label.GetComponent<engine::UiRect>()->anchoredPosition().y, y0 + 60);
  // By 1.2 s in all the pop has ended and switched its label off.
  runtime.StepSeconds(0.6);
  EXPECT_FALSE(label.Owner().ActiveSelf());
  P().PlayRewardPop({}, "+1");  // no target: only sound and haptic
  EXPECT_FALSE(label.Owner().ActiveSelf());
}

}  // namespace
}  // namespace tutorial_game_test
