// The spawn-drag games: the pool's sizes and caps, elixir over time and the deployment line,
// a building's turn, and gold against the tower prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "samples/input/selection/SpawnDragGames.h"
#include "samples/input/selection/tests/SelectionTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using engine::Key;
using selectiontest::Scene;
using selectiontest::SampleScript;
using selectiontest::Vector2;

// Plays the spawn-drag games with scripted drags from their buttons to points on the screen, and
// tests the object pool behind the towers by direct calls. A drag whose last argument is false
// stays held, so a test can look at the state in mid-drag before Up(0) drops it. The frames waited
// around the drags let the games and their buttons catch up before anything is read. Most results
// are read as money, elixir or gold together with which buttons can still be used, since each
// purchase has to update both.
const Vector2 kFirstButton{160, 100}, kSecondButton{320, 100};
// These two points lie on opposite sides of the deployment line.
const Vector2 kNearHalf{640, 250}, kFarHalf{640, 600};

TEST(ObjectPoolExampleTest, PoolsGrowToTheirCapAndTakeBackOnlyTheirOwn) {
  Scene scene("TowerDefense");
  auto& pool = scene.Find<ObjectPoolExample>();
  engine::Object& prefab = engine::Object::CreateTemplate("Crate");
  const auto t = prefab.GetHandle();

  // The first request for a template fills its pool with 10 objects and hands out one, which
  // leaves 9 queued.
  const auto first = pool.Get(t);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->Name(), "Crate_Pooled");
  EXPECT_EQ(pool.GetAvailableCount(t), 9);
  EXPECT_EQ(pool.GetTotalCount(t), 10);
  pool.PreWarm(t, 5);  // 9 queued already: nothing is made
  EXPECT_EQ(pool.GetTotalCount(t), 10);

  std::vector<engine::Handle<engine::Object>> out{first};
  // 99 more requests use up the 9 queued objects and make 90 new ones, which brings the total to
  // exactly 100.
  for (int i = 1; i < 100; ++i) out.push_back(pool.Get(t));
  EXPECT_EQ(pool.GetTotalCount(t), 100);
  EXPECT_FALSE(pool.Get(t));  // the cap reached and nothing queued

  pool.Return(out[5]);
  EXPECT_EQ(pool.GetAvailableCount(t), 1);
  EXPECT_FALSE(out[5]->ActiveSelf());
  EXPECT_EQ(out[5]->Transform().parent(), &pool.Transform());
  EXPECT_EQ(pool.Get(t), out[5]);  // the oldest queued comes back first

  engine::Object& stranger = engine::Object::Create("Stranger");
  const auto s = stranger.GetHandle();
  pool.Return(s);  // not made here: destroyed
  // Destruction shows only after a step, so the handle is tested after it.
  scene.Step();
  EXPECT_FALSE(s);

  pool.Return(out[7]);
  // Clearing destroys the queued object and resets both counts to 0, although other objects of
  // this pool are still handed out.
  pool.ClearPool(t);
  scene.Step();
  EXPECT_FALSE(out[7]);
  EXPECT_EQ(pool.GetAvailableCount(t), 0);
  EXPECT_EQ(pool.GetTotalCount(t), 0);
  EXPECT_FALSE(pool.Get({}));
}

TEST(ObjectPoolExampleTest, WithoutGrowthAnEmptyQueueAnswersNone) {
  Scene scene("TowerDefense");
  auto& pool = scene.Find<ObjectPoolExample>();
  pool._autoExpand = false;
  pool._initialPoolSize = 2;
  const auto t = engine::Object::CreateTemplate("Barrel").GetHandle();
  EXPECT_TRUE(pool.Get(t));
  EXPECT_TRUE(pool.Get(t));
  EXPECT_FALSE(pool.Get(t));
  // The settings are read on each request, so changing them affects a pool that already exists.
  // Its 2 objects and 150 new ones make 152.
  pool._autoExpand = true;
  pool._maxPoolSize = 0;  // no cap
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(pool.Get(t));
  EXPECT_EQ(pool.GetTotalCount(t), 152);
}

