/*
 * Drives the loading overlay through a simulated runtime at sixty frames a second and checks its
 * fill, its notices and their timing. The fixture wires a small overlay by hand; tests open tasks
 * on it, advance time with Steps, then read the overlay's state and the recorded notices. Notices
 * are strings stamped with a shared frame counter, which lets a test check both their order and
 * the gaps between them. The boot test near the end does without the fixture and drives a cover
 * through an event bus and its own runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "core/EventBus.h"
#include "core/Signals.h"
#include "ui/framework/loading/BootLoading.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/views/CompositeViewMotion.h"

namespace {

using engine::Object;

constexpr double Frame = 1.0 / 60.0;

// The hierarchy is root, cover, bar, handle. The Loading component sits on the root while its
// container is the child cover, so switching the container off does not switch off the object that
// carries the component.
class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& root = Object::Create("Loading");
    // The root stays inactive until the container and the slider are assigned, so the component is
    // fully wired when the root is activated further down.
    root.SetActive(false);
    root.AddComponent<engine::UiRect>();
    Object& cover = Object::Create("Cover", root.Transform());
    cover.AddComponent<engine::UiRect>();
    cover.SetActive(false);
    Object& bar = Object::Create("Bar", cover.Transform());
    engine::UiRect& barRect = bar.AddComponent<engine::UiRect>();
    barRect.SetSizeDelta({400, 40});
    engine::UiSlider& s = bar.AddComponent<engine::UiSlider>();
    Object& handle = Object::Create("Handle", bar.Transform());
    engine::UiRect& h = handle.AddComponent<engine::UiRect>();
    h.SetSizeDelta({40, 40});
    s.handleRect = engine::HandleOf(h);
    loading = &root.AddComponent<Loading>();
    loading->container = cover.GetHandle();
    loading->slider = engine::HandleOf(s);
    handleRect = engine::HandleOf(h);
    root.SetActive(true);
    loading->Shown().Add([this] { Note("Shown"); });
    loading->Revealing().Add([this] { Note("Revealing"); });
    loading->Hidden().Add([this] { Note("Hidden"); });
  }
  // The stamp is the number of finished steps, because Steps raises the counter after the runtime
  // has run. A notice raised inside the very first step is therefore stamped 0.
  void Note(std::string what) { events.push_back(what + "@" + std::to_string(frame)); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      rt.Step(Frame);
      ++frame;
    }
  }
  // Drops the stamps and keeps the order, for tests where only the sequence of notices matters.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const std::string& e : events) out.push_back(e.substr(0, e.find('@')));
    return out;
  }
  // Returns the stamp of the first notice with this name, or -1 while there is none, which the
  // waiting loops use as their condition. The "@" in the prefix makes the whole name match, so a
  // name that merely begins another one is not found.
  int FrameOf(const std::string& name) const {
    for (const std::string& e : events)
      if (e.rfind(name + "@", 0) == 0) return std::stoi(e.substr(name.size() + 1));
    return -1;
  }

  // Declared before the runtime: its tear-down still raises the overlay's notices.
  std::vector<std::string> events;
  int frame = 0;
  engine::Runtime rt;
  Loading* loading = nullptr;
  engine::Handle<engine::UiRect> handleRect;
};

// With no reports the fill creeps by 0.06 a second, or 0.001 a frame. After 300 frames that gives
// about 0.301, and the tolerance of 0.002 leaves room for two frames either way.
TEST_F(LoadingTest, ASilentTaskCreepsAtTheCappedFrameTimeUpToTheCap) {
  auto task = loading->BeginTask("boot", 1.0f);
  EXPECT_TRUE(loading->IsShown());
  Steps(300);  // 5 s
  EXPECT_NEAR(loading->FillTarget(), 0.06f * (5.0f + 1.0f / 60.0f), 0.002f);
  const float before = loading->FillTarget();
  rt.Step(0.5);  // a long frame counts as 0.04 s
  EXPECT_NEAR(loading->FillTarget() - before, 0.06f * 0.04f, 1e-5f);
  // Fourteen more seconds at 0.06 would add 0.84 to roughly 0.303 and run past 1, so an exact 0.9
  // can only come from the cap. The task is still open, and the bar must not look full before it
  // completes.
  Steps(60 * 14);
  EXPECT_FLOAT_EQ(loading->FillTarget(), 0.9f);
  EXPECT_LE(loading->DisplayedProgress(), 0.9f);
  EXPECT_GT(loading->DisplayedProgress(), 0.89f);
  EXPECT_TRUE(loading->HasActiveTasks());
}

// The bar must not fall when a new task lowers the aggregate. The position it has reached becomes
// the new starting point, and the remaining aggregate is spread over the remaining bar.
TEST_F(LoadingTest, ASecondTaskAtSixTenthsKeepsTheBarAndMapsTheRestOntoIt) {
  auto first = loading->BeginTask("level", 1.0f);
  first->Report(0.6f);
  Steps(120);
  ASSERT_FLOAT_EQ(loading->FillTarget(), 0.6f);
  // With equal weights the aggregate is (0.6 + 0) / 2 = 0.3. From here the 0.7 still to come is
  // mapped onto the 0.4 of bar that is left.
  auto second = loading->BeginTask("assets", 1.0f);  // the aggregate falls to 0.3
  Steps(30);
  EXPECT_FLOAT_EQ(loading->FillTarget(), 0.6f);
  first->Report(0.2f);  // lower: ignored
  first->Complete();    // aggregate 0.5: 0.6 + 0.2 * 0.4 / 0.7
  // The aggregate rose from 0.3 to 0.5, so the fill gains 0.2 * 0.4 / 0.7, about 0.114, and lands
  // near 0.714. A step is run first, so that the overlay has taken in the completion.
  Steps(1);
  EXPECT_NEAR(loading->FillTarget(), 0.6f + 0.2f * 0.4f / 0.7f, 1e-5f);
  second->Complete();
  second->Report(0.1f);  // after completion: ignored
  EXPECT_TRUE(second->IsComplete());
}

// Follows one session from start to end: the task finishes after 0.1 s, the bar may only fill at
// the 0.5 s minimum, the full bar is held, then the reveal is announced and the cover fades.
TEST_F(LoadingTest, AnEarlyCompletionKeepsTheMinimumHoldsThenRevealsBeforeHiding) {
  auto task = loading->BeginTask("boot", 0.0f);  // weight 0 counts as 0.0001
  EXPECT_FLOAT_EQ(loading->Tasks().front()->Weight(), 0.0001f);
  Steps(6);  // 0.1 s
  task->Complete();
  float peakScale = 1.0f;
  int fullFrame = -1;
  // The frame limit ends the loop if the overlay never hides, so a failure shows up in the
  // expectations below and does not hang the run.
  while (frame < 300 && FrameOf("Hidden") < 0) {
    Steps(1);
    // Only the first full frame is kept, since the hold is measured from there.
    if (fullFrame < 0 && loading->slider->value() == 1.0f) fullFrame = frame;
    peakScale = std::max(peakScale, handleRect->localScale().x);
  }
  const std::vector<std::string> expected = {"Shown", "Revealing", "Hidden"};
  EXPECT_EQ(Names(), expected);
  ASSERT_GE(fullFrame, 30);  // never before the 0.5 s minimum
  // The full frame is read after the counter has risen, but the notice is stamped before, so the
  // difference is one less than the steps between them. A hold of 7.2 frames needs eight steps and
  // reads as 7.
  EXPECT_GE(FrameOf("Revealing") - fullFrame, 7);  // the 0.12 s hold (7.2 frames)
  EXPECT_LE(FrameOf("Revealing") - fullFrame, 9);
  EXPECT_GE(FrameOf("Hidden") - FrameOf("Revealing"), 10);  // the 0.18 s fade between them
  EXPECT_GT(peakScale, 1.01f);  // the handle punched
  // The punch must end at exactly the scale it began with, or repeated sessions would leave the
  // handle deformed.
  EXPECT_EQ(handleRect->localScale(), engine::Vector3::one());
  EXPECT_FALSE(loading->IsShown());
  EXPECT_FALSE(loading->HasActiveTasks());
}

// An action given to an idle overlay runs inside the call. During a session it is queued and runs
// after the Hidden notice, as the recorded order shows.
TEST_F(LoadingTest, HiddenActionsRunAtOnceWhenIdleAndAfterHiddenDuringASession) {
  int ran = 0;
  loading->RunWhenHidden([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  auto task = loading->BeginTask("boot", 1.0f);
  loading->RunWhenHidden([&] {
    ++ran;
    Note("action");
  });
  // A throwing action is logged as one exception and must not stop the ones queued after it. The
  // count reaches 3 only if the last action still runs.
  loading->RunWhenHidden([] { throw std::runtime_error("boom"); });
  loading->RunWhenHidden([&] { ++ran; });
  engine::LogCapture log;
  task->Complete();
  Steps(120);
  EXPECT_EQ(ran, 3);
  const std::vector<std::string> expected = {"Shown", "Revealing", "Hidden", "action"};
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

// HideView is refused with a warning while a task is open. Once the overlay is hiding by itself,
// ShowView can still call the hide off.
TEST_F(LoadingTest, HidingIsRefusedDuringASessionAndAShowDuringAHideRearmsTheReveal) {
  auto task = loading->BeginTask("boot", 1.0f);
  {
    engine::LogCapture log;
    loading->HideView();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[Loading] HideView() gọi khi phiên còn task dở"));
    EXPECT_TRUE(loading->IsShown());
  }
  task->Complete();
  while (!loading->IsHiding() && frame < 200) Steps(1);
  ASSERT_TRUE(loading->IsHiding());
  Steps(1);
  // The fade has already run for a step, so the alpha must be put back to 1 at once. The cover
  // never went away, which is why no second Shown is expected.
  loading->ShowView();  // cancels the hide
  EXPECT_FALSE(loading->IsHiding());
  EXPECT_EQ(loading->container->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  // No task is open now, so this hide is accepted. It announces the reveal a second time, because
  // the cancelled hide had used up the first, while Hidden comes only once.
  loading->HideView();
  Steps(30);
  const std::vector<std::string> expected = {"Shown", "Revealing", "Revealing", "Hidden"};
  EXPECT_EQ(Names(), expected);
}

// A disabled overlay does not play its closing sequence, so the session has to end inside the last
// Complete call. No step is run between that call and the check.
TEST_F(LoadingTest, ASessionOnADisabledOverlayEndsTheMomentItsLastTaskCompletes) {
  loading->SetEnabled(false);
  auto a = loading->BeginTask("a", 1.0f);
  auto b = loading->BeginTask("b", 1.0f);
  Steps(3);
  a->Complete();
  EXPECT_TRUE(loading->HasActiveTasks());
  b->Complete();
  EXPECT_FALSE(loading->HasActiveTasks());
}

// The older calls work through the same task list: Show and SetProgress together leave one task, a
// lower value does not move it back, and 1 completes it and leads to the normal hide.
TEST_F(LoadingTest, TheOlderSetProgressOpensAndCompletesAShowTask) {
  bool filled = false;
  loading->Show([&] { filled = true; });
  loading->SetProgress(0.4f);
  EXPECT_EQ(loading->Tasks().size(), 1u);
  EXPECT_FLOAT_EQ(loading->Tasks().front()->Progress(), 0.4f);
  loading->SetProgress(0.2f);
  EXPECT_FLOAT_EQ(loading->Tasks().front()->Progress(), 0.4f);
  loading->SetProgress(1.0f);
  Steps(120);
  EXPECT_TRUE(filled);
  EXPECT_FALSE(loading->IsShown());
}

}  // namespace

namespace {

// A boot cover must not stay up for good when the level never starts. After the timeout it closes
// its own task with a warning, and the overlay then hides in the usual way.
TEST(BootLoadingTest, ABootThatNeverStartsALevelLiftsTheCoverAfterItsTimeout) {
  engine::Runtime rt;
  Quorvel::Core::EventBus bus;
  BootLoading& boot = BootLoading::Open(bus, 2.0f);
  EXPECT_TRUE(boot.Covered());
  bus.Publish(Quorvel::Signals::LevelLoadedSignal(1, 3, 4));
  EXPECT_FLOAT_EQ(boot.Parts().loading->Tasks().front()->Progress(), BootLoading::LevelLoadedProgress);
  engine::LogCapture log;
  // 110 frames are about 1.83 s, just short of the 2 s timeout. The next 20 bring the total to
  // about 2.17 s, just past it.
  for (int i = 0; i < 110; ++i) rt.Step(Frame);
  EXPECT_TRUE(boot.TaskOpen());
  for (int i = 0; i < 20; ++i) rt.Step(Frame);
  EXPECT_FALSE(boot.TaskOpen());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Boot] The level did not start within 2 s; the loading cover lifts anyway."));
  for (int i = 0; i < 120; ++i) rt.Step(Frame);
  EXPECT_FALSE(boot.Covered());
  bus.Publish(Quorvel::Signals::LevelStartedSignal(1));  // late: nothing left to do
  EXPECT_FALSE(boot.Covered());
}

}  // namespace

namespace {

// A loading logo: a motion that is also a loading presentation, recording what it is fed.
class FakeLogo final : public ViewMotion, public ILoadingPresentation {
 public:
  float minShow = 1.0f, fadeDelay = 0.25f;
  // Each progress value in the order it arrived, so a test can check the first, the last and that
  // none goes down.
  std::vector<float> fed;
  int shows = 0, hides = 0, rests = 0;
  void PlayShow() override { ++shows; }
  void PlayHide() override { ++hides; }
  void CancelAndRest() override { ++rests; }
  float HideDuration() const override { return 0.1f; }
  float MinShowDuration() const override { return minShow; }
  float HideFadeDelay() const override { return fadeDelay; }
  void OnLoadingProgress(float p) override { fed.push_back(p); }
};

// The overlay is given only the composite, so the logo's minimum, delay and progress feed have to
// be found through it.
TEST_F(LoadingTest, ALoadingPresentationBehindACompositeSetsTheMinimumAndTheRevealDelay) {
  Object& logo = Object::Create("Logo");
  FakeLogo& fake = logo.AddComponent<FakeLogo>();
  auto& composite = logo.AddComponent<CompositeViewMotion>();
  composite.motions = {engine::HandleOf<ViewMotion>(fake)};
  loading->motion = engine::HandleOf<ViewMotion>(composite);
  auto task = loading->BeginTask("boot", 1.0f);
  EXPECT_EQ(fake.shows, 1);
  task->Complete();
  while (frame < 300 && FrameOf("Hidden") < 0) Steps(1);
  ASSERT_EQ(Names(), (std::vector<std::string>{"Shown", "Revealing", "Hidden"}));
  // Never before the presentation's 1 s, then the hold, then its 0.25 s delay before the reveal.
  EXPECT_GE(FrameOf("Revealing"), 60 + 7 + 15);
  EXPECT_GE(FrameOf("Hidden") - FrameOf("Revealing"), 10);  // the 0.18 s fade follows the reveal
  EXPECT_EQ(fake.hides, 1);
  EXPECT_EQ(fake.rests, 1);
  ASSERT_FALSE(fake.fed.empty());
  EXPECT_EQ(fake.fed.front(), 0.0f);
  EXPECT_EQ(fake.fed.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(fake.fed.begin(), fake.fed.end()));  // the bar never goes back
  // With the clamp the reveal cannot come before frame 360. Adding the hold of about 7 frames and
  // the delay of 15 gives about 382, well under the limit of 420.
  fake.minShow = 60.0f;  // clamped to 6 s
  fake.fed.clear();
  // FrameOf returns the first match, so the old notices must go and the counter must restart
  // before the second session is timed.
  events.clear();
  frame = 0;
  auto again = loading->BeginTask("boot", 1.0f);
  again->Complete();
  while (frame < 800 && FrameOf("Hidden") < 0) Steps(1);
  EXPECT_GE(FrameOf("Revealing"), 360);
  EXPECT_LT(FrameOf("Revealing"), 420);
}

}  // namespace
