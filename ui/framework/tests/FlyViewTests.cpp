/*
 * Checks the flying-icon collector, the stored-value counters, delayed actions and the singleton
 * lookup against a live engine runtime. A test that needs objects builds its own Runtime, creates
 * objects and components in it, and moves time forward only by calling Step. Handles tie a manager
 * or a counter to its targets, so they are set before the first call that uses them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/LocalStorage.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "ui/framework/views/FlyViews.h"
#include "ui/framework/views/LegacyCounters.h"
#include "ui/framework/views/Singleton.h"
#include "ui/framework/views/Utility.h"

namespace {

using engine::Object;

constexpr double Frame = 1.0 / 60.0;

// Flights carry whole units. 20 over eight flights gives 2 each, and the last one takes what is
// left: 20 - 7 x 2 = 6. A small amount sends one unit per flight, and a fraction counts as a full
// unit, so 2.5 needs three flights.
TEST(FlyViewTest, AmountsSplitIntoAtMostEightFlights) {
  EXPECT_EQ(FlyViewManager::Split(20), (std::vector<double>{2, 2, 2, 2, 2, 2, 2, 6}));
  EXPECT_EQ(FlyViewManager::Split(3), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(FlyViewManager::Split(2.5), (std::vector<double>{1, 1, 1}));
}

TEST(FlyViewTest, IconsFlyToTheCounterAndTheCallbackRunsOnceAfterTheLast) {
  engine::Runtime rt;
  Object& templ = Object::CreateTemplate("Coin");
  templ.AddComponent<ObjFly>();
  Object& target = Object::Create("Counter");
  target.Transform().SetPosition({300, 500, 0});
  target.AddComponent<engine::UiRect>();
  auto& counter = target.AddComponent<engine::UiText>();
  Object& o = Object::Create("Fly");
  auto& manager = o.AddComponent<FlyViewManager>();
  manager.coinFlyObj = engine::HandleOf(*templ.GetComponent<ObjFly>());
  manager.targetTrans = target.GetHandle();
  manager.storeSth = engine::HandleOf(counter);
  int done = 0;
  manager.Collect(20, {0, 0, 0}, [&] { ++done; });
  // The full amount is pending as soon as Collect returns, and it is back to zero within the 120
  // frames (two seconds) stepped below.
  EXPECT_EQ(manager.coinFake, 20);
  std::size_t most = 0;
  for (int i = 0; i < 120; ++i) {
    rt.Step(Frame);
    most = std::max(most, manager.InFlight());
  }
  EXPECT_EQ(most, 8u);
  EXPECT_EQ(manager.InFlight(), 0u);
  EXPECT_EQ(manager.coinFake, 0);
  EXPECT_EQ(done, 1);
  manager.CollectInCenter(0);
  EXPECT_EQ(manager.coinFake, 0);
}

TEST(LegacyCounterTest, CountersShowTheStoredValuesAndTheTimeFormat) {
  engine::StoredPreferences::UseMemoryBackend();
  engine::StoredPreferences::DeleteAll();
  engine::Runtime rt;
  LocalStorage::SetCoin(120);
  Object& o = Object::Create("Coins");
  Object& label = Object::Create("Label", o.Transform());
  label.AddComponent<engine::UiRect>();
  auto& text = label.AddComponent<engine::UiText>();
  auto& coins = o.AddComponent<CoinContainer>();
  coins.coinText = engine::HandleOf(text);
  rt.Step(Frame);
  EXPECT_EQ(text.text, "120");
  LocalStorage::SetCoin(300);  // no dispatched event: unchanged until shown
  rt.Step(Frame);
  EXPECT_EQ(text.text, "120");
  coins.Show();
  EXPECT_EQ(text.text, "300");
  // The fraction is dropped, not rounded: 125 whole seconds are 2 minutes and 5 seconds.
  EXPECT_EQ(EnergyContainer::FormatTime(125.7f), "02:05");
}

TEST(UtilityTest, ADelayWithoutAnActionOnlyWaitsAndOneWithItRunsOnGameTime) {
  engine::Runtime rt;
  Object& o = Object::Create("Host");
  auto& host = o.AddComponent<ObjFly>();
  int ran = 0;
  Utility::Delay(host, {}, 0.1f);
  Utility::Delay(host, [&] { ++ran; }, 0.2f);
  // Ten frames are about 0.167 s, past the 0.1 s delay but short of the 0.2 s one; three more
  // reach about 0.217 s. The delay with the empty action therefore expires in this loop and must
  // do so quietly.
  for (int i = 0; i < 10; ++i) rt.Step(Frame);
  EXPECT_EQ(ran, 0);
  for (int i = 0; i < 3; ++i) rt.Step(Frame);
  EXPECT_EQ(ran, 1);
}

class Lonely : public Singleton<Lonely> {
 public:
  static constexpr const char* SingletonTypeName = "Lonely";
};

TEST(UtilityTest, TheSingletonFindsTheScenesOneOrMakesExactlyOne) {
  engine::Runtime rt;
  Object& placed = Object::Create("Placed");
  Lonely& mine = placed.AddComponent<Lonely>();
  EXPECT_EQ(Lonely::Instance(), &mine);
  Object::Destroy(placed);
  // The step lets the destruction finish, so that the next lookup finds no placed instance and has
  // to create one.
  rt.Step(Frame);
  Lonely* made = Lonely::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "Lonely (Singleton)");
  EXPECT_EQ(Lonely::Instance(), made);
  EXPECT_EQ(rt.FindAll<Lonely>(true).size(), 1u);
}

}  // namespace
