/*
 * Follows UnlockPanel from Present and ShowView through its early tap guard to the dismissal and
 * the exit. A dismissal publishes one acknowledgement and then keeps the panel shown for as long
 * as its motions say the exit lasts; with no motions it hides at once. The second fixture reuses
 * the scene with a particle system in place of the texts and buttons, and checks how sparkles
 * follow the landing, the performance tier and the two ways of hiding.
 */
#include <gtest/gtest.h>

#include "core/Signals.h"
#include "core/UnlockReward.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/panels/UnlockPanel.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using UI::UnlockPanel;

// Animates nothing and counts the calls. What steers the panel is HideDuration: it keeps the panel
// in its exit for 0.4 s, long enough to look at the states in between.
class RecordingMotion final : public ViewMotion {
 public:
  float hide = 0.4f;
  int shows = 0, hides = 0, rests = 0;
  void PlayShow() override { ++shows; }
  void PlayHide() override { ++hides; }
  void CancelAndRest() override { ++rests; }
  float HideDuration() const override { return hide; }
};

class UnlockTest : public paneltest::PanelScene {
 protected:
  // Creates the panel, wires it while inactive, activates it and presents a booster called "Bomb".
  // The authored texts differ from that name, so a test can tell which of them Present replaced.
  UnlockPanel& Build(bool withMotion) {
    Object& o = Object::Create("Unlock", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    UnlockPanel& p = o.AddComponent<UnlockPanel>();
    p.itemNameText = Add<engine::UiText>("Name", o);
    p.itemNameText->text = "authored";
    p.headlineText = Add<engine::UiText>("Headline", o);
    p.headlineText->text = "NEW!";
    p.continueHintText = Add<engine::UiText>("Hint", o);
    p.continueHintGroup = engine::HandleOf(p.continueHintText->Owner().AddComponent<engine::CanvasGroup>());
    p.dismissButton = Add<engine::UiButton>("Dismiss", o);
    if (withMotion) {
      motion = &o.AddComponent<RecordingMotion>();
      // The cast makes the handle one to the base type, which is what the list of motions holds.
      p.motions = {engine::HandleOf(static_cast<ViewMotion&>(*motion))};
    }
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    acks = 0;
    sub = bus.Listen(
        engine::Action<Signals::UnlockAcknowledgedSignal>([this](Signals::UnlockAcknowledgedSignal) { ++acks; }));
    p.Present(Meta::Unlocks::UnlockReward(Meta::Unlocks::UnlockKind::Booster, 4, "Bomb", "", "bombIcon"));
    return p;
  }
  RecordingMotion* motion = nullptr;
  int acks = 0;
  engine::Subscription sub;
};

TEST_F(UnlockTest, GuardBlocksEarlyTapsThenTheHintFadesIn) {
  UnlockPanel& p = Build(true);
  EXPECT_EQ(p.itemNameText->text, "Bomb");
  EXPECT_EQ(p.headlineText->text, "NEW!");  // an empty headline keeps the authored one
  p.ShowView();
  EXPECT_EQ(motion->shows, 1);
  EXPECT_EQ(p.HeroLandings(), 1);  // no hero reveal: landed at once
  EXPECT_EQ(p.continueHintGroup->alpha, 0.0f);
  // A tap at 0.3 s is still inside the guard and must neither acknowledge nor close. The next 0.07
  // s rounds up to 5 frames, so at about 0.38 s the button is live and the hint has just begun to
  // fade in.
  StepFor(0.3);
  p.dismissButton->Press();
  EXPECT_EQ(acks, 0);
  EXPECT_TRUE(p.IsShow());
  StepFor(0.07);
  EXPECT_TRUE(p.dismissButton->interactable());
  EXPECT_LT(p.continueHintGroup->alpha, 0.5f);
  StepFor(0.25);
  EXPECT_NEAR(p.continueHintGroup->alpha, 1.0f, 1e-5f);
}

// Two presses and a direct HideView all ask for the same exit, and it may be acknowledged and
// played once. IsShow stays true while the exit runs.
TEST_F(UnlockTest, DismissPlaysTheExitAndAcknowledgesOnce) {
  UnlockPanel& p = Build(true);
  p.ShowView();
  StepFor(0.7);
  p.dismissButton->Press();
  p.dismissButton->Press();
  p.HideView();
  EXPECT_EQ(acks, 1);
  EXPECT_TRUE(p.IsExiting());
  EXPECT_TRUE(p.IsShow());
  EXPECT_EQ(motion->hides, 1);
  // 0.27 s rounds up to 17 frames, about 0.283 s, which lies between the end of the hint's fade
  // and the end of the panel's. The further 0.15 s brings it to about 0.43 s, past the whole exit.
  StepFor(0.27);
  EXPECT_NEAR(p.continueHintGroup->alpha, 0.0f, 1e-5f);  // the hint fades in 0.25 s
  EXPECT_GT(p.CanvasGroup->alpha, 0.0f);                 // the panel takes 0.4 s
  StepFor(0.15);
  EXPECT_FALSE(p.IsShow());
  EXPECT_FALSE(p.IsExiting());
  EXPECT_EQ(motion->rests, 1);
  // The hint's alpha is back at 1 once the panel is hidden, so the fade of this exit does not
  // stick to the object.
  EXPECT_EQ(p.continueHintGroup->alpha, 1.0f);
  EXPECT_EQ(acks, 1);
}

TEST_F(UnlockTest, WithoutMotionsItHidesAtOnce) {
  UnlockPanel& p = Build(false);
  p.ShowView();
  StepFor(0.4);
  p.dismissButton->Press();
  EXPECT_FALSE(p.IsShow());
  EXPECT_EQ(acks, 1);
}

}  // namespace

