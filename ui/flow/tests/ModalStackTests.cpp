#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "ui/framework/popups/ModalStack.h"
#include "ui/screens/contracts/StandInPanels.h"

namespace Quorvel::UI {
namespace {

struct Host : engine::Component {};

template <class T>
engine::Handle<T> Make(const char* name) {
  return engine::HandleOf(engine::Object::Create(name).AddComponent<T>());
}

class ModalStackTest : public ::testing::Test {
 protected:
  ModalStackTest() : stack(0.35f, [this] { return now; }) {
    shop = Make<StandInCoinShop>("Shop");
    rate = Make<StandInRatePopup>("Rate");
    menu = Make<StandInMainMenu>("Menu");
    stack.Add(shop, ModalStack::Arbitrated | ModalStack::HoldsPrompts | ModalStack::ClearedOnLoad);
    stack.Add(rate, ModalStack::Arbitrated | ModalStack::ClearedOnLoad);
    stack.Add(menu, ModalStack::HoldsPrompts);
    stack.Add(unset, ModalStack::Arbitrated);
    stack.AddHold([this] { return held; });
  }

  engine::Runtime runtime;
  float now = 10.0f;
  bool held = false;
  ModalStack stack;
  engine::Handle<StandInCoinShop> shop;
  engine::Handle<StandInRatePopup> rate;
  engine::Handle<StandInMainMenu> menu;
  engine::Handle<StandInSettingsMenuPopup> unset;
};

TEST_F(ModalStackTest, OneUserPopupAtATimeAfterTheDebounceAndNoneWhileHeld) {
  EXPECT_TRUE(stack.CanOpen());
  ASSERT_TRUE(stack.TryReserve());
  EXPECT_FALSE(stack.TryReserve());  // the debounce
  now += 0.34f;
  EXPECT_FALSE(stack.CanOpen());
  now += 0.02f;
  EXPECT_TRUE(stack.CanOpen());

  // A shown popup keeps the next from opening, unless it is the one excepted.
  shop->ShowView();
  EXPECT_FALSE(stack.CanOpen());
  EXPECT_TRUE(stack.CanOpen(shop.Get()));
  EXPECT_TRUE(stack.AnyShown(ModalStack::HoldsPrompts));
  shop->HideViewInstant();

  // The menu holds prompts back but is no user popup.
  menu->ShowView();
  EXPECT_TRUE(stack.CanOpen());
  EXPECT_TRUE(stack.AnyShown(ModalStack::HoldsPrompts));
  EXPECT_FALSE(stack.AnyShown(ModalStack::Arbitrated));

  held = true;
  EXPECT_FALSE(stack.PassesGlobalChecks());
  EXPECT_FALSE(stack.TryReserve());
  held = false;

  // Entries are read live: a handle set after it was added counts from then on.
  unset = Make<StandInSettingsMenuPopup>("MenuSettings");
  unset->ShowView();
  EXPECT_FALSE(stack.CanOpen());
}

TEST_F(ModalStackTest, HidingARoleHidesOnlyItsShownEntriesInTheirOrder) {
  std::vector<std::string> hidden;
  auto a = shop->ViewHidden().Listen(engine::Action<>([&] { hidden.push_back("shop"); }));
  auto b = rate->ViewHidden().Listen(engine::Action<>([&] { hidden.push_back("rate"); }));
  auto c = menu->ViewHidden().Listen(engine::Action<>([&] { hidden.push_back("menu"); }));
  rate->ShowView();
  shop->ShowView();
  menu->ShowView();
  stack.HideInstantly(ModalStack::ClearedOnLoad);
  EXPECT_EQ(hidden, (std::vector<std::string>{"shop", "rate"}));
  EXPECT_TRUE(menu->IsShow());
}

// A kept watch reads running only while its wait runs: one that ended at its first look,
// inside its own start, reads empty at once, so a caller that starts a wait only when none
// runs starts the next one.
TEST_F(ModalStackTest, AWatchReadsRunningOnlyWhileItsWaitRuns) {
  Host& host = engine::Object::Create("Host").AddComponent<Host>();
  bool calm = true;
  int ended = 0;
  const auto start = [&] {
    ModalStack::CalmWait wait;
    wait.calm = [&] { return calm; };
    wait.worthWaiting = [] { return true; };
    wait.done = [&](bool) { ++ended; };
    return stack.Start(host, std::move(wait));
  };
  ModalStack::Watch atOnce = start();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(atOnce);

  calm = false;
  ModalStack::Watch waiting = start();
  EXPECT_TRUE(waiting);
  runtime.Step(1.0 / 60.0);
  EXPECT_TRUE(waiting);
  calm = true;
  runtime.Step(1.0 / 60.0);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(waiting);

  // Stopped, or gone with its host: empty, and `done` never runs.
  calm = false;
  ModalStack::Watch stopped = start();
  stopped.Stop();
  EXPECT_FALSE(stopped);
  ModalStack::Watch orphaned = start();
  engine::Object::Destroy(host.Owner());
  runtime.Step(1.0 / 60.0);
  EXPECT_FALSE(orphaned);
  calm = true;
  runtime.Step(1.0 / 60.0);
  EXPECT_EQ(ended, 2);
}

// When a wait for a calm moment ends, counted in frames of 1/60 s from its start (frame 0 is
// inside StartRoutine), and how.
struct CalmCase {
  const char* name;
  std::optional<float> firstWait;
  float poll;
  float hold;
  int calmFromFrame;  // calm from this frame on; -1: never
  bool worthWaiting;
  int endFrame;
  bool endedCalm;
};

class CalmWaits : public ::testing::TestWithParam<CalmCase> {};

TEST_P(CalmWaits, EndAtTheFirstLookThatFindsTheHoldCompleteOrNothingToWaitFor) {
  const CalmCase& c = GetParam();
  engine::Runtime runtime;
  ModalStack stack(0.35f, [] { return engine::Time::UnscaledNow(); });
  Host& host = engine::Object::Create("Host").AddComponent<Host>();
  int frame = 0;
  int looks = 0;
  std::optional<std::pair<int, bool>> ended;
  ModalStack::CalmWait wait;
  wait.firstWaitSeconds = c.firstWait;
  wait.pollSeconds = c.poll;
  wait.holdSeconds = c.hold;
  wait.calm = [&] {
    ++looks;
    return c.calmFromFrame >= 0 && frame >= c.calmFromFrame;
  };
  if (c.worthWaiting) wait.worthWaiting = [] { return true; };
  wait.done = [&](bool calm) {
    ASSERT_FALSE(ended) << "done runs once";
    ended = std::make_pair(frame, calm);
  };
  host.StartRoutine(stack.WaitForCalm(std::move(wait)));
  while (!ended && frame < 120) {
    ++frame;
    runtime.Step(1.0 / 60.0);
  }
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->first, c.endFrame);
  EXPECT_EQ(ended->second, c.endedCalm);
  if (c.poll >= 0.25f) {
    EXPECT_LE(looks, 1 + c.endFrame / 15);  // a look a poll, not a frame
  }
}

INSTANTIATE_TEST_SUITE_P(
    ModalStack, CalmWaits,
    ::testing::Values(CalmCase{"CalmAtOnce", std::nullopt, 0.0f, 0.0f, 0, false, 0, true},
                      CalmCase{"NotCalmAndNothingToWaitFor", std::nullopt, 0.0f, 0.0f, -1, false, 0, false},
                      CalmCase{"AZeroFirstWaitTakesAFrame", 0.0f, 0.0f, 0.0f, 0, false, 1, true},
                      CalmCase{"OneLookAfterTheFirstWait", 0.5f, 0.0f, 0.0f, -1, false, 30, false},
                      CalmCase{"EveryFrameUntilCalm", std::nullopt, 0.0f, 0.0f, 7, true, 7, true},
                      CalmCase{"APollAndAHoldFromTheFirstCalmLook", std::nullopt, 0.25f, 0.45f, 20, true, 60, true}),
    [](const ::testing::TestParamInfo<CalmCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorvel::UI
