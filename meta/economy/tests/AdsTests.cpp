/*
 * Drives rewarded ads and resource analytics through the scripted SDK scene and checks what comes
 * out at the far end. An ad test builds the scene, may register a bus, sets the mediation or
 * network state, and asks for an ad through the static AdServices entry. The outcome returns by
 * two routes: callbacks counted in the fixture, and AdFailedSignal copies collected from the bus.
 * Retries go through the guard, which is expected to hold a request after a failure and none after
 * a reward. The analytics test sends resource calls and reads the queued events back as text.
 */
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/devices/Application.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/contracts/NullBoosterService.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/RewardedAds.h"
#include "sdk/tests/SdkTestScene.h"

namespace sdktest {
namespace {

using Quorvel::Meta::AdFailure;
using Quorvel::Meta::AdServices;
using Quorvel::Meta::ResourceAnalytics;
using Quorvel::Signals::AdFailedSignal;

struct Outcome {
  int rewarded = 0;
  int failed = 0;
};

class RewardedChainTest : public SdkScene {
 protected:
  // AdServices is static state. A service put in by an earlier test, as the bus-less test does
  // with Set, would otherwise still answer here.
  RewardedChainTest() { AdServices::Reset(); }
  ~RewardedChainTest() override {
    AdServices::Reset();
    // The registry holds a pointer to the bus member. A destructor body runs before the members
    // are destroyed, so the pointer is dropped while the bus still exists.
    Quorvel::Core::GameServices::Clear();
  }
  // Kept out of the constructor so that a test can leave the registry without a bus. Call it
  // before Show, or the first failure has no listener.
  void WithBus() {
    Quorvel::Core::GameServices::Register<Quorvel::Core::IEventBus>(&bus);
    bus.Subscribe<AdFailedSignal>(engine::Action<AdFailedSignal>([this](AdFailedSignal s) { failures.push_back(s); }));
  }
  void Show(const std::string& placement) {
    AdServices::Rewarded().Show([this] { ++outcome.rewarded; }, [this] { ++outcome.failed; }, placement);
  }
  std::string ParamText(const Standins::AnalyticsEvent& e, const std::string& name) {
    for (const auto& p : e.Parameters) {
      if (p.Name == name) return p.ValueKind == Standins::AnalyticsParameter::Kind::String ? p.StringValue
                                                                                          : std::to_string(p.LongValue);
    }
    return "<none>";
  }

  Quorvel::Core::EventBus bus;
  std::vector<AdFailedSignal> failures;
  Outcome outcome;
};

TEST_F(RewardedChainTest, AGrantedAdRewardsOnceAndLeavesNothingToRetry) {
  Build();
  WithBus();
  MediationReady();
  Show("win_double");
  Step();
  // The show id ties the later mediation events to this request. It also serves as the mark that
  // RetryLast started no new show.
  const int show = Max().LastShowId();
  ASSERT_GT(show, 0);
  Max().RaiseDisplayed(MediationFormat::Rewarded, RewardedUnit, show);
  Max().RaiseReward(RewardedUnit, show);
  Max().RaiseHidden(MediationFormat::Rewarded, RewardedUnit, show);
  // Time runs on after the ad is hidden so that a late second callback, or a failure following the
  // reward, would be counted.
  Seconds(1.5);
  EXPECT_EQ(outcome.rewarded, 1);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_TRUE(failures.empty());
  EXPECT_FALSE(AdServices::Guard()->CanRetry());
  AdServices::Guard()->RetryLast();
  Step();
  EXPECT_EQ(Max().LastShowId(), show);  // nothing asked again
}

TEST_F(RewardedChainTest, AnAdThatCannotShowFailsAsUnavailableAndCanBeRetried) {
  Build();
  WithBus();
  MediationReady(false);  // no ad filled
  Show("revive");
  Seconds(1.0);
  EXPECT_EQ(outcome.failed, 1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Reason, AdFailure::Unavailable);
  EXPECT_EQ(failures[0].Placement, "revive");
  EXPECT_TRUE(AdServices::Guard()->CanRetry());
  AdServices::Guard()->ForgetPending();
  EXPECT_FALSE(AdServices::Guard()->CanRetry());
  AdServices::Guard()->RetryLast();
  // The same wait was long enough for the first failure to arrive, so a retry that still ran would
  // raise the count to 2.
  Seconds(1.0);
  EXPECT_EQ(outcome.failed, 1);
}

TEST_F(RewardedChainTest, OfflineFailsAtOnceWithoutAskingTheAdLayer) {
  Build();
  WithBus();
  MediationReady();
  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
  // The first pass asks afresh and the second retries. No frame is stepped before the checks, so
  // the failure must arrive inside the call itself, and a retry that fails must leave the request
  // retryable again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 0) Show("revive");
    if (attempt == 1) AdServices::Guard()->RetryLast();
    EXPECT_EQ(outcome.failed, attempt + 1);  // the failed callback first ...
    ASSERT_EQ(failures.size(), static_cast<std::size_t>(attempt + 1));
    EXPECT_EQ(failures.back().Reason, AdFailure::NoInternet);  // ... then the signal
    EXPECT_TRUE(AdServices::Guard()->CanRetry());
  }
  Step();
  // An ad was ready, so an id still at 0 after a frame shows that the request stopped before
  // mediation and was not merely delayed.
  EXPECT_EQ(Max().LastShowId(), 0);
  EXPECT_FALSE(bridge->RewardedPending());
}

TEST_F(RewardedChainTest, WithoutABusAFailureIsOnlyLogged) {
  Build();
  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
  Show("revive");
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Ads] Trượt (NoInternet) ở 'revive' — chưa có bus để báo popup."));
  EXPECT_THROW(Quorvel::Meta::GuardedRewardedAdService(nullptr), std::invalid_argument);
  AdServices::Set(std::make_shared<Quorvel::Meta::BridgeRewardedAdService>());
  // Guard() answers null when the installed service is not the guarded one, so code that swaps
  // services must check it before use.
  EXPECT_EQ(AdServices::Guard(), nullptr);
}