TEST(CardDeploymentTest, ElixirRefillsEveryRegenTimeUpToTheCapAndGatesTheCards) {
  Scene scene("CardDeployment");
  auto& arena = scene.Find<CardDeploymentExample>();
  scene.Step();
  EXPECT_EQ(arena.CurrentElixir(), 5.0f);
  EXPECT_TRUE(arena._cardSlots[0].SpawnButton->Interactable());   // cost 3
  EXPECT_FALSE(arena._cardSlots[1].SpawnButton->Interactable());  // cost 7
  struct Case {
    float at;
    float elixir;
  };
  // Time already spent in the single step above. Seconds takes a duration, so the loop subtracts
  // the moment reached from the one wanted.
  float now = 1.0f / 60.0f;
  // One elixir arrives about every 2.8 seconds: none yet at 2.7, the first by 2.9, the second by
  // 5.7 and the fifth by 14.1. The cap of 10 then holds.
  for (const Case& c : {Case{2.7f, 5}, Case{2.9f, 6}, Case{5.7f, 7}, Case{14.1f, 10}, Case{30.0f, 10}}) {
    SCOPED_TRACE(c.at);
    scene.Seconds(c.at - now);
    now = c.at;
    EXPECT_EQ(arena.CurrentElixir(), c.elixir);
  }
  EXPECT_TRUE(arena._cardSlots[1].SpawnButton->Interactable());
  EXPECT_EQ(scene.Probes().Text("ElixirText").value_or(""), "10/10");
}

TEST(CardDeploymentTest, OnlyTheNearSideTakesAUnitAndSpendsElixir) {
  struct Case {
    const char* what;
    Vector2 to;
    float elixir;
    int units;
  };
  // A unit costs 3, so the near drop leaves 5 - 3 = 2. The far drop is refused and must cost
  // nothing.
  for (const Case& c : {Case{"near half", kNearHalf, 2, 1}, Case{"far half", kFarHalf, 5, 0}}) {
    SCOPED_TRACE(c.what);
    Scene scene("CardDeployment");
    auto& arena = scene.Find<CardDeploymentExample>();
    scene.Play(SampleScript().WaitFrames(2).Drag(kFirstButton, c.to, 0.4f, 0, false));
    EXPECT_EQ(arena.CurrentDraggingSlot(), 0);
    EXPECT_TRUE(scene.Named("DeploymentIndicator") != nullptr);
    scene.Play(SampleScript().Up(0).WaitFrames(2));
    EXPECT_EQ(arena.CurrentElixir(), c.elixir);
    EXPECT_EQ(scene.Probes().Count("UnitDeployed"), c.units);
    EXPECT_EQ(arena.CurrentDraggingSlot(), -1);
    EXPECT_EQ(scene.Named("DeploymentIndicator"), nullptr);  // hidden again
    // With 2 left the same card can no longer be paid for, so its button must close. After a
    // refused drop it stays open.
    EXPECT_EQ(arena._cardSlots[0].SpawnButton->Interactable(), c.elixir >= 3.0f);
  }
}

