/*
 * Checks which text the booster notice shows, and for how long, by setting flags on a fake booster
 * service and publishing signals. The notice has two sources: a lasting banner taken from the
 * boosters' state and a timed flash for a tap on a locked booster, which covers the banner and
 * then gives way to it. A tutorial step silences both, and loading a level hides the notice
 * without a fade.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Signals.h"
#include "meta/contracts/testing/FakeBoosterService.h"
#include "ui/screens/panels/BoosterNoticeView.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using Boosters::BoosterId;
using engine::Object;
using UI::BoosterNoticeView;

class NoticeTest : public paneltest::PanelScene {
 protected:
  // The fake is registered after the base set-up and before a test body can call Build, so the
  // service is there when the view is created. The fixture owns the fake; the registry is given
  // its address.
  void SetUp() override {
    PanelScene::SetUp();
    Core::GameServices::Register<Boosters::IBoosterService>(&boosters);
  }
  BoosterNoticeView& Build() {
    Object& hud = Object::Create("Hud", canvas->Transform());
    hud.AddComponent<engine::UiRect>();
    BoosterNoticeView* n = BoosterNoticeView::EnsureIn(&hud, nullptr);
    EXPECT_EQ(BoosterNoticeView::EnsureIn(&hud, nullptr), n);  // found, not built twice
    rt.Step(paneltest::Frame);
    return *n;
  }
  // The payload is the same whichever booster a test has altered, so the expected text has to come
  // from the service's state, not from the signal.
  void Changed() { bus.Publish(Signals::BoosterStateChangedSignal(BoosterId::Bomb, 0, true)); }
  Quorvel::Boosters::Testing::FakeBoosterService boosters;
};

TEST_F(NoticeTest, ShowsWhatTheActiveBoosterExpects) {
  BoosterNoticeView& n = Build();
  EXPECT_FALSE(n.IsVisible());
  struct Case {
    const char* what;
    bool bombAwaiting, tripleActive, allowed;
    std::string text;  // empty: hidden
  };
  // A bomb waiting for its target outranks an active multi shot, and disallowed boosters hide the
  // notice even with both set. Cases share one view, so they also cover the change from one text
  // to another and the fade out.
  const Case cases[] = {
      {"nothing active", false, false, true, ""},
      {"multi shot", false, true, true, "Multi Shot ready — tap to fire a volley!"},
      {"bomb waits first", true, true, true, "Tap where to drop the Bomb!"},
      {"bomb alone", true, false, true, "Tap where to drop the Bomb!"},
      {"boosters not allowed", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boosters.Of(BoosterId::Bomb).awaiting = c.bombAwaiting;
    boosters.Of(BoosterId::Bomb).active = c.bombAwaiting;
    boosters.Of(BoosterId::TripleShot).active = c.tripleActive;
    boosters.allowed = c.allowed;
    Changed();
    paneltest::PanelScene::StepFor(0.4);
    EXPECT_EQ(n.IsVisible(), !c.text.empty());
    EXPECT_EQ(n.ShownText(), c.text);
    if (!c.text.empty()) {
      EXPECT_EQ(n.label->text, c.text);
      EXPECT_NEAR(n.group->alpha, 1.0f, 1e-5f);
    } else {
      EXPECT_NEAR(n.group->alpha, 0.0f, 1e-5f);
    }
  }
}

TEST_F(NoticeTest, LockedFlashHoldsThenReturnsToTheBoosterState) {
  BoosterNoticeView& n = Build();
  // Taken before the first flash, so the loop can check that the denied tint is fully undone.
  const engine::Color rest = n.pillImage->color;
  boosters.Of(BoosterId::TripleShot).active = true;
  Changed();
  StepFor(0.5);
  const std::string info = "Multi Shot ready — tap to fire a volley!";
  ASSERT_EQ(n.ShownText(), info);

  struct Case {
    const char* what;
    float lockedSeconds;
    double stillAt, doneAt;
  };
  // Each pair of times brackets the end of the flash by 0.05 s. A duration of 0 is raised to 0.2
  // s, so the message still appears briefly.
  const Case cases[] = {{"authored 1.9 s", 1.9f, 1.85, 1.95}, {"zero keeps 0.2 s", 0.0f, 0.15, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    n.lockedSeconds = c.lockedSeconds;
    bus.Publish(Signals::BoosterLockedTappedSignal(BoosterId::RocketStrike, 7, 5));
    const std::string locked = "Rockets unlocks at Level 7!";
    EXPECT_TRUE(n.IsFlashing());
    EXPECT_EQ(n.label->text, locked);
    EXPECT_EQ(n.pillImage->color, n.deniedTint);
    StepFor(c.stillAt);
    EXPECT_TRUE(n.IsFlashing());
    EXPECT_EQ(n.label->text, locked);
    StepFor(c.doneAt - c.stillAt);
    EXPECT_FALSE(n.IsFlashing());
    EXPECT_EQ(n.label->text, info);
    EXPECT_EQ(n.pillImage->color, rest);
  }

  // A second tap with the same text restarts the timer.
  n.lockedSeconds = 1.9f;
  bus.Publish(Signals::BoosterLockedTappedSignal(BoosterId::RocketStrike, 6, 5));
  StepFor(1.0);
  // By the last check of this flash 1.0 + 1.5 = 2.5 s have passed since the first tap, more than
  // 1.9 s, so it can still be showing only if this tap restarted the timer. The wording also
  // differs from the loop's: unlock level 6 is the one right after level 5.
  bus.Publish(Signals::BoosterLockedTappedSignal(BoosterId::RocketStrike, 6, 5));
  EXPECT_EQ(n.label->text, "Rockets unlocks NEXT level!");
  StepFor(1.5);
  EXPECT_TRUE(n.IsFlashing());
  StepFor(0.5);
  EXPECT_FALSE(n.IsFlashing());
}

TEST_F(NoticeTest, TutorialStepSilencesTheBannerAndTheFlashTimer) {
  BoosterNoticeView& n = Build();
  boosters.Of(BoosterId::TripleShot).active = true;
  Changed();
  bus.Publish(Signals::BoosterLockedTappedSignal(BoosterId::Bomb, 9, 2));
  StepFor(0.5);
  bus.Publish(Signals::TutorialStepSignal(true, false, "fire", true));
  StepFor(2.5);  // the flash timer would have refreshed by now
  EXPECT_FALSE(n.IsVisible());
  EXPECT_FALSE(n.IsFlashing());
  // A state change during the step must not bring the banner back, although the multi shot is
  // still active. The end of the step does so at once, with no further booster signal.
  Changed();
  EXPECT_FALSE(n.IsVisible());
  bus.Publish(Signals::TutorialStepSignal(false, true, "fire", true));
  EXPECT_TRUE(n.IsVisible());
  EXPECT_EQ(n.ShownText(), "Multi Shot ready — tap to fire a volley!");

  bus.Publish(Signals::LevelLoadedSignal(2, 3, 5));  // a new level hides at once
  EXPECT_FALSE(n.IsVisible());
  EXPECT_EQ(n.group->alpha, 0.0f);
}

}  // namespace
