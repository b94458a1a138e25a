/*
 * Checks how the persistent and the in-memory booster inventories seed, spend, grant and limit
 * charges, and what the persistent one leaves in StoredPreferences. The store is reached through
 * static calls and shared by every inventory object, so a test can build a second inventory over
 * the same keys to play the next run of the game. Tests on the fixture begin with an empty memory
 * store. The one test that needs a real file switches the backend itself and switches it back
 * before it deletes its directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/storage/StoredPreferences.h"
#include "meta/boosters/BoosterConfig.h"
#include "meta/boosters/BoosterInventory.h"
#include "meta/boosters/tests/BoosterTestSupport.h"

namespace {

using namespace Quorvel::Boosters;
using boosters_test::LogCapture;
using engine::StoredPreferences;

class InventoryTest : public ::testing::Test {
 protected:
  InventoryTest() {
    StoredPreferences::UseMemoryBackend();
    StoredPreferences::DeleteAll();
  }
  ~InventoryTest() override { StoredPreferences::UseMemoryBackend(); }
};

TEST_F(InventoryTest, KeysAreTheEnumerationNames) {
  PersistentBoosterInventory inventory;
  inventory.ResetForLevel(BoosterConfig::WithDefaults().get());
  // These strings are part of the storage keys, so renaming an enumerator would leave players'
  // saved counts under keys that nobody reads.
  const char* names[] = {"BigCannon", "InfiniteAmmo", "TripleShot", "RocketStrike", "Bomb"};
  for (const char* name : names) {
    // The default of -1 tells a missing key apart from a stored zero.
    EXPECT_EQ(StoredPreferences::GetInt(std::string("Quorvel.Booster.") + name, -1), 1) << name;
    EXPECT_EQ(StoredPreferences::GetInt(std::string("Quorvel.Booster.Seeded.") + name, -1), 1) << name;
  }
}

TEST_F(InventoryTest, FreeChargesAreSeededOncePerInstallPerBooster) {
  struct Case {
    const char* what;
    int storedCount;  // -1: absent
    int storedSeed;   // -1: absent
    int freeCharges;
    int expectedAfterFirstLoad;
  };
  // Seeding raises the count to the free amount and does not add to it: 4 stored with 1 free stays
  // 4, while 1 stored with 2 free becomes 2. Once the seed marker is set the free amount is
  // ignored, so 3 free still reads 0.
  const Case cases[] = {
      {"fresh install", -1, -1, 1, 1},
      {"already four", 4, -1, 1, 4},
      {"seeded earlier with none free", -1, 1, 3, 0},
      {"seeded earlier, spent", 0, 1, 1, 0},
      {"two free", 1, -1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture clears the store once per test, not once per case, so keys left by the previous
    // row must go here.
    StoredPreferences::DeleteAll();
    if (c.storedCount >= 0) StoredPreferences::SetInt("Quorvel.Booster.Bomb", c.storedCount);
    if (c.storedSeed >= 0) StoredPreferences::SetInt("Quorvel.Booster.Seeded.Bomb", c.storedSeed);
    auto config = BoosterConfig::WithDefaults();
    config->bomb->freeChargesPerLevel = c.freeCharges;
    PersistentBoosterInventory inventory;
    inventory.ResetForLevel(config.get());
    EXPECT_EQ(inventory.Charges(BoosterId::Bomb), c.expectedAfterFirstLoad);
    // The marker is written even when seeding adds nothing, as in the row that already has four.
    EXPECT_EQ(StoredPreferences::GetInt("Quorvel.Booster.Seeded.Bomb"), 1);
    // Spent, then the next level: no second seeding, in this run or the next.
    while (inventory.TrySpend(BoosterId::Bomb)) {
    }
    inventory.ResetForLevel(config.get());
    EXPECT_EQ(inventory.Charges(BoosterId::Bomb), 0);
    // A new object holds no count of its own from before, so only the stored marker can stop a
    // second seeding here.
    PersistentBoosterInventory nextRun;
    nextRun.ResetForLevel(config.get());
    EXPECT_EQ(nextRun.Charges(BoosterId::Bomb), 0);
  }
}

TEST_F(InventoryTest, NoConfigurationSeedsNothing) {
  PersistentBoosterInventory inventory;
  inventory.ResetForLevel(nullptr);
  // The marker must stay absent without a configuration; otherwise a later reset with a real one
  // would treat the booster as seeded and hand out nothing.
  EXPECT_FALSE(StoredPreferences::HasKey("Quorvel.Booster.Seeded.Bomb"));
  EXPECT_EQ(inventory.Charges(BoosterId::Bomb), 0);
}

TEST_F(InventoryTest, SpendAndGrantRules) {
  PersistentBoosterInventory inventory;
  EXPECT_FALSE(inventory.TrySpend(BoosterId::Bomb));
  // A refused spend leaves no key behind, so an untouched booster still looks like a fresh
  // install.
  EXPECT_FALSE(StoredPreferences::HasKey("Quorvel.Booster.Bomb"));
  // The smallest int is in the list because it has no positive counterpart and would overflow if
  // it were negated.
  for (int amount : {0, -3, std::numeric_limits<int>::min()}) {
    inventory.Grant(BoosterId::Bomb, amount);
    EXPECT_EQ(inventory.Charges(BoosterId::Bomb), 0);
  }
  inventory.Grant(BoosterId::Bomb, 3);
  EXPECT_TRUE(inventory.TrySpend(BoosterId::Bomb));
  EXPECT_EQ(StoredPreferences::GetInt("Quorvel.Booster.Bomb"), 2);
  // The enumerators run from 0 to 4, so 9 names no booster and must read as empty.
  EXPECT_EQ(inventory.Charges(static_cast<BoosterId>(9)), 0);
}

TEST_F(InventoryTest, GrantsSaturateInsteadOfOverflowing) {
  PersistentBoosterInventory inventory;
  inventory.Grant(BoosterId::RocketStrike, std::numeric_limits<int>::max());
  EXPECT_EQ(inventory.Charges(BoosterId::RocketStrike), BoosterLimits::MaxCharges);
  // The count already sits at the limit here, so a plain int addition of the two would overflow.
  inventory.Grant(BoosterId::RocketStrike, std::numeric_limits<int>::max());
  EXPECT_EQ(inventory.Charges(BoosterId::RocketStrike), BoosterLimits::MaxCharges);
  MemoryBoosterInventory memory;
  memory.Grant(BoosterId::Bomb, std::numeric_limits<int>::max());
  memory.Grant(BoosterId::Bomb, 5);
  EXPECT_EQ(memory.Charges(BoosterId::Bomb), BoosterLimits::MaxCharges);
  EXPECT_EQ(BoosterLimits::AddCharges(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
            BoosterLimits::MaxCharges);
  // The lower end is clamped as well: 2 - 5 would be -3 and becomes 0.
  EXPECT_EQ(BoosterLimits::AddCharges(2, -5), 0);
}

TEST_F(InventoryTest, NegativeOrAbsurdStoredCountsAreRefusedWithAWarning) {
  struct Case {
    int stored;
    int reads;
    bool warns;
  };
  // MaxCharges itself is still valid and one more is not. A refused value reads as 0 and is not
  // cut down to the limit.
  const Case cases[] = {{-2, 0, true}, {BoosterLimits::MaxCharges + 1, 0, true}, {std::numeric_limits<int>::min(), 0, true},
                        {7, 7, false}, {BoosterLimits::MaxCharges, BoosterLimits::MaxCharges, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoredPreferences::DeleteAll();
    StoredPreferences::SetInt("Quorvel.Booster.TripleShot", c.stored);
    // The capture has to exist before the inventory, so that a warning is caught whether it comes
    // from construction or from the first read.
    LogCapture log;
    PersistentBoosterInventory inventory;
    EXPECT_EQ(inventory.Charges(BoosterId::TripleShot), c.reads);
    EXPECT_EQ(log.Has("[Boosters] Stored charges Quorvel.Booster.TripleShot"), c.warns);
    // Nothing is rewritten until the count changes.
    EXPECT_EQ(StoredPreferences::GetInt("Quorvel.Booster.TripleShot"), c.stored);
  }
  StoredPreferences::DeleteAll();
  StoredPreferences::SetInt("Quorvel.Booster.TripleShot", -2);
  PersistentBoosterInventory inventory;
  EXPECT_FALSE(inventory.TrySpend(BoosterId::TripleShot));
  inventory.Grant(BoosterId::TripleShot, 3);
  // The grant starts from the 0 that was read, not from the stored -2, so the result is 3 and not
  // 1.
  EXPECT_EQ(StoredPreferences::GetInt("Quorvel.Booster.TripleShot"), 3);
}

TEST(InventoryStore, EveryChangeIsSavedAtOnce) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "boosters-inventory-store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  StoredPreferences::UseFileBackend(dir / "preferences.json");
  StoredPreferences::DeleteAll();
  // Saving the emptied store first means that an unsaved change seen below can only come from the
  // inventory.
  StoredPreferences::Save();
  {
    PersistentBoosterInventory inventory;
    inventory.ResetForLevel(BoosterConfig::WithDefaults().get());
    EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());
    inventory.Grant(BoosterId::Bomb, 4);
    EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());
    ASSERT_TRUE(inventory.TrySpend(BoosterId::Bomb));
    EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());
  }
  // A fresh process (the memory copy dropped) reads what was saved.
  StoredPreferences::UseMemoryBackend();
  StoredPreferences::UseFileBackend(dir / "preferences.json");
  PersistentBoosterInventory next;
  // One free charge plus four granted minus one spent leaves 4.
  EXPECT_EQ(next.Charges(BoosterId::Bomb), 4);
  // The store has to leave the file backend before the directory under it is removed, and later
  // tests expect the memory backend.
  StoredPreferences::UseMemoryBackend();
  std::filesystem::remove_all(dir);
}

TEST(MemoryInventory, EveryLevelGetsExactlyItsFreeCharges) {
  MemoryBoosterInventory inventory;
  auto config = BoosterConfig::WithDefaults();
  config->bomb->freeChargesPerLevel = 2;
  config->rocketStrike->freeChargesPerLevel = -4;
  // These five charges do not survive the reset: the in-memory inventory replaces the count with
  // the free amount, giving 2 and not 7. A negative free amount counts as 0.
  inventory.Grant(BoosterId::Bomb, 5);
  inventory.ResetForLevel(config.get());
  EXPECT_EQ(inventory.Charges(BoosterId::Bomb), 2);
  EXPECT_EQ(inventory.Charges(BoosterId::RocketStrike), 0);
  EXPECT_TRUE(inventory.TrySpend(BoosterId::Bomb));
  inventory.ResetForLevel(config.get());
  EXPECT_EQ(inventory.Charges(BoosterId::Bomb), 2);
  inventory.ResetForLevel(nullptr);
  EXPECT_EQ(inventory.Charges(BoosterId::Bomb), 0);
}

}  // namespace
