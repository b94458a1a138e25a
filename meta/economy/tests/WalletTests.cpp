/*
 * Checks what each wallet operation does to the stored coin balance, to the change event and to
 * the queue of analytics reports, which do not go hand in hand. The fixture hooks a handler to the
 * wallet's event and collects the announced balances. Tests set a starting balance straight in
 * LocalStorage, act through the wallet and then compare all three. The last test goes through the
 * coin bar adapter, which shares the wallet's event.
 */
#include <climits>
#include <vector>

#include "core/LocalStorage.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/WalletCoinKitAdapter.h"
#include "meta/economy/tests/EconomyTestSupport.h"
#include "sdk/AppLovinEvents.h"

namespace meta_test {
namespace {

using Quorvel::Meta::PlayerWallet;

class WalletTest : public EconomyTest {
 protected:
  WalletTest() { wallet.CoinsChanged().Add(engine::Action<int>(this, &WalletTest::Heard)); }
  // The handler is removed with a newly built Action, which matches the added one by its object
  // and method.
  ~WalletTest() override { wallet.CoinsChanged().Remove(engine::Action<int>(this, &WalletTest::Heard)); }
  void Heard(int balance) { events.push_back(balance); }

  PlayerWallet wallet;
  std::vector<int> events;
};

TEST_F(WalletTest, ChangesStoreTheBalanceRaiseTheEventAndReportTheDelta) {
  enum class Op { Add, Spend, Set };
  struct Case {
    const char* name;
    int start;
    Op op;
    int amount;
    bool answer;  // TrySpend only
    int stored;
    std::vector<int> events;
    std::size_t reports;
  };
  // Zero is treated differently by operation: adding 0 does nothing, while spending 0 succeeds and
  // raises the event but queues no report. Adding 10 to INT_MAX - 5 would pass the limit by 5, so
  // the balance stops at INT_MAX. Setting -10 stores 0 and announces it without a report.
  const Case cases[] = {
      {"add", 100, Op::Add, 25, true, 125, {125}, 1},
      {"add zero", 100, Op::Add, 0, true, 100, {}, 0},
      {"add negative", 100, Op::Add, -5, true, 100, {}, 0},
      {"add saturates", INT_MAX - 5, Op::Add, 10, true, INT_MAX, {INT_MAX}, 1},
      {"spend", 100, Op::Spend, 40, true, 60, {60}, 1},
      {"spend zero", 100, Op::Spend, 0, true, 100, {100}, 0},
      {"spend all", 100, Op::Spend, 100, true, 0, {0}, 1},
      {"spend one more", 100, Op::Spend, 101, false, 100, {}, 0},
      {"spend negative", 100, Op::Spend, -1, false, 100, {}, 0},
      {"set negative", 100, Op::Set, -10, true, 0, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalStorage::SetCoin(c.start);
    // Cleared after the starting balance is written, so that only the operation's own events are
    // compared.
    events.clear();
    // Reports of earlier cases may still be pending, so the test compares the difference.
    const std::size_t before = AppLovinEvents::PendingCount();
    // Add and Set return no answer to check; their rows carry true to match this start value.
    bool answer = true;
    if (c.op == Op::Add) wallet.Add(c.amount);
    if (c.op == Op::Spend) answer = wallet.TrySpend(c.amount);
    if (c.op == Op::Set) wallet.SetBalance(c.amount);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(LocalStorage::Coin(), c.stored);
    EXPECT_EQ(wallet.Coins(), c.stored);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(AppLovinEvents::PendingCount() - before, c.reports);
  }
}

// A negative balance can only come from an edited file: it reads as none, with one warning
// however often it is read, spends nothing, and the next change stores a real balance.
TEST_F(WalletTest, ANegativeStoredBalanceReadsAsNoneWithOneWarning) {
  LocalStorage::SetCoin(-5000);
  EXPECT_EQ(wallet.Coins(), 0);
  EXPECT_EQ(PlayerWallet::StoredCoins(), 0);
  EXPECT_FALSE(wallet.TrySpend(1));
  // Three reads have happened by now: Coins, StoredCoins and the refused spend.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(
      log.ContainsSubstring(engine::LogLevel::Warning, "[Wallet] The stored coin balance -5000 is negative; read as 0."));
  const int before = wallet.Stage(20);
  wallet.Unstage(before);
  EXPECT_EQ(wallet.Coins(), 0);
  // Ten coins on a balance read as 0 make 10, not -4990. The single event also shows that Stage
  // and Unstage raised none.
  wallet.Add(10);
  EXPECT_EQ(LocalStorage::Coin(), 10);
  EXPECT_EQ(events, std::vector<int>{10});
}

// The wallet stores first, then raises the event, then reports. An exception from a handler
// reaches the caller between the last two steps.
TEST_F(WalletTest, AThrowingHandlerKeepsTheStoredBalanceButSkipsTheReport) {
  engine::Action<int> thrower([](int) { throw std::runtime_error("screen gone"); });
  wallet.CoinsChanged().Add(thrower);
  const std::size_t before = AppLovinEvents::PendingCount();
  EXPECT_THROW(wallet.Add(30), std::runtime_error);
  wallet.CoinsChanged().Remove(thrower);
  EXPECT_EQ(wallet.Coins(), 30);
  EXPECT_EQ(AppLovinEvents::PendingCount(), before);
}

TEST_F(WalletTest, StagedCoinsAreStoredSilentlyAndCanBeTakenBack) {
  LocalStorage::SetCoin(50);
  const int before = wallet.Stage(20);
  EXPECT_EQ(before, 50);
  EXPECT_EQ(wallet.Coins(), 70);
  EXPECT_TRUE(events.empty());
  // Unstage takes the balance that Stage returned, not the amount staged.
  wallet.Unstage(before);
  EXPECT_EQ(wallet.Coins(), 50);
  wallet.Stage(20);
  // Announce raises the event with the whole stored balance, 50 + 20 = 70, and adds nothing to it
  // again.
  wallet.Announce(20);
  EXPECT_EQ(events, std::vector<int>{70});
}

TEST_F(WalletTest, TheEconomyIsOffWithoutAGameplayFlow) {
  EXPECT_FALSE(Quorvel::Meta::CoinEconomy::Enabled());
}

TEST_F(WalletTest, TheCoinBarAdapterForwardsTheWalletsBalanceAndEvent) {
  EXPECT_THROW(Quorvel::Meta::WalletCoinKitAdapter(nullptr), std::invalid_argument);
  Quorvel::Meta::WalletCoinKitAdapter adapter(&wallet);
  std::vector<int> seen;
  engine::Action<int> handler([&seen](int balance) { seen.push_back(balance); });
  adapter.CoinsChanged().Add(handler);
  wallet.Add(7);  // a change made on the wallet itself
  EXPECT_EQ(adapter.Coins(), 7);
  adapter.CoinsChanged().Remove(handler);
  wallet.Add(1);
  // The second Add comes after the handler left through the adapter, so 8 is not heard.
  EXPECT_EQ(seen, std::vector<int>{7});
  EXPECT_FALSE(wallet.CoinsChanged().Contains(handler));
}

}  // namespace
}  // namespace meta_test
