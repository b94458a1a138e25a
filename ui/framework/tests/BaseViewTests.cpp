/*
 * Checks how panels, their button and their entrance motions behave over time, above all when they
 * are interrupted. The fixture builds a complete panel and steps a runtime in frames of 1/60 s,
 * while notices and callbacks land in one shared list of events. Comparing that list shows order,
 * repeats and dropped callbacks at once. The later tests use the same runtime for the button's
 * sound and for motions that are restarted or reversed halfway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "kits/audio/AudioHelper.h"
#include "ui/framework/views/BaseButton.h"
#include "ui/framework/views/BaseView.h"
#include "ui/framework/views/CompositeViewMotion.h"
#include "ui/framework/views/DirectionalViewMotion.h"
#include "ui/framework/views/HeroRevealViewMotion.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

constexpr double Frame = 1.0 / 60.0;

class BaseViewTest : public ::testing::Test {
 protected:
  // Steps whole frames until the time is covered: 0.05 s takes 3 frames, 0.07 s takes 5. The 1e-9
  // keeps rounding in the sum from adding one frame more.
  void StepFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += Frame) rt.Step(Frame);
  }
  // A view of the given style with every reference it needs, and a record of its notices.
  BaseView& MakeView(ViewType type) {
    Object& o = Object::Create("Panel");
    o.AddComponent<engine::UiRect>();
    BaseView& v = o.AddComponent<BaseView>();
    v.Type = type;
    v.CanvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    Object& body = Object::Create("Body", o.Transform());
    body.AddComponent<engine::UiRect>();
    v.Container = body.GetHandle();
    v.AnimCurve = std::make_shared<SharedPanelCurves>();
    Object& dim = Object::Create("Dim", o.Transform());
    dim.AddComponent<engine::UiRect>();
    v.FadeImage = engine::HandleOf(dim.AddComponent<engine::UiImage>());
    // The notices go into the same list as the callbacks from Note, so one comparison covers the
    // order between them.
    v.ViewShown().Add([this] { events.push_back("shown"); });
    v.ViewHidden().Add([this] { events.push_back("hidden"); });
    return v;
  }
  engine::Action<> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  float ContainerScale(BaseView& v) { return v.Container->Transform().localScale().x; }

  // Declared before the runtime and therefore destroyed after it, so a notice raised during
  // teardown still finds the list alive.
  std::vector<std::string> events;
  engine::Runtime rt;
};

// The three styles run through one script, with the time each needs to show and to hide. Active
// takes none, so its callback already runs inside ShowView, and only the order within that call
// puts the notice first.
TEST_F(BaseViewTest, EachStyleRaisesItsNoticeFirstAndIgnoresRepeats) {
  struct Case {
    ViewType type;
    double showSeconds;
    double hideSeconds;
  } cases[] = {{ViewType::Active, 0, 0}, {ViewType::Fade, 0.5, 0}, {ViewType::Scale, 0.2, 0.45}};
  for (const Case& c : cases) {
    events.clear();
    BaseView& v = MakeView(c.type);
    v.ShowView(Note("show done"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "shown");
    EXPECT_TRUE(v.IsShow());
    v.ShowView(Note("second show"));  // already shown: nothing
    StepFor(c.showSeconds + 0.05);
    v.HideView(Note("hide done"));
    EXPECT_FALSE(v.IsShow());
    v.HideView(Note("second hide"));
    v.HideViewInstant();
    // The extra 0.05 s, three frames, carries each style past its end. The whole list is then
    // compared, so a late callback from one of the repeated calls would fail the test too.
    StepFor(c.hideSeconds + 0.05);
    const std::vector<std::string> expected = {"shown", "show done", "hidden", "hide done"};
    EXPECT_EQ(events, expected) << static_cast<int>(c.type);
    EXPECT_FALSE(v.Owner().ActiveSelf());
  }
}

TEST_F(BaseViewTest, AHideDuringAScaleShowShrinksFromWhereItStoodAndDropsTheShowCallback) {
  BaseView& v = MakeView(ViewType::Scale);
  v.ShowView(Note("show done"));
  // Halfway through the 0.2 s show; the two bounds below make sure that the container really is
  // between its end scales.
  StepFor(0.1);
  const float mid = ContainerScale(v);
  EXPECT_GT(mid, 0.05f);
  EXPECT_LT(mid, 0.999f);
  v.HideView(Note("hide done"));
  rt.Step(Frame);
  EXPECT_NE(ContainerScale(v), 0.0f);  // it left from mid, not from zero or one
  StepFor(0.5);
  // The missing "show done" is the point: a hide drops the callback of the show it interrupts,
  // even after 0.5 s more.
  const std::vector<std::string> expected = {"shown", "hidden", "hide done"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(ContainerScale(v), 0.0f);
  EXPECT_NEAR(v.FadeImage->color.a, 0.0f, 1e-6f);
}

TEST_F(BaseViewTest, AFadeShowFadesFromZeroAfterAHideAndTheHideIsInstant) {
  BaseView& v = MakeView(ViewType::Fade);
  v.ShowView();
  EXPECT_EQ(v.CanvasGroup->alpha, 1.0f);  // a group at 1 shows without a visible fade
  v.HideView(Note("hide done"));
  EXPECT_EQ(v.CanvasGroup->alpha, 0.0f);
  EXPECT_EQ(events.back(), "hide done");
  // The hide left the group at 0, so this second show has a real fade to run: partly visible after
  // 0.25 s of its 0.5 s, complete after 0.55 s.
  v.ShowView(Note("show done"));
  StepFor(0.25);
  EXPECT_GT(v.CanvasGroup->alpha, 0.2f);
  EXPECT_LT(v.CanvasGroup->alpha, 1.0f);
  EXPECT_NE(events.back(), "show done");
  StepFor(0.3);
  EXPECT_EQ(v.CanvasGroup->alpha, 1.0f);
  EXPECT_EQ(events.back(), "show done");
}

TEST_F(BaseViewTest, AScaleHideOnRealTimeEndsIn045SecondsWhileTheGameIsFrozen) {
  BaseView& v = MakeView(ViewType::Scale);
  v.ShowView({}, true);
  StepFor(0.3);
  // The show takes 0.2 s and is over by now, so the freeze affects the hide alone.
  engine::Time::SetTimeScale(0.0f);
  v.HideView(Note("hide done"), true);
  // 24 frames make 0.40 s, still inside the 0.45 s hide; the 5 frames of the next wait bring it to
  // about 0.48 s, past the end.
  StepFor(0.40);
  EXPECT_TRUE(v.Owner().ActiveSelf());
  StepFor(0.07);
  EXPECT_FALSE(v.Owner().ActiveSelf());
  EXPECT_EQ(events.back(), "hide done");
  // The scale is set through a static call, so the test puts it back before it ends.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(BaseViewTest, CompletingTheShowTweensRunsTheShowCallbackOnce) {
  BaseView& v = MakeView(ViewType::Scale);
  v.CompleteShowTweens();  // hidden: nothing
  v.ShowView(Note("show done"));
  rt.Step(Frame);
  v.CompleteShowTweens();
  EXPECT_FLOAT_EQ(ContainerScale(v), 1.0f);
  EXPECT_NEAR(v.FadeImage->color.a, BaseView::ScaleOverlayAlpha, 1e-5f);
  // Runs past the 0.2 s at which the show would have ended by itself, so a tween left running
  // would add a second "show done".
  StepFor(0.3);
  EXPECT_EQ(std::count(events.begin(), events.end(), "show done"), 1);
}

TEST_F(BaseViewTest, AMissingReferenceIsLoggedAndTheShowCompletesAtOnce) {
  BaseView& v = MakeView(ViewType::Scale);
  v.AnimCurve.reset();
  v.Owner().SetName("Shop");
  // Capturing starts before the show, which logs during the call.
  engine::LogCapture log;
  v.ShowView(Note("show done"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[BaseView] AnimCurve is null on 'Shop' (Type=Scale). Assign it in the Inspector."));
  EXPECT_EQ(events.back(), "show done");
  EXPECT_TRUE(v.IsShow());
  v.HideView(Note("hide done"));  // the hide still animates, and never logs
  rt.Step(Frame);
  EXPECT_TRUE(v.Owner().ActiveSelf());
  StepFor(0.5);
  EXPECT_EQ(events.back(), "hide done");
  // Still one error after the hide: the count covers both calls.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// The request stamp serves as a counter of sounds asked for. Both rounds must raise it by exactly
// one: in the first the generic click is that request, in the second the listener's own sound is,
// and the generic one stays out.
TEST_F(BaseViewTest, TheButtonPlaysTheGenericClickOnlyWhenItsListenersPlayedNothing) {
  Object& o = Object::Create("Button");
  o.AddComponent<engine::UiRect>();
  BaseButton& b = o.AddComponent<BaseButton>();
  int clicks = 0;
  bool listenerSound = false;
  b.OnClick().Add([&] {
    ++clicks;
    if (listenerSound) AudioKit::AudioHelper::Play(AudioKit::AudioEventId::MoShop);
  });
  for (bool sound : {false, true}) {
    listenerSound = sound;
    const int before = AudioKit::AudioHelper::RequestStamp();
    b.OnPointerClick(engine::PointerEvent{});
    b.OnPointerClick(engine::PointerEvent{});  // within the press: dropped
    StepFor(0.05);
    EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before) << "nothing before the press ends";
    StepFor(0.1);
    EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), before + 1) << sound;
  }
  // Two rounds of two presses give two clicks, since the second press of each round is dropped.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(o.Transform().localScale(), Vector3::one());
}

TEST_F(BaseViewTest, MotionHideDurationsFollowTheirEntries) {
  Object& o = Object::Create("Motions");
  auto& dir = o.AddComponent<DirectionalViewMotion>();
  EXPECT_EQ(dir.HideDuration(), 0.0f);  // no preset
  dir.preset = std::make_shared<ViewMotionPreset>();
  for (int i = 0; i < 5; ++i) {
    Object& item = Object::Create("Item", o.Transform());
    DirectionalViewMotion::Entry e;
    e.target = engine::HandleOf(item.AddComponent<engine::UiRect>());
    dir.items.push_back(e);
  }
  EXPECT_NEAR(dir.HideDuration(), 0.19f, 1e-6f);
  auto& hero = o.AddComponent<HeroRevealViewMotion>();
  EXPECT_EQ(hero.HideDuration(), 0.0f);
  hero.hero = dir.items[0].target;
  EXPECT_NEAR(hero.HideDuration(), 0.18f, 1e-6f);
  auto& composite = o.AddComponent<CompositeViewMotion>();
  // The list also holds an empty handle and the composite itself; neither may break the sum-up,
  // which is the longest of its motions: 0.19 from the directional one against 0.18 from the hero.
  composite.motions = {engine::HandleOf<ViewMotion>(hero), {}, engine::HandleOf<ViewMotion>(composite),
                       engine::HandleOf<ViewMotion>(dir)};
  EXPECT_NEAR(composite.HideDuration(), 0.19f, 1e-6f);
  // A disabled motion no longer counts, so the hero's 0.18 is the longest left.
  dir.SetEnabled(false);
  EXPECT_NEAR(composite.HideDuration(), 0.18f, 1e-6f);
}

TEST_F(BaseViewTest, ADirectionalExitFromMidEntranceEndsAtRest) {
  Object& o = Object::Create("Motion");
  auto& dir = o.AddComponent<DirectionalViewMotion>();
  dir.preset = std::make_shared<ViewMotionPreset>();
  Object& a = Object::Create("A", o.Transform());
  engine::UiRect& ra = a.AddComponent<engine::UiRect>();
  ra.SetAnchoredPosition({10, 20});
  DirectionalViewMotion::Entry e;
  e.target = engine::HandleOf(ra);
  // Entering from the left starts at 10 - 320 = -310 and slides towards the resting x of 10.
  e.from = DirectionalViewMotion::From::Left;
  dir.items.push_back(e);
  dir.CancelAndRest();  // nothing captured yet: nothing moves
  EXPECT_EQ(ra.anchoredPosition(), Vector2(10, 20));
  dir.PlayShow();
  EXPECT_EQ(ra.anchoredPosition(), Vector2(10 - 320, 20));  // distance 0 slides the default 320
  StepFor(0.2);
  const Vector2 mid = ra.anchoredPosition();
  EXPECT_GT(mid.x, -310.0f);
  dir.PlayHide();
  rt.Step(Frame);
  // One frame into the exit the item is still no further right than about where the entrance left
  // it, so the exit starts there and does not jump to rest first.
  EXPECT_LT(ra.anchoredPosition().x, mid.x + 1.0f);
  StepFor(0.2);
  // After the exit the item is back at its resting place, ready for the next entrance to start
  // from the right position.
  EXPECT_EQ(ra.anchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(ra.localScale(), Vector3::one());
}

TEST_F(BaseViewTest, TheHeroLandsOncePerUninterruptedEntrance) {
  Object& o = Object::Create("Hero");
  auto& hero = o.AddComponent<HeroRevealViewMotion>();
  Object& pic = Object::Create("Pic", o.Transform());
  hero.hero = engine::HandleOf(pic.AddComponent<engine::UiRect>());
  int landed = 0;
  hero.HeroLanded().Add([&] { ++landed; });
  hero.PlayShow();
  StepFor(0.2);
  hero.PlayShow();  // restarted before LandTime (0.33 s)
  // Long enough for the landings of both entrances; only the restarted one may count, as the first
  // was cut off at 0.2 s.
  StepFor(1.0);
  EXPECT_EQ(landed, 1);
  // Finishing an entrance that has already landed must not announce a second landing.
  hero.FinishShow();
  EXPECT_EQ(landed, 1);
  hero.CancelAndRest();
  EXPECT_EQ(pic.Transform().localScale(), Vector3::one());
}

}  // namespace