TEST_F(RewardedChainTest, ResourceEventsCarryFlowReasonAndBalance) {
  Build();
  AnalyticsReady();
  Analytics().ClearEvents();
  // The earn event reports this balance as it stands: the call with 15 coins expects "250", not
  // "265", because reporting does not pay.
  Quorvel::Meta::PlayerWallet::Current()->SetBalance(250);
  Quorvel::Boosters::NullBoosterService boosters;
  ResourceAnalytics::EarnCoins(15, ResourceAnalytics::ReasonLevelWin);
  ResourceAnalytics::SpendCoins(0, ResourceAnalytics::ReasonRevive);  // nothing sent
  ResourceAnalytics::EarnBooster(static_cast<Quorvel::Boosters::BoosterId>(7), 2, "", -1);
  // Registered between the calls on purpose. With no booster service an unspecified balance of -1
  // is sent as -1; with one it is looked up and comes out as 0; an explicit 4 is sent unchanged.
  Quorvel::Core::GameServices::Register<Quorvel::Boosters::IBoosterService>(&boosters);
  ResourceAnalytics::BuyBooster(Quorvel::Boosters::BoosterId::Bomb, 1, ResourceAnalytics::ReasonCoins, -1);
  ResourceAnalytics::SpendBooster(Quorvel::Boosters::BoosterId::RocketStrike, 1, ResourceAnalytics::ReasonUse, 4);
  Step();
  const auto events = Analytics().Events();
  struct Expect {
    const char* name;
    const char* resource;
    const char* reason;
    const char* balance;
  };
  const Expect expected[] = {{"resource_earn", "coins", "level_win", "250"},
                             {"resource_earn", "booster_unknown", "unknown", "-1"},
                             {"resource_buy", "booster_bomb", "coins", "0"},
                             {"resource_spend", "booster_rocket_strike", "use", "4"}};
  std::vector<Standins::AnalyticsEvent> resources;
  for (const auto& e : events) {
    if (e.Name.rfind("resource_", 0) == 0) resources.push_back(e);
  }
  // A fatal check, since the loop below indexes the expected table by event. The spend of 0 coins
  // would show up here as a fifth event.
  ASSERT_EQ(resources.size(), std::size(expected));
  for (std::size_t i = 0; i < resources.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(resources[i].Name, expected[i].name);
    EXPECT_EQ(ParamText(resources[i], "resource"), expected[i].resource);
    EXPECT_EQ(ParamText(resources[i], "reason"), expected[i].reason);
    EXPECT_EQ(ParamText(resources[i], "balance"), expected[i].balance);
  }
  EXPECT_EQ(ResourceAnalytics::BoosterName(-1), "unknown");
  EXPECT_EQ(ResourceAnalytics::BoosterName(Quorvel::Boosters::BoosterId::BigCannon), "big_cannon");
}

}  // namespace
}  // namespace sdktest
