/*
 * Tests the booster hub with fakes around it: a gate that allows or forbids boosters, a gameplay
 * flow, a wallet and an in-memory inventory. Most tests build a hub through the fixture, reset it
 * for a level to hand out the free charges, then activate boosters and compare the answers with
 * the signals on the tape. The tape writes a state as booster number, charges left and on or off,
 * so "state 4 1 off" is the bomb, idle, with one charge. It also keeps the order of signals, which
 * several tests depend on, so they clear it just before the step they examine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <tuple>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/loop/StageTracker.h"
#include "meta/boosters/BombBooster.h"
#include "meta/boosters/BoosterService.h"
#include "meta/boosters/tests/BoosterTestSupport.h"

namespace {

using namespace Quorvel::Boosters;
using boosters_test::FakeFlow;
using boosters_test::FakeWallet;
using boosters_test::FixedAimResolver;
using boosters_test::LogCapture;
using boosters_test::SignalTape;
using boosters_test::TestGate;
using Quorvel::Core::GameServices;
using Quorvel::Gameplay::ShotSpec;

// One call of the hub's charge callback; the balance is the count after the change.
struct Report {
  BoosterId id;
  int amount;
  std::string reason;
  int balance;
};

class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    GameServices::Clear();
    GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
  }
  ~HubTest() override {
    // The hub goes first, while the services are still registered. Its callback also writes to the
    // reports, which are declared after the hub and would otherwise be destroyed before it.
    hub.reset();
    GameServices::Clear();
  }

  BoosterService& Make(std::shared_ptr<BoosterConfig> c, bool withGate = true, bool withInventory = true) {
    config = c;
    // Assigning here destroys the hub of an earlier call, so a reference returned by that call
    // must not be used any more. The gate is passed by pointer, which lets a test change its
    // answers while the hub runs.
    hub = std::make_unique<BoosterService>(
        c, withInventory ? std::make_unique<MemoryBoosterInventory>() : nullptr, &bus, withGate ? &gate : nullptr,
        [this](BoosterId id, int amount, const std::string& reason, int balance) {
          reports.push_back({id, amount, reason, balance});
        });
    return *hub;
  }

  engine::Runtime runtime;
  Quorvel::Core::EventBus bus;
  // The tape listens on the bus, so it has to be declared after it.
  SignalTape tape{bus};
  TestGate gate;
  FakeFlow flow;
  std::shared_ptr<BoosterConfig> config;
  std::unique_ptr<BoosterService> hub;
  std::vector<Report> reports;
};

TEST_F(HubTest, CanActivateAndTryActivatePerBoosterAndState) {
  enum class Setup { Ready, Locked, NoCharges, AlreadyActive, NotAllowed, NoShotsLeft, CostsBallsNoShots, CostsBallsWithShots };
  struct Case {
    BoosterId id;
    Setup setup;
    bool expected;
  };
  const BoosterId shotless[] = {BoosterId::InfiniteAmmo, BoosterId::RocketStrike, BoosterId::Bomb};
  std::vector<Case> cases;
  for (BoosterId id : BoosterIds::All) {
    cases.push_back({id, Setup::Ready, true});
    cases.push_back({id, Setup::Locked, false});
    cases.push_back({id, Setup::NoCharges, false});
    cases.push_back({id, Setup::NotAllowed, false});
    // Boosters that need no ball, and shot boosters whose shots are free, ignore the budget.
    cases.push_back({id, Setup::NoShotsLeft, true});
  }
  // The rocket strike is left out because it fizzles with nothing to aim at and so never stays
  // active in this test.
  for (BoosterId id : {BoosterId::BigCannon, BoosterId::TripleShot, BoosterId::InfiniteAmmo, BoosterId::Bomb}) {
    cases.push_back({id, Setup::AlreadyActive, false});
  }
  for (BoosterId id : {BoosterId::BigCannon, BoosterId::TripleShot}) {
    cases.push_back({id, Setup::CostsBallsNoShots, false});
    cases.push_back({id, Setup::CostsBallsWithShots, true});
  }
  (void)shotless;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "booster " << static_cast<int>(c.id) << " setup " << static_cast<int>(c.setup));
    auto cfg = BoosterConfig::WithDefaults();
    // The lookup returns a pointer to const, but the configuration object was created non-const,
    // so writing through the cast is well defined. Level 5 is above the progress the gate reports.
    if (c.setup == Setup::Locked) const_cast<BoosterDefinition*>(cfg->DefinitionFor(c.id))->unlockLevel = 5;
    if (c.setup == Setup::CostsBallsNoShots || c.setup == Setup::CostsBallsWithShots) {
      cfg->bigCannon->shotsCostNoBall = false;
      cfg->multiShot->shotsCostNoBall = false;
    }
    // The gate is reset by assignment because the hubs hold its address; this undoes what the
    // previous case switched off.
    gate = TestGate();
    BoosterService& h = Make(cfg);
    h.ResetForLevel();
    if (c.setup == Setup::NoCharges) {
      // Spending straight from the inventory uses up the free charge without starting the booster.
      ASSERT_TRUE(h.Inventory()->TrySpend(c.id));
    }
    if (c.setup == Setup::AlreadyActive) {
      // The extra charge makes sure that the refusal comes from the booster running and not from
      // an empty count: 1 free + 1 granted - 1 spent leaves 1.
      h.GrantCharges(c.id, 1);
      ASSERT_TRUE(h.TryActivate(c.id));
    }
    if (c.setup == Setup::NotAllowed) gate.allowed = false;
    if (c.setup == Setup::NoShotsLeft || c.setup == Setup::CostsBallsNoShots) gate.canTakeShots = false;
    const int before = h.Charges(c.id);
    EXPECT_EQ(h.CanActivate(c.id), c.expected);
    tape.order.clear();
    EXPECT_EQ(h.TryActivate(c.id), c.expected);
    // A refusal costs nothing. The rocket strike loses its charge even though it fizzles.
    EXPECT_EQ(h.Charges(c.id), before - (c.expected ? 1 : 0));
    if (c.expected && c.id != BoosterId::RocketStrike) {  // the rocket strike fizzles here
      EXPECT_TRUE(h.IsActive(c.id));
      // The state goes out before the activation.
      ASSERT_EQ(tape.order.size(), 2u);
      EXPECT_EQ(tape.order[0], "state " + std::to_string(static_cast<int>(c.id)) + " 0 on");
      EXPECT_EQ(tape.order[1], "activated " + std::to_string(static_cast<int>(c.id)));
    }
    if (!c.expected) {
      EXPECT_TRUE(tape.order.empty());
    }
  }
}

TEST_F(HubTest, UnknownIdsAndMissingPieces) {
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  const auto unknown = static_cast<BoosterId>(9);
  EXPECT_FALSE(h.IsActive(unknown));
  EXPECT_EQ(h.RemainingLabel(unknown), "");
  EXPECT_FLOAT_EQ(h.RemainingNormalized(unknown), 0.0f);
  EXPECT_FALSE(h.CanActivate(unknown));
  // The largest int keeps an unknown booster locked at whatever level the player reaches.
  EXPECT_EQ(h.UnlockLevelFor(unknown), std::numeric_limits<int>::max());

  // No gate: everything unlocked and allowed, progress 0.
  BoosterService& free = Make(BoosterConfig::WithDefaults(), false);
  free.ResetForLevel();
  EXPECT_EQ(free.PlayerProgressLevel(), 0);
  EXPECT_TRUE(free.BoostersAllowed());
  EXPECT_TRUE(free.CanActivate(BoosterId::BigCannon));

  // No configuration: unlocked at 1, free, one charge per purchase and ad, nothing seeded.
  BoosterService& bare = Make(nullptr);
  bare.ResetForLevel();
  EXPECT_EQ(bare.UnlockLevelFor(BoosterId::Bomb), 1);
  EXPECT_EQ(bare.CoinCostFor(BoosterId::Bomb), 0);
  EXPECT_EQ(bare.ChargesPerPurchaseFor(BoosterId::Bomb), 1);
  EXPECT_EQ(bare.AdChargesFor(BoosterId::Bomb), 1);
  // Without a configuration no free amount is known, so the reset leaves the count at zero.
  EXPECT_EQ(bare.Charges(BoosterId::Bomb), 0);

  // No inventory: no charges, activation fails, grants do nothing.
  BoosterService& empty = Make(BoosterConfig::WithDefaults(), true, false);
  empty.ResetForLevel();
  empty.GrantCharges(BoosterId::Bomb, 3);
  EXPECT_EQ(empty.Charges(BoosterId::Bomb), 0);
  EXPECT_FALSE(empty.TryActivate(BoosterId::Bomb));
}

TEST_F(HubTest, BuildShotSpecPerActiveBoosters) {
  struct Case {
    std::vector<BoosterId> active;
    float size, impulse, push, penetration;
    int count;
  };
  // Scales multiply when boosters combine: an impulse of 4 from the cannon and 1.5 from the multi
  // shot gives 6, while the size stays at 1.7 * 1.3 = 2.21 because the multi shot leaves it alone.
  // Infinite ammo and the bomb do not change the shot.
  const Case cases[] = {
      {{}, 1.0f, 1.0f, 1.0f, 0.0f, 1},
      {{BoosterId::BigCannon}, 1.7f * 1.3f, 4.0f, 4.0f, 0.85f, 1},
      {{BoosterId::TripleShot}, 1.0f, 1.5f, 1.5f, 0.0f, 5},
      {{BoosterId::BigCannon, BoosterId::TripleShot}, 1.7f * 1.3f, 6.0f, 6.0f, 0.85f, 5},
      {{BoosterId::InfiniteAmmo, BoosterId::Bomb}, 1.0f, 1.0f, 1.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active.size());
    BoosterService& h = Make(BoosterConfig::WithDefaults());
    h.ResetForLevel();
    for (BoosterId id : c.active) ASSERT_TRUE(h.TryActivate(id));
    const ShotSpec shot = h.BuildShotSpec();
    EXPECT_NEAR(shot.SizeScale(), c.size, 1e-4f);
    EXPECT_NEAR(shot.ImpulseScale(), c.impulse, 1e-4f);
    EXPECT_NEAR(shot.PushCeilingScale(), c.push, 1e-4f);
    EXPECT_NEAR(shot.Penetration(), c.penetration, 1e-4f);
    EXPECT_EQ(shot.SpreadCount(), c.count);
    if (c.active.empty()) {
      EXPECT_TRUE(shot.IsNormal());
    }
  }
  // The heavy ball's template rides along with the multi shot's spread.
  auto cfg = BoosterConfig::WithDefaults();
  engine::Object& heavy = engine::Object::CreateTemplate("HeavyBall");
  cfg->bigCannon->heavyBallPrefab = heavy.GetHandle();
  BoosterService& h = Make(cfg);
  h.ResetForLevel();
  ASSERT_TRUE(h.TryActivate(BoosterId::BigCannon));
  ASSERT_TRUE(h.TryActivate(BoosterId::TripleShot));
  // The multi shot must not replace the ball template set by the cannon, and the cannon must not
  // lower the spread.
  EXPECT_EQ(h.BuildShotSpec().BallPrefab().Get(), &heavy);
  EXPECT_EQ(h.BuildShotSpec().SpreadCount(), 5);
}

TEST_F(HubTest, ShotsCountDownAndFreeShotsEnd) {
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  h.ResetForLevel();
  ASSERT_TRUE(h.TryActivate(BoosterId::BigCannon));
  ASSERT_TRUE(h.TryActivate(BoosterId::TripleShot));
  EXPECT_TRUE(h.ShotsAreFree());
  EXPECT_EQ(h.RemainingLabel(BoosterId::BigCannon), "3");
  tape.order.clear();
  // One shot counts against both running boosters, so two shots take the cannon from 3 to 1 and
  // the multi shot from 2 to 0.
  h.NotifyShotFired();
  h.NotifyShotFired();
  // The multi shot's two volleys are gone; its end is published once.
  EXPECT_FALSE(h.IsActive(BoosterId::TripleShot));
  // The cannon's countdown publishes nothing, since only the end of a booster changes its state.
  EXPECT_EQ(tape.order, std::vector<std::string>{"state 2 0 off"});
  EXPECT_EQ(h.RemainingLabel(BoosterId::BigCannon), "1");
  h.NotifyShotFired();
  // Shots are free only as long as one of the boosters that make them free is still running.
  EXPECT_FALSE(h.ShotsAreFree());
  EXPECT_TRUE(h.BuildShotSpec().IsNormal());
}

TEST_F(HubTest, InfiniteAmmoLabelCountsWholeSecondsUntilItEnds) {
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  h.ResetForLevel();
  ASSERT_TRUE(h.TryActivate(BoosterId::InfiniteAmmo));
  std::vector<std::string> labels;
  // The frame limit only keeps the test from hanging if the booster never ends.
  for (int frame = 0; frame < 60 * 9 && h.IsActive(BoosterId::InfiniteAmmo); ++frame) {
    const std::string label = h.RemainingLabel(BoosterId::InfiniteAmmo);
    if (labels.empty() || labels.back() != label) labels.push_back(label);
    EXPECT_TRUE(h.ShotsAreFree());
    h.Tick(0.1f);
  }
  // The seconds are rounded up: 7.4 s left reads "8" and 0.3 s reads "1", so a running booster
  // never shows "0".
  EXPECT_EQ(labels, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(h.RemainingLabel(BoosterId::InfiniteAmmo), "");
  EXPECT_FALSE(h.ShotsAreFree());
  EXPECT_EQ(tape.states.back().IsActive, false);
}

TEST_F(HubTest, AimedTapGoesToTheArmedBombOnly) {
  FixedAimResolver resolver;
  resolver.point = engine::Vector3(2.0f, 1.0f, 0.0f);
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  h.ResetForLevel();
  // Nothing armed: the tap is left to the cannon.
  EXPECT_FALSE(h.TryHandleAimedTap(engine::Vector2(10, 10)));
  ASSERT_TRUE(h.TryActivate(BoosterId::Bomb));
  EXPECT_TRUE(h.AwaitingTargetTap());
  EXPECT_TRUE(h.IsAwaitingTarget(BoosterId::Bomb));
  EXPECT_FALSE(h.VerdictOnHold());  // armed, not flying
  // Without a resolver the tap is used up and the bomb stays armed.
  EXPECT_TRUE(h.TryHandleAimedTap(engine::Vector2(10, 10)));
  EXPECT_TRUE(h.AwaitingTargetTap());
  GameServices::Register<Quorvel::Gameplay::IAimResolver>(&resolver);
  resolver.resolves = false;
  // True means the tap was consumed, not that a bomb was thrown. It must be consumed here too, or
  // a failed aim would reach the cannon and fire a ball.
  EXPECT_TRUE(h.TryHandleAimedTap(engine::Vector2(10, 10)));
  EXPECT_TRUE(h.AwaitingTargetTap());
  resolver.resolves = true;
  tape.order.clear();
  EXPECT_TRUE(h.TryHandleAimedTap(engine::Vector2(10, 10)));
  EXPECT_FLOAT_EQ(resolver.lastClearance, BombBooster::AimSurfaceClearance);
  EXPECT_FALSE(h.AwaitingTargetTap());
  EXPECT_TRUE(h.VerdictOnHold());
  // The throw is announced before the new state. The state is still on with 0 charges, because the
  // charge was spent when the bomb was armed.
  EXPECT_EQ(tape.order, (std::vector<std::string>{"launched 4 0", "state 4 0 on"}));
}

TEST_F(HubTest, ADecidedLevelDisarmsTheBombAndRefundsItsCharge) {
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  h.ResetForLevel();
  // Drops whatever the level reset reported, so that the count below covers the refund alone.
  reports.clear();
  ASSERT_TRUE(h.TryActivate(BoosterId::Bomb));
  EXPECT_EQ(h.Charges(BoosterId::Bomb), 0);
  h.Tick(1.0f / 60.0f);
  // A tick with boosters still allowed leaves the bomb armed; only the closed gate disarms it.
  EXPECT_TRUE(h.AwaitingTargetTap());
  gate.allowed = false;
  tape.order.clear();
  h.Tick(1.0f / 60.0f);
  EXPECT_FALSE(h.AwaitingTargetTap());
  EXPECT_FALSE(h.IsActive(BoosterId::Bomb));
  EXPECT_EQ(h.Charges(BoosterId::Bomb), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].id, BoosterId::Bomb);
  EXPECT_EQ(reports[0].amount, 1);
  EXPECT_EQ(reports[0].reason, "refund");
  EXPECT_EQ(reports[0].balance, 1);
  // The refund is already in the state that announces the end, so listeners see one charge at once
  // and need no second signal.
  EXPECT_EQ(tape.order, std::vector<std::string>{"state 4 1 off"});
  // The gate is still closed here, and a second tick must not refund the same charge again.
  h.Tick(1.0f / 60.0f);
  EXPECT_EQ(reports.size(), 1u);
}

// The hub skips the boosters it has seen idle; one started again must be seen running again
// by every ask, after ending on its own, by a cancel or by a level reset.
TEST_F(HubTest, ABoosterSeenIdleIsSeenRunningWhenStartedAgain) {
  // Each row pairs a way to end the booster with the question that depends on it running, so that
  // a wrongly skipped booster shows up in the answer.
  struct Case {
    BoosterId id;
    const char* how;
    std::function<void(BoosterService&)> end;
    std::function<bool(BoosterService&)> running;
  };
  const auto frame = 1.0f / 60.0f;
  const Case cases[] = {
      {BoosterId::InfiniteAmmo, "runs out", [&](BoosterService& h) { h.Tick(100.0f); },
       [](BoosterService& h) { return h.ShotsAreFree(); }},
      {BoosterId::BigCannon, "shots spent",
       [](BoosterService& h) {
         for (int i = 0; i < 3; ++i) h.NotifyShotFired();
       },
       [](BoosterService& h) { return !h.BuildShotSpec().IsNormal() && h.ShotsAreFree(); }},
      {BoosterId::Bomb, "cancelled",
       [&](BoosterService& h) {
         // One tick with the gate closed cancels the armed bomb. The gate opens again afterwards
         // because the activation check at the end of the round needs it.
         gate.allowed = false;
         h.Tick(frame);
         gate.allowed = true;
       },
       [](BoosterService& h) { return h.AwaitingTargetTap() && h.IsAwaitingTarget(BoosterId::Bomb); }},
      {BoosterId::TripleShot, "level reset", [](BoosterService& h) { h.ResetForLevel(); },
       [](BoosterService& h) { return h.BuildShotSpec().SpreadCount() > 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    BoosterService& h = Make(BoosterConfig::WithDefaults());
    h.ResetForLevel();
    // The second round is the one that matters: by then the hub has seen the booster idle and has
    // to notice that it was started again.
    for (int round = 0; round < 2; ++round) {
      h.GrantCharges(c.id, 1);
      ASSERT_TRUE(h.TryActivate(c.id));
      EXPECT_TRUE(h.IsActive(c.id));
      EXPECT_TRUE(c.running(h));
      h.GrantCharges(c.id, 1);
      // A charge is at hand, so only the running booster can be the reason for the refusal.
      EXPECT_FALSE(h.CanActivate(c.id)) << "running, with a charge";
      h.Tick(frame);
      // Asked again after a tick, because ticking must not make the hub take a running booster for
      // an idle one.
      EXPECT_TRUE(c.running(h));
      c.end(h);
      for (int i = 0; i < 3; ++i) h.Tick(frame);  // idle frames: seen idle, then skipped
      EXPECT_FALSE(h.IsActive(c.id));
      EXPECT_FALSE(c.running(h));
      EXPECT_FALSE(h.ShotsAreFree());
      EXPECT_FALSE(h.AwaitingTargetTap());
      EXPECT_FALSE(h.VerdictOnHold());
      // After the level reset the charge comes from the new level's free amount, since the
      // in-memory inventory starts each level afresh.
      EXPECT_TRUE(h.CanActivate(c.id)) << "idle, with the charge granted while it ran";
    }
  }
}

TEST_F(HubTest, ResetForLevelReportsStarterChargesOnceAndPublishesFiveInactiveStates) {
  auto cfg = BoosterConfig::WithDefaults();
  cfg->rocketStrike->freeChargesPerLevel = 0;
  config = cfg;
  // Built by hand because the fixture's helper offers only the in-memory inventory, while starter
  // charges given once need the persistent one.
  hub = std::make_unique<BoosterService>(cfg, std::make_unique<PersistentBoosterInventory>(), &bus, &gate,
                                         [this](BoosterId id, int amount, const std::string& reason, int balance) {
                                           reports.push_back({id, amount, reason, balance});
                                         });
  tape.order.clear();
  hub->ResetForLevel();
  // The rocket strike has no free charge and so sends no report, which leaves four of the five
  // boosters.
  ASSERT_EQ(reports.size(), 4u);
  for (const Report& r : reports) {
    EXPECT_NE(r.id, BoosterId::RocketStrike);
    EXPECT_EQ(r.reason, "starter");
    EXPECT_EQ(r.amount, 1);
    EXPECT_EQ(r.balance, 1);
  }
  // Every booster gets a state, the one without charges included, in the order of the enumeration.
  EXPECT_EQ(tape.order, (std::vector<std::string>{"state 0 1 off", "state 1 1 off", "state 2 1 off", "state 3 0 off",
                                                  "state 4 1 off"}));
  hub->ResetForLevel();
  // The second reset finds the seed markers in the store, so nothing is granted or reported as a
  // starter again.
  EXPECT_EQ(reports.size(), 4u);
}

TEST_F(HubTest, GrantChargesIgnoresNonPositiveAmounts) {
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  tape.order.clear();
  for (int amount : {0, -1, std::numeric_limits<int>::min()}) h.GrantCharges(BoosterId::Bomb, amount);
  EXPECT_EQ(h.Charges(BoosterId::Bomb), 0);
  // An ignored grant is silent as well: listeners get no state for a count that did not change.
  EXPECT_TRUE(tape.order.empty());
  h.GrantCharges(BoosterId::Bomb, 2);
  EXPECT_EQ(tape.order, std::vector<std::string>{"state 4 2 off"});
}

TEST_F(HubTest, ABuyPaysTheWalletThenGrantsThePurchaseCharges) {
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  FakeWallet wallet(1000);
  const BoosterId id = BoosterId::RocketStrike;
  // The hub does not charge the wallet itself. The caller pays first and grants only if that
  // succeeds, so a failed payment gives no charges.
  ASSERT_TRUE(wallet.TrySpend(h.CoinCostFor(id)));
  h.GrantCharges(id, h.ChargesPerPurchaseFor(id));
  // The cost is 900, so 1000 coins leave 100, too few for the second purchase below.
  EXPECT_EQ(wallet.Coins(), 100);
  // The level was never reset here, so there is no free charge and the count is exactly the three
  // bought.
  EXPECT_EQ(h.Charges(id), 3);
  EXPECT_FALSE(wallet.TrySpend(h.CoinCostFor(id)));
}

TEST_F(HubTest, AFizzlingRocketStrikeKeepsTheSpentCharge) {
  LogCapture log;
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  h.ResetForLevel();
  // Activation succeeds although nothing will fly: the charge is spent before the booster finds
  // out that it has no targets.
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));  // no object registry registered
  EXPECT_TRUE(log.Has("[RocketStrike] Services missing; charge fizzles."));
  EXPECT_FALSE(h.IsActive(BoosterId::RocketStrike));
  EXPECT_EQ(h.Charges(BoosterId::RocketStrike), 0);
  // A registry with nothing on the stage: nothing fires either.
  Quorvel::Flow::StageTracker tracker;
  GameServices::Register<Quorvel::Objects::IObjectRegistry>(&tracker);
  // The free charge is gone by now, so without this grant the activation would be refused and the
  // empty stage never tried.
  h.GrantCharges(BoosterId::RocketStrike, 1);
  ASSERT_TRUE(h.TryActivate(BoosterId::RocketStrike));
  EXPECT_FALSE(h.IsActive(BoosterId::RocketStrike));
  EXPECT_FALSE(h.VerdictOnHold());
}

TEST_F(HubTest, ABombWithoutTheGameplayFlowFizzles) {
  // The fixture registers the flow for every test, so it has to be taken away before the bomb
  // looks for it.
  GameServices::Unregister<Quorvel::Flow::IGameplayFlow>();
  LogCapture log;
  BoosterService& h = Make(BoosterConfig::WithDefaults());
  h.ResetForLevel();
  ASSERT_TRUE(h.TryActivate(BoosterId::Bomb));
  EXPECT_TRUE(log.Has("[Bomb] Services missing; charge fizzles."));
  EXPECT_FALSE(h.AwaitingTargetTap());
  // A fizzled bomb is not refunded, unlike one that was armed when the level was decided.
  EXPECT_EQ(h.Charges(BoosterId::Bomb), 0);
}

}  // namespace
