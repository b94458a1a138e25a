#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "ui/framework/popups/ModalArbiter.h"
#include "ui/framework/views/BaseView.h"

namespace Quorvel::UI {
namespace {

struct Host : engine::Component {};

// A panel that shows and hides at once.
engine::Handle<BaseView> Make(const char* name) {
  BaseView& view = engine::Object::Create(name).AddComponent<BaseView>();
  view.Type = ViewType::Active;
  return engine::HandleOf(view);
}

class ModalArbiterTest : public ::testing::Test {
 protected:
  ModalArbiterTest() : arbiter(0.35f, [this] { return now; }) {
    shop = Make("Shop");
    rate = Make("Rate");
    menu = Make("Menu");
    arbiter.Register({{shop, ModalArbiter::Arbitrated | ModalArbiter::HoldsPrompts | ModalArbiter::ClearedOnLoad},
                      {rate, ModalArbiter::Arbitrated | ModalArbiter::ClearedOnLoad},
                      {menu, ModalArbiter::HoldsPrompts}});
    arbiter.AddHold([this] { return held; });
  }

  engine::Runtime runtime;
  float now = 10.0f;
  bool held = false;
  ModalArbiter arbiter;
  engine::Handle<BaseView> shop;
  engine::Handle<BaseView> rate;
  engine::Handle<BaseView> menu;
};

TEST_F(ModalArbiterTest, OneUserPopupAtATimeAfterTheDebounceAndNoneWhileHeld) {
  EXPECT_TRUE(arbiter.CanOpen());
  ASSERT_TRUE(arbiter.TryReserve());
  EXPECT_FALSE(arbiter.TryReserve());  // the debounce
  now += 0.34f;
  EXPECT_FALSE(arbiter.CanOpen());
  now += 0.02f;
  EXPECT_TRUE(arbiter.CanOpen());

  // A shown popup keeps the next from opening, unless it is the one excepted.
  shop->ShowView();
  EXPECT_FALSE(arbiter.CanOpen());
  EXPECT_TRUE(arbiter.CanOpen(shop.Get()));
  EXPECT_TRUE(arbiter.AnyShown(ModalArbiter::HoldsPrompts));
  shop->HideViewInstant();

  // The menu holds prompts back but is no user popup.
  menu->ShowView();
  EXPECT_TRUE(arbiter.CanOpen());
  EXPECT_TRUE(arbiter.AnyShown(ModalArbiter::HoldsPrompts));
  EXPECT_FALSE(arbiter.AnyShown(ModalArbiter::Arbitrated));

  held = true;
  EXPECT_FALSE(arbiter.PassesGlobalChecks());
  EXPECT_FALSE(arbiter.TryReserve());
  held = false;
}

// Entries are handles held by the arbiter: registered from handles that are gone since (a
// record of panels rebuilt, a temporary), they still find their panels; a destroyed panel
// reads as gone; registering again replaces the entries.
TEST_F(ModalArbiterTest, EntriesOutliveTheHandlesTheyWereRegisteredFrom) {
  ModalArbiter own(0.35f, [this] { return now; });
  {
    std::vector<engine::Handle<BaseView>> record{Make("Settings"), Make("Win")};
    own.Register({{record[0], ModalArbiter::Arbitrated}, {record[1], ModalArbiter::Arbitrated}});
    record[1]->ShowView();
    record.clear();
  }
  EXPECT_FALSE(own.CanOpen());
  EXPECT_TRUE(own.AnyShown(ModalArbiter::Arbitrated));
  own.HideInstantly(ModalArbiter::Arbitrated);
  EXPECT_TRUE(own.CanOpen());

  own.Register({{shop, ModalArbiter::Arbitrated}});
  shop->ShowView();
  EXPECT_FALSE(own.CanOpen());
  engine::Object::DestroyImmediate(shop->Owner());
  EXPECT_TRUE(own.CanOpen());
}

TEST_F(ModalArbiterTest, HidingARoleHidesOnlyItsShownEntriesInTheirOrder) {
  std::vector<std::string> hidden;
  auto a = shop->ViewHidden().Listen(engine::Action<>([&] { hidden.push_back("shop"); }));
  auto b = rate->ViewHidden().Listen(engine::Action<>([&] { hidden.push_back("rate"); }));
  auto c = menu->ViewHidden().Listen(engine::Action<>([&] { hidden.push_back("menu"); }));
  rate->ShowView();
  shop->ShowView();
  menu->ShowView();
  arbiter.HideInstantly(ModalArbiter::ClearedOnLoad);
  EXPECT_EQ(hidden, (std::vector<std::string>{"shop", "rate"}));
  EXPECT_TRUE(menu->IsShow());
}

// A kept watch reads running only while its wait runs: one that ended at its first look,
// inside its own start, reads empty at once, so a caller that starts a wait only when none
// runs starts the next one.
TEST_F(ModalArbiterTest, AWatchReadsRunningOnlyWhileItsWaitRuns) {
  Host& host = engine::Object::Create("Host").AddComponent<Host>();
  bool calm = true;
  int ended = 0;
  const auto start = [&] {
    ModalArbiter::CalmWait wait;
    wait.calm = [&] { return calm; };
    wait.worthWaiting = [] { return true; };
    wait.done = [&](bool) { ++ended; };
    return arbiter.Start(host, std::move(wait));
  };
  ModalArbiter::Watch atOnce = start();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(atOnce);

  calm = false;
  ModalArbiter::Watch waiting = start();
  EXPECT_TRUE(waiting);
  runtime.Step(1.0 / 60.0);
  EXPECT_TRUE(waiting);
  calm = true;
  runtime.Step(1.0 / 60.0);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(waiting);

  // Stopped, or gone with its host: empty, and `done` never runs.
  calm = false;
  ModalArbiter::Watch stopped = start();
  stopped.Stop();
  EXPECT_FALSE(stopped);
  ModalArbiter::Watch orphaned = start();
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
  ModalArbiter arbiter(0.35f, [] { return engine::Time::UnscaledNow(); });
  Host& host = engine::Object::Create("Host").AddComponent<Host>();
  int frame = 0;
  int looks = 0;
  std::optional<std::pair<int, bool>> ended;
  ModalArbiter::CalmWait wait;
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
  host.StartRoutine(arbiter.WaitForCalm(std::move(wait)));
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
    ModalArbiter, CalmWaits,
    ::testing::Values(CalmCase{"CalmAtOnce", std::nullopt, 0.0f, 0.0f, 0, false, 0, true},
                      CalmCase{"NotCalmAndNothingToWaitFor", std::nullopt, 0.0f, 0.0f, -1, false, 0, false},
                      CalmCase{"AZeroFirstWaitTakesAFrame", 0.0f, 0.0f, 0.0f, 0, false, 1, true},
                      CalmCase{"OneLookAfterTheFirstWait", 0.5f, 0.0f, 0.0f, -1, false, 30, false},
                      CalmCase{"EveryFrameUntilCalm", std::nullopt, 0.0f, 0.0f, 7, true, 7, true},
                      CalmCase{"APollAndAHoldFromTheFirstCalmLook", std::nullopt, 0.25f, 0.45f, 20, true, 60, true}),
    [](const ::testing::TestParamInfo<CalmCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quorvel::UI