TEST(CityBuilderTest, TheRotateKeyTurnsTheDraggedBuildingInQuarterTurnsAndANewDragStartsAtZero) {
  struct Case {
    int presses;
    float rotation;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 90}, Case{4, 0}, Case{5, 90}}) {
    SCOPED_TRACE(c.presses);
    Scene scene("CityBuilder");
    auto& city = scene.Find<CityBuilderExample>();
    SampleScript s;
    s.WaitFrames(2).Drag(kFirstButton, {640, 300}, 0.3f, 0, false);
    // The key presses are scripted between the held drag and the release, because R turns only the
    // building being dragged.
    for (int i = 0; i < c.presses; ++i) s.Key(Key::R);
    s.Up(0).WaitFrames(2);
    scene.Play(s);
    // The angle outlives the drop and is cleared only when the next drag begins, which the second
    // drag checks.
    EXPECT_EQ(city.CurrentRotation(), c.rotation);
    engine::Object* house = scene.Named("HouseBuilding");
    ASSERT_NE(house, nullptr);
    EXPECT_NEAR(house->Transform().rotation().eulerAngles().y, c.rotation, 1e-3f);
    scene.Play(SampleScript().Drag(kFirstButton, {400, 300}, 0.3f, 0, false));
    EXPECT_EQ(city.CurrentRotation(), 0.0f);
    scene.Play(SampleScript().Up(0).WaitFrames(2));
    // Two houses at 1000 each have been paid from 10000, and each brings 5 people.
    EXPECT_EQ(city.CurrentMoney(), 8000);
    EXPECT_EQ(scene.Probes().Text("MoneyText").value_or(""), "$8,000");
    EXPECT_EQ(scene.Probes().Text("PopulationText").value_or(""), "Pop: 10");
  }
}

TEST(CityBuilderTest, TaxesAndDemolitionMoveMoneyAndPopulation) {
  Scene scene("CityBuilder");
  auto& city = scene.Find<CityBuilderExample>();
  scene.Play(SampleScript().WaitFrames(2).Drag(kFirstButton, {640, 300}, 0.3f).WaitFrames(2));
  ASSERT_EQ(city.CurrentPopulation(), 5);
  EXPECT_TRUE(city._buildingButtons[1].SpawnButton->Interactable());  // population 5, money 9000
  // The second argument is the refund: 9000 + 250 = 9250. The second button closes although there
  // is more money, because it also needs population.
  city.DemolishBuilding(scene.Named("HouseBuilding")->GetHandle(), 250);
  EXPECT_EQ(city.CurrentPopulation(), 0);
  EXPECT_EQ(city.CurrentMoney(), 9250);
  EXPECT_FALSE(city._buildingButtons[1].SpawnButton->Interactable());
  // A negative amount serves to drain the money to 250, below the price of a house.
  city.CollectTaxes(-9000);
  EXPECT_FALSE(city._buildingButtons[0].SpawnButton->Interactable());  // 250 < 1000
}

TEST(TowerDefenseTest, GoldPaysEachTowerAndGatesEveryButtonByItsPrice) {
  struct Step {
    Vector2 button;
    int gold;
    bool archer, cannon, mage;
  };
  Scene scene("TowerDefense");
  auto& bar = scene.Find<TowerDefenseExample>();
  scene.Step(2);
  EXPECT_EQ(bar.CurrentGold(), 500);
  // The first tower costs 100 and the second 150, so the gold runs 500, 400, 250, 150, 0. At 150
  // the second is still open, since the exact price is enough, while the mage tower is already
  // closed.
  const std::vector<Step> steps = {{kFirstButton, 400, true, true, true},
                                   {kSecondButton, 250, true, true, true},
                                   {kFirstButton, 150, true, true, false},
                                   {kSecondButton, 0, false, false, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.gold);
    scene.Play(SampleScript().Drag(s.button, {640, 400}, 0.3f).WaitFrames(2));
    EXPECT_EQ(bar.CurrentGold(), s.gold);
    EXPECT_EQ(bar._archerTowerButton->Interactable(), s.archer);
    EXPECT_EQ(bar._cannonTowerButton->Interactable(), s.cannon);
    EXPECT_EQ(bar._mageTowerButton->Interactable(), s.mage);
  }
  EXPECT_EQ(scene.Probes().Count("TowerBuilt"), 4);
  // Both archer towers came out of the first batch of 10, so the pool did not have to grow.
  EXPECT_EQ(scene.Find<ObjectPoolExample>().GetTotalCount(bar._archerTowerButton->_spawnPrefab), 10);
  bar.AddGold(200);
  EXPECT_TRUE(bar._mageTowerButton->Interactable());
}

}  // namespace