#include "engine/render/ParticleSystem.h"
#include "ui/screens/effects/tests/FakeDirector.h"

namespace {

class UnlockSparkleTest : public UnlockTest {
 protected:
  // Assigns no texts and no button and does not call Present, so the panel has to cope without
  // them. At 16 particles a second, half a second gives about 8, and the 3 s lifetime keeps them
  // alive throughout a test.
  UnlockPanel& BuildWithSparkles() {
    Object& o = Object::Create("Unlock", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    UnlockPanel& p = o.AddComponent<UnlockPanel>();
    ps = &Node("Sparkles", o).Owner().AddComponent<engine::ParticleSystem>();
    ps->emission.rateOverTime = 16.0f;
    ps->main.startLifetime = 3.0f;
    p.sparkles = engine::HandleOf(*ps);
    p.motions = {engine::HandleOf(static_cast<ViewMotion&>(o.AddComponent<RecordingMotion>()))};  // a 0.4 s exit
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return p;
  }
  engine::ParticleSystem* ps = nullptr;
};

TEST_F(UnlockSparkleTest, SparklesStartWhenTheHeroLandsAndFollowTheTier) {
  struct Case {
    const char* what;
    bool director;
    effectstest::PerformanceTier tier;
    // The first row names the low tier but registers no director, so its rate of 16 shows that the
    // sparkles stay on when there is nobody to ask. On the low tier the system still plays, with a
    // rate of 0.
    float rate;
  } cases[] = {{"no director", false, effectstest::PerformanceTier::Low, 16.0f},
               {"medium tier", true, effectstest::PerformanceTier::Medium, 16.0f},
               {"low tier", true, effectstest::PerformanceTier::Low, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effectstest::FakeDirector director;
    director.tier = c.tier;
    if (c.director) Core::GameServices::Register<Performance::IPerformanceDirector>(&director);
    UnlockPanel& p = BuildWithSparkles();
    EXPECT_FALSE(ps->main.playOnAwake);
    EXPECT_TRUE(ps->main.useUnscaledTime);
    EXPECT_FALSE(ps->IsPlaying());
    p.ShowView();  // no hero reveal: it lands at once
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->emission.rateOverTime.Multiplier(), c.rate);
    // The director is local to the loop, so it leaves the registry, and the panel is destroyed
    // without waiting for a frame, before it goes out of scope.
    Core::GameServices::Unregister<Performance::IPerformanceDirector>();
    Object::DestroyImmediate(p.Owner());
  }
}

TEST_F(UnlockSparkleTest, HidingLetsSparklesFinishAndAnInstantHideClearsThem) {
  UnlockPanel& p = BuildWithSparkles();
  p.ShowView();
  StepFor(0.5);
  ASSERT_GT(ps->ParticleCount(), 0);
  p.HideView();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_GT(ps->ParticleCount(), 0);  // those in flight finish

  // No frame has passed since HideView, so the 0.4 s exit is still open. The count is 0 because
  // the old particles are cleared and new ones need a step to appear.
  p.ShowView();  // an interrupted exit restarts the entrance with fresh sparkles
  EXPECT_TRUE(ps->IsEmitting());
  EXPECT_EQ(ps->ParticleCount(), 0);
  StepFor(0.5);
  p.HideViewInstant();
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

}  // namespace
