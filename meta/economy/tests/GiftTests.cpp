/*
 * Follows gift coins from the stored record through the daily and starter services to a wallet.
 * Most tests build a service over a preference slot, a movable clock and a fixed salt, then claim
 * through GiftPayout, which either stages the coins into the record's own commit or adds and
 * commits them on the wallet. Building a second service over the same preferences stands for a
 * restart: the record, its .bak1 copy and its write mark are what carry over. Those preferences
 * outlive a service, so a loop over cases has to wipe them before each one.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "core/LocalStorage.h"
#include "core/Signals.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoinRewardService.h"
#include "engine/core/Runtime.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/StarterCoinsService.h"
#include "meta/economy/StorageProbe.h"
#include "meta/economy/tests/EconomyTestSupport.h"

namespace meta_test {
namespace {

using namespace Quorvel::Meta;
using namespace Quorvel::Meta::DailyCoins;
using namespace Quorvel::Meta::StarterCoins;

// The daily factory expects a salt of 23 characters and warns about another length. Changing
// either constant also changes which stored records can be verified.
constexpr const char* DailySalt = "test-daily-salt-23chars";     // 23
constexpr const char* StarterSalt = "test-starter-salt-25chars";  // 25
// Ten in the morning UTC is noon on the test clock's local calendar. That is far from midnight, so
// adding whole days moves the day number by exactly as many.
constexpr std::int64_t Day0 = Ticks::Epoch2000 + 9000 * Ticks::PerDay + 10 * Ticks::PerHour;

// Time stands still until a test moves it. Day numbers come from the local time, two hours ahead,
// while the record's write stamp is in UTC, so mixing the two up would shift results.
class TestClock final : public IClock {
 public:
  std::int64_t LocalNow() const override { return utc + 2 * Ticks::PerHour; }
  std::int64_t UtcNow() const override { return utc; }
  void Days(int days) { utc += days * Ticks::PerDay; }
  int Today() const { return DayIndex::FromLocal(LocalNow()); }
  std::int64_t utc = Day0;
};

// The stored blob of a slot, and an edit of its payload that keeps it readable JSON.
std::string Blob(const std::string& slot) { return engine::StoredPreferences::GetString("qv." + slot, ""); }
// Changes one digit after the field name and keeps the length. A 9 becomes 1 rather than 0, since
// a leading zero would make the number invalid JSON: a day of 9000 turns into 1000, still readable
// but no longer matching its checksum.
void TamperPayload(const std::string& slot, const std::string& field) {
  std::string blob = Blob(slot);
  const std::size_t at = blob.find(field);
  ASSERT_NE(at, std::string::npos);
  const std::size_t digit = blob.find_first_of("0123456789", at + field.size());
  blob[digit] = blob[digit] == '9' ? '1' : static_cast<char>(blob[digit] + 1);
  engine::StoredPreferences::SetString("qv." + slot, blob);
}

// The base constructor runs first, so the runtime starts over an empty in-memory store. Tests that
// need another starting balance set it through LocalStorage.
class GiftTest : public EconomyTest {
 protected:
  // The wallet the claims pay into and the tests read is the runtime's.
  engine::Runtime runtime;
  static PlayerWallet& Wallet() { return *PlayerWallet::Current(); }

  // Each call gives a new service and store object over the same slot and clock, so a second call
  // behaves like the next start of the game.
  std::unique_ptr<DailyCoinRewardService> Daily(DailyCoinRewardConfig config = {}) {
    return std::make_unique<DailyCoinRewardService>(
        DailyCoinRules::From(config), std::make_shared<SaveLoadDailyCoinStore>(config.saveSlot, DailySalt), clock);
  }
  // Takes its config by value, so a test may alter one field for one service. No staging is set
  // here: a test that wants the coins in the record's commit must call SetStaging itself.
  std::unique_ptr<StarterCoinsService> Starter(StarterCoinsConfig config = {}) {
    return std::make_unique<StarterCoinsService>(
        StarterCoinsRules::From(config), std::make_shared<SaveLoadStarterCoinsStore>(config.saveSlot, StarterSalt),
        std::make_shared<ProgressPlayerHistory>(), clock, config.presentation, config.presentDelaySeconds,
        [] { return LocalStorage::CurrentLevel(); });
  }
  // Reads through a separate store object, so it sees what was written and not what a service
  // remembers. Load is more than a read, though: with a damaged current copy it puts the backup
  // back.
  DailyCoinState StoredDaily() {
    bool trusted = false;
    DailyCoinState state = SaveLoadDailyCoinStore("", DailySalt).Load(trusted);
    EXPECT_TRUE(trusted);
    return state;
  }
  // Searches entries of every level, but only those captured since the last log.Clear(), so a test
  // that clears in between checks just the remainder.
  bool NoSaltLogged() const {
    for (const auto& e : log.Entries()) {
      if (e.message.find(DailySalt) != std::string::npos || e.message.find(StarterSalt) != std::string::npos) {
        return false;
      }
    }
    return true;
  }

  // Shared with the services, so moving it changes the time for one that is already built.
  std::shared_ptr<TestClock> clock = std::make_shared<TestClock>();
};

// ---- daily gift ---------------------------------------------------------------------------

TEST_F(GiftTest, DailyGiftPaysTheDaysSinceTheLastClaimUpToTheCap) {
  // rawDays is the time that really passed and days is what gets paid. A maxDays of 0 means that
  // no cap applies.
  struct Case {
    const char* name;
    int maxDays;
    int later;  // days after the first claim
    int days, rawDays;
    bool capped;
  };
  const Case cases[] = {
      {"D+3", 30, 3, 3, 3, false},
      {"D+45 capped to 30", 30, 45, 30, 45, true},
      {"D+45 without a cap", 0, 45, 45, 45, false},
      {"same day", 30, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has to begin as a first start ever; a record left by the case before would change
    // the first claim.
    engine::StoredPreferences::DeleteAll();
    clock->utc = Day0;
    DailyCoinRewardConfig config;
    config.maxAccumulatedDays = c.maxDays;
    auto service = Daily(config);
    DailyCoinClaim claim;
    ASSERT_TRUE(service->TryGetPending(claim));  // first start ever: one day at once
    EXPECT_EQ(claim.TotalCoins(), 1500);
    DailyCoinClaim committed;
    ASSERT_TRUE(service->Claim(claim, committed));
    clock->Days(c.later);
    // A refusal must overwrite the claim as well. The object still holds the first day's values
    // here, so the same-day case would fail on stale numbers if it were left alone.
    EXPECT_EQ(service->TryGetPending(claim), c.days > 0);
    EXPECT_EQ(claim.Days, c.days);
    EXPECT_EQ(claim.RawDays, c.rawDays);
    EXPECT_EQ(claim.WasCapped(), c.capped);
    // With a cap of 30 and 45 days passed, Days is 30, RawDays is 45 and the claim is 30 * 1500 =
    // 45000 coins.
    EXPECT_EQ(claim.TotalCoins(), c.days * 1500);
    if (c.days == 0) continue;
    ASSERT_TRUE(service->Claim(claim, committed));
    EXPECT_EQ(committed.TotalCoins(), c.days * 1500);
    EXPECT_EQ(StoredDaily().lastClaimDay, clock->Today());  // days beyond the cap are dropped
    // The one is the first-start claim. The capped case therefore stores 31 days, not 46.
    EXPECT_EQ(StoredDaily().totalDaysClaimed, 1 + c.days);
    // Proves that the dropped days are gone: after the capped claim the next day pays one day, not
    // the 15 that were cut off plus one.
    clock->Days(1);
    EXPECT_TRUE(service->TryGetPending(claim));
    EXPECT_EQ(claim.Days, 1);
  }
}

TEST_F(GiftTest, DailyGiftWithoutAFirstDayGrantWaitsForTomorrow) {
  DailyCoinRewardConfig config;
  config.grantOnFirstDay = false;
  config.coinsPerDay = 0;  // the rules use one coin a day
  auto service = Daily(config);
  DailyCoinClaim claim;
  // This refused query also fixes today as the day to count from. Without that starting point the
  // day added next would have nothing to be measured against.
  EXPECT_FALSE(service->TryGetPending(claim));
  clock->Days(1);
  ASSERT_TRUE(service->TryGetPending(claim));
  EXPECT_EQ(claim.TotalCoins(), 1);
}

TEST_F(GiftTest, AClockSetBackPastTheTolerancePaysNothing) {
  struct Case {
    int hoursBehind;
    bool pays;
  };
  // The default tolerance is 26 hours, and the two cases sit one hour on either side of it.
  for (const Case c : {Case{27, false}, Case{25, true}}) {
    SCOPED_TRACE(c.hoursBehind);
    engine::StoredPreferences::DeleteAll();
    // The record was last written c.hoursBehind hours after the device's clock now, three
    // days after its last claim.
    DailyCoinState state;
    // Three days are really owed, so a result of zero can only come from the clock check and not
    // from an empty backlog.
    state.lastClaimDay = clock->Today() - 3;
    state.anchoredSinceDay = state.lastClaimDay - 10;
    state.lastWriteUtcTicks = clock->utc + c.hoursBehind * Ticks::PerHour;
    // Saved with the right salt, so the record itself is trusted and the write stamp alone is
    // under test.
    ASSERT_TRUE(SaveLoadDailyCoinStore("", DailySalt).Save(state));
    auto service = Daily();
    DailyCoinClaim claim;
    EXPECT_EQ(service->TryGetPending(claim), c.pays);
    EXPECT_EQ(claim.Days, c.pays ? 3 : 0);
  }
}

TEST_F(GiftTest, AnUntrustedDailyRecordReanchorsToToday) {
  struct Case {
    const char* name;
    // Runs after a normal first claim has been stored, so each kind of damage hits a record that
    // was good before.
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"payload edited", [] { TamperPayload("qv_daily_coins", "lastClaimDay"); }},
      {"written with another salt",
       [] {
         DailyCoinState foreign;
         // An old day makes a wrongly trusted record obvious: from day 100 to day 9005 there would
         // be a full capped backlog to pay.
         foreign.lastClaimDay = 100;
         SaveLoadDailyCoinStore("", "another-salt-of-23-char").Save(foreign);
       }},
      {"deleted",
       [] {
         engine::StoredPreferences::DeleteKey("qv.qv_daily_coins");
         // The backup goes too, so nothing can be restored. The write mark stays behind, and that
         // sets a lost record apart from a player who never had one.
         engine::StoredPreferences::DeleteKey("qv.qv_daily_coins.bak1");
       }},
      {"negative totals",
       [] {
         DailyCoinState odd;
         odd.lastClaimDay = 100;
         // The checksum of this record is valid. It has to be refused for its content, which shows
         // that a matching checksum alone is not enough.
         odd.totalCoinsClaimed = -5;
         SaveLoadDailyCoinStore("", DailySalt).Save(odd);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::StoredPreferences::DeleteAll();
    clock->utc = Day0;
    {
      // The first service is gone before the damage is done, so the second cannot lean on anything
      // held in memory.
      auto first = Daily();
      DailyCoinClaim claim, committed;
      ASSERT_TRUE(first->TryGetPending(claim));
      ASSERT_TRUE(first->Claim(claim, committed));
    }
    clock->Days(5);
    c.damage();
    // Cleared after the damage, since doing it may log too. The count below then covers the new
    // start alone.
    log.Clear();
    auto service = Daily();
    DailyCoinClaim claim;
    EXPECT_FALSE(service->TryGetPending(claim));  // nothing today
    int ours = 0;
    for (const auto& e : log.Entries()) ours += e.message.rfind("[DailyCoins] Bản ghi 'qv_daily_coins'", 0) == 0 ? 1 : 0;
    // One warning for one start, so a player with a damaged record does not fill the log.
    EXPECT_EQ(ours, 1);
    // The new record starts from today. The five days passed since the good claim are given up,
    // and that is why tomorrow pays exactly one.
    EXPECT_EQ(StoredDaily().lastClaimDay, clock->Today());
    clock->Days(1);
    ASSERT_TRUE(service->TryGetPending(claim));
    EXPECT_EQ(claim.Days, 1);  // one day tomorrow
  }
  EXPECT_TRUE(NoSaltLogged());
}

// A store whose saves can be made to fail.
class FlakyDailyStore final : public IDailyCoinStore {
 public:
  DailyCoinState Load(bool& trusted) override {
    trusted = true;
    return saved;
  }
  // A failed save leaves the saved state untouched, so it stands for what a restart would read.
  bool Save(const DailyCoinState& state) override {
    if (fail) return false;
    saved = state;
    return true;
  }
  DailyCoinState saved;
  // Switched by the test between calls, so one service can meet a failure and then a success.
  bool fail = false;
};

TEST_F(GiftTest, AFailedSaveWhileCollectingPaysNothingAndKeepsTheRecord) {
  auto store = std::make_shared<FlakyDailyStore>();
  DailyCoinRewardService service(DailyCoinRules(), store, clock);
  service.SetStaging(GiftPayout::WalletStaging(Wallet()));
  LocalStorage::SetCoin(40);
  DailyCoinClaim claim;
  // Asked before saves start to fail, because a first query also stores the day to count from. The
  // copy taken next already includes that write.
  ASSERT_TRUE(service.TryGetPending(claim));
  const DailyCoinState before = store->saved;
  store->fail = true;
  DailyCoinClaim committed;
  // The 1500 coins are staged before the save is tried, so the failure has to take them back for
  // the balance to read 40 again.
  EXPECT_FALSE(GiftPayout::ClaimDaily(service, Wallet(), committed));
  EXPECT_FALSE(committed.IsValid());
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 40);
  EXPECT_EQ(store->saved, before);
  store->fail = false;
  ASSERT_TRUE(GiftPayout::ClaimDaily(service, Wallet(), committed));  // the same day is still owed
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 1540);
}

TEST_F(GiftTest, AStagedDailyClaimPaysTheWalletInTheRecordsCommit) {
  // Clears earlier changes out of the way, so that the unsaved-changes check further down speaks
  // about the claim alone.
  engine::StoredPreferences::Save();
  auto service = Daily();
  service->SetStaging(GiftPayout::WalletStaging(Wallet()));
  std::vector<int> events;
  engine::Action<int> heard([&events](int b) { events.push_back(b); });
  PlayerWallet::Current()->CoinsChanged().Add(heard);
  DailyCoinClaim committed;
  ASSERT_TRUE(GiftPayout::ClaimDaily(*service, Wallet(), committed));
  // The handler refers to a local vector, and the wallet belongs to the fixture and lives longer.
  // The handler must be removed before the test returns.
  PlayerWallet::Current()->CoinsChanged().Remove(heard);
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 1500);
  // One event carrying the new balance: staging and commit together must not tell listeners about
  // the same coins twice.
  EXPECT_EQ(events, std::vector<int>{1500});
  // Nothing was left unsaved after the record's commit: the coins went with it.
  EXPECT_FALSE(engine::StoredPreferences::HasUnsavedChanges());
  EXPECT_FALSE(GiftPayout::ClaimDaily(*service, Wallet(), committed));
  // The null service goes through the same payer and simply has nothing to claim, so callers need
  // no special case for it.
  EXPECT_FALSE(GiftPayout::ClaimDaily(NullDailyCoinRewardService::Instance(), Wallet(), committed));
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 1500);
}

TEST_F(GiftTest, DailyFactoryMakesNoServiceForAMissingOrDisabledAssetAndNeverLogsTheSalt) {
  EXPECT_EQ(DailyCoinRewardServiceFactory::Create(nullptr), nullptr);
  DailyCoinRewardConfig off;
  off.enabled = false;
  EXPECT_EQ(DailyCoinRewardServiceFactory::Create(&off), nullptr);
  // A salt of the wrong length costs a warning, not the feature. The message gives the length
  // only, and the check after it makes sure that the text itself is kept out.
  DailyCoinRewardConfig shortSalt;
  shortSalt.checksumSalt = "test-daily-salt";
  EXPECT_NE(DailyCoinRewardServiceFactory::Create(&shortSalt), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[DailyCoins] checksumSalt has 15 characters, expected 23."));
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "test-daily-salt"));
  EXPECT_THROW(DailyCoinRewardService(DailyCoinRules(), nullptr), std::invalid_argument);
}

#ifdef QV_DEVELOPMENT
TEST_F(GiftTest, TheDebugDayOffsetShiftsTheCalendar) {
  // The offset is set on the class and saved at once, with no later Save needed, and the clock
  // built below picks it up.
  DebugOffsetClock::SetOffsetDays(3);
  EXPECT_FALSE(engine::StoredPreferences::HasUnsavedChanges());
  DebugOffsetClock shifted(clock);
  // Both readings shift by the same whole days, so the gap between local time and UTC stays as it
  // was.
  EXPECT_EQ(shifted.UtcNow(), clock->UtcNow() + 3 * Ticks::PerDay);
  EXPECT_EQ(DayIndex::FromLocal(shifted.LocalNow()), clock->Today() + 3);
}
#endif

// Days are rounded down, not towards zero: one tick before the epoch is day -1, exactly one day
// before is still -1, and one tick earlier is -2. Plain integer division would give 0, -1 and -1.
TEST(DayIndexTest, CountsWholeLocalDaysFromTheYear2000) {
  struct Case {
    std::int64_t ticks;
    int day;
  };
  for (const Case c : {Case{Ticks::Epoch2000, 0}, Case{Ticks::Epoch2000 + Ticks::PerDay - 1, 0},
                       Case{Ticks::Epoch2000 + Ticks::PerDay, 1}, Case{Ticks::Epoch2000 - 1, -1},
                       Case{Ticks::Epoch2000 - Ticks::PerDay, -1}, Case{Ticks::Epoch2000 - Ticks::PerDay - 1, -2}}) {
    EXPECT_EQ(DayIndex::FromLocal(c.ticks), c.day) << c.ticks;
  }
}

// ---- starter gift -------------------------------------------------------------------------

TEST_F(GiftTest, StarterGiftIsDecidedOnceForNewPlayersOnly) {
  // The returning column is the config switch that lets such players in. Whether a player counts
  // as returning follows from the level and coins.
  struct Case {
    const char* name;
    int level, coins;
    bool returning;
    StarterCoinsStatus status;
  };
  const Case cases[] = {
      {"fresh install", 1, 0, false, StarterCoinsStatus::Pending},
      {"stored level 2", 2, 0, false, StarterCoinsStatus::NotEligible},
      {"some coins", 1, 5, false, StarterCoinsStatus::NotEligible},
      {"returning players included", 2, 5, true, StarterCoinsStatus::Pending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::StoredPreferences::DeleteAll();
    // Progress has to be in place before the service exists, since eligibility is judged from it.
    LocalStorage::SetCurrentLevel(c.level);
    LocalStorage::SetCoin(c.coins);
    StarterCoinsConfig config;
    config.includeReturningPlayers = c.returning;
    auto service = Starter(config);
    EXPECT_EQ(service->Status(), c.status);
    // Starts at -1 so that a refusal is seen to write 0 and not to leave the caller's value alone.
    int coins = -1;
    EXPECT_EQ(service->TryGetPending(coins), c.status == StarterCoinsStatus::Pending);
    EXPECT_EQ(coins, c.status == StarterCoinsStatus::Pending ? 1000 : 0);
    // The decision is stored: a later start with other progress keeps it.
    LocalStorage::SetCurrentLevel(c.level == 1 ? 7 : 1);
    EXPECT_EQ(Starter(config)->Status(), c.status);
  }
}

TEST_F(GiftTest, StarterGiftIsClaimedOnceAndNeverPaidOnATamperedRecord) {
  auto service = Starter();
  service->SetStaging(GiftPayout::WalletStaging(Wallet()));
  int coins = 0;
  ASSERT_TRUE(GiftPayout::ClaimStarter(*service, Wallet(), coins));
  EXPECT_EQ(coins, 1000);
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 1000);
  EXPECT_FALSE(GiftPayout::ClaimStarter(*service, Wallet(), coins));
  // A refused claim sets the amount to 0, so a caller that overlooks the result still has nothing
  // to show or pay.
  EXPECT_EQ(coins, 0);

  // Tampered after the grant: the next start decides afresh, not eligible.
  TamperPayload("qv_starter_coins", "grantedCoins");
  LocalStorage::SetCoin(0);  // even a player who looks new again
  log.Clear();
  auto next = Starter();
  EXPECT_EQ(next->Status(), StarterCoinsStatus::NotEligible);
  EXPECT_FALSE(next->Claim(coins));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[StarterCoins] Bản ghi 'qv_starter_coins'"));

  // Tampered before the first decision: not eligible.
  engine::StoredPreferences::DeleteAll();
  // A record that says "not decided yet" is the tempting one: read as a new player's, it would
  // lead to a gift. The edit makes it untrusted, so the answer has to be a refusal.
  StarterCoinsState undecided;
  SaveLoadStarterCoinsStore("", StarterSalt).Save(undecided);
  TamperPayload("qv_starter_coins", "decidedAtLevel");
  EXPECT_EQ(Starter()->Status(), StarterCoinsStatus::NotEligible);
  EXPECT_TRUE(NoSaltLogged());
}

TEST_F(GiftTest, StarterRulesAndFactory) {
  StarterCoinsConfig zero;
  zero.coins = 0;
  // The two bounds behave differently: zero is raised to the least amount, 1, while a value that
  // is far too large falls back to the default of 1000 and not to an upper limit.
  EXPECT_EQ(StarterCoinsRules::From(zero).Coins, 1);
  StarterCoinsConfig absurd;
  absurd.coins = INT_MAX;
  EXPECT_EQ(StarterCoinsRules::From(absurd).Coins, 1000);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[StarterCoins] coins 2147483647 is negative or absurd"));
  EXPECT_EQ(StarterCoinsServiceFactory::Create(nullptr), nullptr);
  StarterCoinsConfig off;
  off.enabled = false;
  EXPECT_EQ(StarterCoinsServiceFactory::Create(&off), nullptr);
  // Checked after both empty results, since a decision stored while the gift is off would still
  // bind the player once it is switched on.
  EXPECT_FALSE(engine::StoredPreferences::HasKey("qv.qv_starter_coins"));  // nothing written
  StarterCoinsConfig on;
  on.checksumSalt = StarterSalt;
  on.presentation = StarterCoinsPresentation::Silent;
  auto service = StarterCoinsServiceFactory::Create(&on);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Presentation(), StarterCoinsPresentation::Silent);
  // The factory settles eligibility during Create, so the decision reflects progress at start-up
  // and not at the moment when the gift is shown.
  EXPECT_TRUE(engine::StoredPreferences::HasKey("qv.qv_starter_coins"));  // decided at once
  EXPECT_THROW(StarterCoinsService(StarterCoinsRules(), nullptr, std::make_shared<ProgressPlayerHistory>(), nullptr,
                                   StarterCoinsPresentation::Popup, 0.0f, {}),
               std::invalid_argument);
}

// Every number of the two gift assets, at hostile values, comes out in its range with a
// warning that names the value used; the starter gift then pays what its warning said.
TEST_F(GiftTest, HostileGiftAssetNumbersAreHeldToTheirRangesAndTheWarningNamesWhatIsPaid) {
  engine::testing::TempFolder folder;
  // Mounting the temporary folder as "config" makes Load("Starter") read the file that each case
  // writes there.
  engine::Resources::Mount("config", folder.Path());
  // Two layers do the checking. Messages under [Resources] hold a field to the nearer end of its
  // range, so -1 gives 0 and 2147483648 gives 5 in 0..5; coin amounts are judged by the gift's own
  // rules and become 1 or the default.
  struct Case {
    const char* json;
    int coins;
    StarterCoinsPresentation presentation;
    float delay;
    const char* warning;
  };
  const Case starter[] = {
      {R"({"coins": -5000})", 1, StarterCoinsPresentation::Popup, 0.6f,
       "[StarterCoins] coins -5000 is negative or absurd; using 1."},
      {R"({"coins": 0})", 1, StarterCoinsPresentation::Popup, 0.6f, "[StarterCoins] coins 0 is below 1; using 1."},
      {R"({"coins": 2147483647})", 1000, StarterCoinsPresentation::Popup, 0.6f,
       "[StarterCoins] coins 2147483647 is negative or absurd; using 1000."},
      {R"({"presentDelaySeconds": 2147483648})", 1000, StarterCoinsPresentation::Popup, 5.0f,
       "[Resources] Config 'Starter': field 'presentDelaySeconds' 2147483648 is outside 0..5; using 5"},
      {R"({"presentDelaySeconds": -1})", 1000, StarterCoinsPresentation::Popup, 0.0f,
       "[Resources] Config 'Starter': field 'presentDelaySeconds' -1 is outside 0..5; using 0"},
      {R"({"presentation": -1})", 1000, StarterCoinsPresentation::Popup, 0.6f,
       "[Resources] Config 'Starter': field 'presentation' -1 is outside 0..1; using 0"},
      {R"({"presentation": 2147483647})", 1000, StarterCoinsPresentation::Silent, 0.6f,
       "[Resources] Config 'Starter': field 'presentation' 2147483647 is outside 0..1; using 1"},
  };
  for (const Case& c : starter) {
    SCOPED_TRACE(c.json);
    // The stream is a temporary and closes at the end of this statement, so the whole text is on
    // disk before the config is loaded.
    std::ofstream(folder / "Starter.json") << c.json;
    // Drops the cached config. Otherwise each case after the first would be handed the numbers
    // read before.
    engine::Resources::UnloadAll();
    // The claim below stores a granted record, so without this the next case would find its gift
    // already taken.
    engine::StoredPreferences::DeleteAll();
    log.Clear();
    const auto config = StarterCoinsConfig::Load("Starter");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->coins, c.coins);
    EXPECT_EQ(config->presentation, c.presentation);
    EXPECT_FLOAT_EQ(config->presentDelaySeconds, c.delay);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << ::testing::PrintToString(log.Messages(engine::LogLevel::Warning));
    // The test's salt is set after loading because the JSON does not carry it.
    config->checksumSalt = StarterSalt;
    int paid = 0;
    ASSERT_TRUE(Starter(*config)->Claim(paid));
    EXPECT_EQ(paid, c.coins) << "the grant is what the warning named";
  }

  // Each row sets a single field, so the other columns hold the defaults: 1500 coins, 30 days, 26
  // hours and 0.45 seconds.
  struct DailyCase {
    const char* json;
    int coinsPerDay, maxDays, toleranceHours;
    float delay;
    const char* warning;
  };
  const DailyCase daily[] = {
      {R"({"coinsPerDay": -1})", 1, 30, 26, 0.45f, "[DailyCoins] coinsPerDay -1 is negative or absurd; using 1."},
      {R"({"coinsPerDay": 2147483647})", 1500, 30, 26, 0.45f,
       "[DailyCoins] coinsPerDay 2147483647 is negative or absurd; using 1500."},
      {R"({"maxAccumulatedDays": -1})", 1500, 0, 26, 0.45f,
       "[Resources] Config 'Daily': field 'maxAccumulatedDays' -1 is outside 0..3650; using 0"},
      {R"({"maxAccumulatedDays": 2147483647})", 1500, 3650, 26, 0.45f,
       "[Resources] Config 'Daily': field 'maxAccumulatedDays' 2147483647 is outside 0..3650; using 3650"},
      {R"({"clockRollbackToleranceHours": -1})", 1500, 30, 1, 0.45f,
       "[Resources] Config 'Daily': field 'clockRollbackToleranceHours' -1 is outside 1..8760; using 1"},
      {R"({"clockRollbackToleranceHours": 2147483647})", 1500, 30, 8760, 0.45f,
       "[Resources] Config 'Daily': field 'clockRollbackToleranceHours' 2147483647 is outside 1..8760; using 8760"},
      {R"({"presentDelaySeconds": -1})", 1500, 30, 26, 0.0f,
       "[Resources] Config 'Daily': field 'presentDelaySeconds' -1 is outside 0..5; using 0"},
      {R"({"presentDelaySeconds": 2147483648})", 1500, 30, 26, 5.0f,
       "[Resources] Config 'Daily': field 'presentDelaySeconds' 2147483648 is outside 0..5; using 5"},
  };
  for (const DailyCase& c : daily) {
    SCOPED_TRACE(c.json);
    std::ofstream(folder / "Daily.json") << c.json;
    engine::Resources::UnloadAll();
    log.Clear();
    const auto config = DailyCoinRewardConfig::Load("Daily");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->coinsPerDay, c.coinsPerDay);
    EXPECT_EQ(config->maxAccumulatedDays, c.maxDays);
    EXPECT_EQ(config->clockRollbackToleranceHours, c.toleranceHours);
    EXPECT_FLOAT_EQ(config->presentDelaySeconds, c.delay);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << ::testing::PrintToString(log.Messages(engine::LogLevel::Warning));
    // The rules are built from the loaded config a second time, and correcting an already
    // corrected number must not change it.
    EXPECT_EQ(DailyCoinRules::From(*config).CoinsPerDay, c.coinsPerDay);
  }
  // Mounts are not tied to this test, so the folder is released before it is deleted at the end of
  // the scope.
  engine::Resources::UnmountAll();
}

// A paid gift is announced on the bus as an award that is paid already: the game's payer of
// awards leaves it alone, and a refused claim announces nothing.
TEST_F(GiftTest, APaidGiftIsPublishedAsAnAwardAndPaidOnce) {
  Quorvel::Core::EventBus bus;
  Quorvel::Core::GameServices::Register<Quorvel::Core::IEventBus>(&bus);
  // Every award heard is paid as the screen flow pays it.
  AwardPayer payer(Wallet());
  // Adds up just the coins that the payer handed out itself, so the gifts, paid before they are
  // announced, must leave it at 0.
  int paidNow = 0;
  auto paying = bus.Listen(engine::Action<Quorvel::Signals::CoinsAwardedSignal>([&](Quorvel::Signals::CoinsAwardedSignal s) {
    if (const auto paid = payer.Pay(s); paid && paid->paidNow) paidNow += s.Amount;
  }));
  std::vector<std::string> heard;
  auto token = bus.Listen(engine::Action<Quorvel::Signals::CoinsAwardedSignal>([&](Quorvel::Signals::CoinsAwardedSignal s) {
    heard.push_back(s.Source + " " + std::to_string(s.Amount) + "/" + std::to_string(s.Total) + (s.Purchased ? " bought" : ""));
  }));
  auto starter = Starter();
  starter->SetStaging(GiftPayout::WalletStaging(Wallet()));
  auto daily = Daily();
  daily->SetStaging(GiftPayout::WalletStaging(Wallet()));
  int coins = 0;
  DailyCoinClaim committed;
  ASSERT_TRUE(GiftPayout::ClaimStarter(*starter, Wallet(), coins));
  ASSERT_TRUE(GiftPayout::ClaimDaily(*daily, Wallet(), committed));
  // One announcement for each gift, with amount and total equal and no purchase mark, in the order
  // in which they were claimed.
  EXPECT_EQ(heard, (std::vector<std::string>{"starter_coins 1000/1000", "daily_coins 1500/1500"}));
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 2500);
  EXPECT_EQ(paidNow, 0);
  // Refused: nothing left to claim.
  EXPECT_FALSE(GiftPayout::ClaimStarter(*starter, Wallet(), coins));
  EXPECT_FALSE(GiftPayout::ClaimDaily(*daily, Wallet(), committed));
  EXPECT_FALSE(GiftPayout::ClaimDaily(NullDailyCoinRewardService::Instance(), Wallet(), committed));
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 2500);
  // Other awards are still paid by their listener.
  bus.Publish(Quorvel::Signals::CoinsAwardedSignal(20, 20, "level_win", "", false));
  // The same listener that left both gifts alone pays this award, 2500 + 20, so its silence
  // earlier was not down to a missing subscription.
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 2520);
  // Paid is a fact of the claim, not of the award's source: an award that only reads like a
  // gift, from anyone else, is paid like any other.
  for (const char* source : {"daily_coins", "starter_coins"}) {
    SCOPED_TRACE(source);
    const int before = PlayerWallet::Current()->Coins();
    bus.Publish(Quorvel::Signals::CoinsAwardedSignal(30, 30, source, "", false));
    EXPECT_EQ(PlayerWallet::Current()->Coins(), before + 30);
  }
}

// A wallet of its own that tells what was asked of it.
class LedgerWallet final : public IWallet {
 public:
  int Coins() const override { return coins; }
  engine::Event<int>& CoinsChanged() override { return changed; }
  // The call is written down even when the amount is zero or negative, so a pointless add would
  // still show in the list.
  void Add(int amount) override {
    if (amount > 0) coins += amount;
    calls.push_back("add " + std::to_string(amount));
  }
  bool TrySpend(int) override { return false; }
  bool Commit() override {
    calls.push_back("commit");
    return true;
  }
  // Hands back the balance from before, which is what Unstage needs to undo the change exactly. No
  // event is raised, as the coins are not final until the record is saved.
  int Stage(int amount) override {
    calls.push_back("stage " + std::to_string(amount));
    const int before = coins;
    coins += amount;
    return before;
  }
  void Unstage(int balanceBefore) override {
    calls.push_back("unstage");
    coins = balanceBefore;
  }
  void Announce(int amount) override { calls.push_back("announce " + std::to_string(amount)); }

  int coins = 0;
  std::vector<std::string> calls;
  engine::Event<int> changed;
};

// A payer given a wallet stages, commits and announces through that wallet only: the stored
// balance is never written, and nothing but the gift's record is saved.
TEST_F(GiftTest, PayersPayThroughTheWalletTheyAreGivenAndNothingElse) {
  auto starter = Starter();
  // Priming settles the decision while no coins are stored. With the 70 coins set first, the
  // player would count as returning and the gift would be refused.
  starter->Prime();  // a new player's gift, decided before the balance below
  LocalStorage::SetCoin(70);
  // Saves before the hook is installed, so that the writes counted afterwards belong to the
  // payers.
  engine::StoredPreferences::Save();
  int touches = 0;
  StorageProbe::SetHook([&touches] { ++touches; });
  // The hook refers to the local counter. This guard removes it on every way out, including the
  // early return of a failed ASSERT, and being declared later it runs before the counter is gone.
  struct Reset {
    ~Reset() { StorageProbe::SetHook(nullptr); }
  } reset;

  LedgerWallet ledger;
  const auto paid = AwardPayer(ledger).Pay(Quorvel::Signals::CoinsAwardedSignal(25, 25, "shop_free_ad", "", false));
  ASSERT_TRUE(paid);
  EXPECT_TRUE(paid->paidNow);
  EXPECT_EQ(ledger.calls, (std::vector<std::string>{"add 25", "commit"}));
  EXPECT_EQ(touches, 0) << "the payer saved the preferences itself";

  ledger.calls.clear();
  auto daily = Daily();
  daily->SetStaging(GiftPayout::WalletStaging(ledger));
  DailyCoinClaim committed;
  ASSERT_TRUE(GiftPayout::ClaimDaily(*daily, ledger, committed));
  // No "commit" appears here: the staged coins depend on the save of the gift's record, and the
  // announcement follows once that has succeeded.
  EXPECT_EQ(ledger.calls, (std::vector<std::string>{"stage 1500", "announce 1500"}));
  // An unstaged service's claim is added and committed on the same wallet.
  ledger.calls.clear();
  int coins = 0;
  ASSERT_TRUE(GiftPayout::ClaimStarter(*starter, ledger, coins));
  EXPECT_EQ(ledger.calls, (std::vector<std::string>{"add 1000", "commit"}));

  ledger.calls.clear();
  OwedWinCoins::Owe(3, 15);
  // Returns the amount it paid, so the caller can tell a settled debt from having nothing owed.
  EXPECT_EQ(OwedWinCoins::PayOwed(ledger), 15);
  EXPECT_EQ(ledger.calls, (std::vector<std::string>{"add 15", "commit"}));
  // The sum is 2540: the award, the daily gift, the starter gift and the owed win, each landing
  // once on the given wallet.
  EXPECT_EQ(ledger.coins, 25 + 1500 + 1000 + 15);
  EXPECT_EQ(LocalStorage::Coin(), 70) << "the runtime's wallet was paid";
}

// A gift record put back to its own backup copy (a valid, older record) pays nothing, and
// stays untrusted on every later start until the record is written again.
TEST_F(GiftTest, ARecordRolledBackToItsBackupPaysNothing) {
  // The backup was written by the store itself, so its checksum is valid. Only the separate write
  // mark can tell that it is not the latest record.
  const auto rollBack = [](const std::string& slot) {
    engine::StoredPreferences::SetString("qv." + slot, engine::StoredPreferences::GetString("qv." + slot + ".bak1"));
  };
  {
    SCOPED_TRACE("daily");
    auto service = Daily();
    service->SetStaging(GiftPayout::WalletStaging(Wallet()));
    DailyCoinClaim committed;
    // Both writes matter: the anchoring record becomes the backup when the claim is stored, and
    // without it there would be no older copy to roll back to.
    ASSERT_TRUE(GiftPayout::ClaimDaily(*service, Wallet(), committed));  // anchored, then claimed: two writes
    EXPECT_EQ(PlayerWallet::Current()->Coins(), 1500);
    rollBack("qv_daily_coins");
    for (int start = 0; start < 2; ++start) {  // the next start, and one after a crash
      auto again = Daily();
      again->SetStaging(GiftPayout::WalletStaging(Wallet()));
      EXPECT_FALSE(GiftPayout::ClaimDaily(*again, Wallet(), committed));
      EXPECT_EQ(PlayerWallet::Current()->Coins(), 1500);
      // The refused start has just stored a new record, so this puts an outdated copy in place
      // again. The last pass does so too, which leaves the next service with an untrusted record
      // to settle.
      rollBack("qv_daily_coins");  // and again, over the re-anchored record
    }
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning,
                                      "[DailyCoins] Bản ghi 'qv_daily_coins' cũ hơn lần ghi gần nhất"));
    // Once written again the record is trusted: one day tomorrow.
    auto settled = Daily();
    DailyCoinClaim claim;
    EXPECT_FALSE(settled->TryGetPending(claim));
    clock->Days(1);
    // A new service is used, so the day is paid on the strength of the stored record and not of
    // what the settling service remembers.
    auto tomorrow = Daily();
    ASSERT_TRUE(tomorrow->TryGetPending(claim));
    EXPECT_EQ(claim.Days, 1);
  }
  {
    SCOPED_TRACE("starter");
    // The daily part left 1500 coins behind, and a player with coins would not be offered the
    // starter gift.
    LocalStorage::SetCoin(0);
    auto service = Starter();
    service->SetStaging(GiftPayout::WalletStaging(Wallet()));
    int coins = 0;
    ASSERT_TRUE(GiftPayout::ClaimStarter(*service, Wallet(), coins));  // decided, then granted
    rollBack("qv_starter_coins");                            // back to "Pending"
    // Takes the granted coins away so that the player looks new. The refusal can then come only
    // from the outdated record.
    LocalStorage::SetCoin(0);
    auto again = Starter();
    EXPECT_EQ(again->Status(), StarterCoinsStatus::NotEligible);
    EXPECT_FALSE(again->Claim(coins));
  }
  // The heal itself stays untrusted across a crash: the healed copy is never trusted again.
  engine::StoredPreferences::DeleteAll();
  // The daily part moved the clock on by a day, so it is put back along with the wiped store.
  clock->utc = Day0;
  DailyCoinClaim committed;
  // A blank claim passed in is enough here; no query has to come first. It leaves two records
  // behind, the latest and the one before it as backup.
  ASSERT_TRUE(Daily()->Claim({}, committed));
  engine::StoredPreferences::SetString("qv.qv_daily_coins", "{broken");
  bool trusted = true;
  SaveLoadDailyCoinStore("", DailySalt).Load(trusted);  // heals, then the game is killed
  EXPECT_FALSE(trusted);
  // The first load has put the backup in the current slot, where it reads as intact. A second
  // store object must still turn it down.
  SaveLoadDailyCoinStore("", DailySalt).Load(trusted);
  EXPECT_FALSE(trusted);
}

// A claim whose commit fails (the data folder gone from under the preferences file) leaves
// the record as it was in the stored preferences too: a later commit stores no claim
// whose coins were taken back. Over the real preference file.
TEST_F(GiftTest, AClaimWhoseCommitFailsLeavesTheRecordAndPaysNothing) {
  engine::testing::TempFolder temp;
  const std::filesystem::path data = temp / "data";
  std::filesystem::create_directories(data);
  const std::filesystem::path file = data / "preferences.json";
  // Goes by way of another file because the values have to be read from disk again, as after a
  // restart, and not kept from memory.
  const auto reopen = [&] {
    engine::StoredPreferences::UseFileBackend(temp / "other.json");
    engine::StoredPreferences::UseFileBackend(file);
  };
  // A plain file takes the folder's name, so writing below that path fails and the folder cannot
  // simply be created anew. The real data waits unharmed under "away".
  const auto breakFolder = [&] {
    std::filesystem::rename(data, temp / "away");
    std::ofstream(data.string()) << "not a folder";
  };
  // The plain file has to go first, since the folder returns to the same name.
  const auto mendFolder = [&] {
    std::filesystem::remove(data);
    std::filesystem::rename(temp / "away", data);
  };
  engine::StoredPreferences::UseFileBackend(file);
  LocalStorage::SetCoin(40);
  {
    SCOPED_TRACE("daily");
    auto service = Daily();
    service->SetStaging(GiftPayout::WalletStaging(Wallet()));
    DailyCoinClaim claim, committed;
    // Done while the folder still works, so the failure that follows hits the claim and not the
    // first write of the record.
    ASSERT_TRUE(service->TryGetPending(claim));  // anchored and stored
    const std::string stored = Blob("qv_daily_coins");
    breakFolder();
    EXPECT_FALSE(GiftPayout::ClaimDaily(*service, Wallet(), committed));
    EXPECT_EQ(PlayerWallet::Current()->Coins(), 40);
    EXPECT_EQ(Blob("qv_daily_coins"), stored);
    mendFolder();
    // Writes out whatever the failed claim left in memory. A claim still recorded there would now
    // reach the disk without its coins.
    ASSERT_TRUE(engine::StoredPreferences::Save());
    reopen();
    EXPECT_EQ(PlayerWallet::Current()->Coins(), 40);
    auto next = Daily();
    next->SetStaging(GiftPayout::WalletStaging(Wallet()));
    // Trust has to survive as well: had the write mark moved ahead with the failed claim, the
    // older record would look outdated and pay nothing.
    ASSERT_TRUE(GiftPayout::ClaimDaily(*next, Wallet(), committed));  // still owed, and trusted
    EXPECT_EQ(PlayerWallet::Current()->Coins(), 1540);
  }
  {
    SCOPED_TRACE("starter");
    LocalStorage::SetCoin(0);
    auto service = Starter();
    service->SetStaging(GiftPayout::WalletStaging(Wallet()));
    // Asking for the status makes the decision and stores it, so the Save below puts a pending
    // gift on disk before the folder breaks.
    ASSERT_EQ(service->Status(), StarterCoinsStatus::Pending);
    ASSERT_TRUE(engine::StoredPreferences::Save());
    breakFolder();
    int coins = 0;
    EXPECT_FALSE(GiftPayout::ClaimStarter(*service, Wallet(), coins));
    EXPECT_EQ(PlayerWallet::Current()->Coins(), 0);
    mendFolder();
    ASSERT_TRUE(engine::StoredPreferences::Save());
    reopen();
    auto next = Starter();
    EXPECT_EQ(next->Status(), StarterCoinsStatus::Pending);
    next->SetStaging(GiftPayout::WalletStaging(Wallet()));
    ASSERT_TRUE(GiftPayout::ClaimStarter(*next, Wallet(), coins));
    EXPECT_EQ(PlayerWallet::Current()->Coins(), 1000);
  }
  // Leaves the file before the temporary folder is deleted, and lets the fixture's clean-up work
  // on memory.
  engine::StoredPreferences::UseMemoryBackend();
}

// ---- the record store --------------------------------------------------------------------

TEST_F(GiftTest, TheRecordStoreTrustsOnlyWhatItWrote) {
  SaveLoadDailyCoinStore store("", DailySalt);
  bool trusted = false;
  EXPECT_EQ(store.Load(trusted), DailyCoinState());
  EXPECT_TRUE(trusted);  // no record: a new player
  // An absent record is the normal state of a new player and must not raise a warning.
  EXPECT_TRUE(log.Entries().empty());

  DailyCoinState first;
  first.lastClaimDay = 10;
  first.totalCoinsClaimed = 1500;
  ASSERT_TRUE(store.Save(first));
  EXPECT_EQ(store.Load(trusted), first);
  EXPECT_TRUE(trusted);

  DailyCoinState second = first;
  second.lastClaimDay = 11;
  ASSERT_TRUE(store.Save(second));
  // A damaged current copy: the save kit puts the intact backup back as current, but that
  // copy is one claim old, so the record pays nothing.
  engine::StoredPreferences::SetString("qv.qv_daily_coins", "{\"alg\":\"none\",\"sum\":\"0\",\"da");
  log.Clear();
  // The caller gets a blank state and not the older values, although the backup was intact and has
  // been restored.
  EXPECT_EQ(store.Load(trusted), DailyCoinState());
  EXPECT_FALSE(trusted);
  EXPECT_EQ(Blob("qv_daily_coins"), engine::StoredPreferences::GetString("qv.qv_daily_coins.bak1", ""));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning,
                                    "[DailyCoins] Bản ghi 'qv_daily_coins' hỏng, đã khôi phục từ bản sao lưu cũ"));
  // Healed, the current copy is still the older one: a crash before the next write must not
  // make it trusted on the next start.
  EXPECT_EQ(SaveLoadDailyCoinStore("", DailySalt).Load(trusted), DailyCoinState());
  EXPECT_FALSE(trusted);

  // A regular save settles the matter: the record is the latest again, ready for the next kind of
  // damage.
  ASSERT_TRUE(store.Save(second));
  TamperPayload("qv_daily_coins", "lastClaimDay");
  // With the backup gone there is nothing to restore, so the load has to report the checksum
  // failure itself, with a different message from the one above.
  engine::StoredPreferences::DeleteKey("qv.qv_daily_coins.bak1");
  log.Clear();
  EXPECT_EQ(store.Load(trusted), DailyCoinState());
  EXPECT_FALSE(trusted);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(log.Entries()[0].message,
            "[DailyCoins] Bản ghi 'qv_daily_coins' không đọc được (Tampered: Checksum mismatch.) — xử lý thận trọng, "
            "không phát thưởng dựa trên dữ liệu này.");
  // A store without a save service could neither read nor write, so it is refused when built and
  // not at the first load.
  EXPECT_THROW(SaveLoadRecordStore<DailyCoinState>(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService>(), "x", "T"), std::invalid_argument);
}

// The write mark is a plain preference an edited file may set to any int: a negative one
// counts as no write yet (the record's first write marks 1), the largest stays, and neither
// overflows nor keeps the record from being written and trusted.
TEST_F(GiftTest, AnyStoredWriteMarkLeavesTheRecordWritableAndTrusted) {
  const struct {
    int stored;
    int after;
  } cases[] = {{INT_MIN, 1}, {-7, 1}, {0, 1}, {INT_MAX, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::StoredPreferences::DeleteAll();
    // Planted with no record beside it, so the save below meets the odd mark on its very first
    // write.
    engine::StoredPreferences::SetInt("qv.qv_daily_coins.written", c.stored);
    SaveLoadDailyCoinStore store("", DailySalt);
    DailyCoinState state;
    state.lastClaimDay = 10;
    state.totalCoinsClaimed = 1500;
    ASSERT_TRUE(store.Save(state));
    EXPECT_EQ(engine::StoredPreferences::GetInt("qv.qv_daily_coins.written", 0), c.after);
    bool trusted = false;
    // Read through a new store object, so trust has to follow from the stored mark and record
    // alone, as it would on the next start.
    EXPECT_EQ(SaveLoadDailyCoinStore("", DailySalt).Load(trusted), state);
    EXPECT_TRUE(trusted);
  }
}

}  // namespace
}  // namespace meta_test
