#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "meta/contracts/GameProgress.h"
#include "sdk/AppLovinEvents.h"
#include "sdk/core/ConsentSettings.h"
#include "sdk/core/OVHelpCenter.h"
#include "sdk/tests/SdkTestScene.h"

namespace sdktest {
namespace {

using Quorvel::Meta::GameProgress;

std::string EventName(int i) { return std::string("e").append(std::to_string(i)); }

// Counts rather than flags, so a callback that runs twice shows up as 2.
struct Answers {
  int completed = 0;
  int failed = 0;
};

class BridgeTest : public SdkScene {
 protected:
  // Both callbacks hold a reference to `a`, so it must outlive every frame that can still answer
  // the request.
  void Rewarded(Answers& a, const std::string& placement = "revive") {
    bridge->ShowRewardedAd([&a] { ++a.completed; }, [&a] { ++a.failed; }, placement, 0);
  }
  std::vector<std::string> Names() { return Analytics().EventNames(); }
};

// --- rewarded requests ---------------------------------------------------------------------

TEST_F(BridgeTest, AReward05sAfterHideCompletesAnd15sAfterFails) {
  struct Case {
    double rewardAfter;
    int completed, failed;
  };
  // The two delays lie on either side of the late-reward window that opens when the ad is hidden:
  // 0.5 s is still inside it, 1.5 s is past it.
  for (const Case c : {Case{0.5, 1, 0}, Case{1.5, 0, 1}}) {
    SCOPED_TRACE(c.rewardAfter);
    Build();
    MediationReady();
    Answers a;
    Rewarded(a);
    Step();  // the ad manager's decision
    const int show = Max().LastShowId();
    ASSERT_GT(show, 0);
    Max().RaiseDisplayed(MediationFormat::Rewarded, RewardedUnit, show);
    Max().RaiseHidden(MediationFormat::Rewarded, RewardedUnit, show);
    Step();
    Seconds(c.rewardAfter);
    // In the second case the request has already failed by now, so this reward must not turn the
    // failure into a completion or add a second answer.
    Max().RaiseReward(RewardedUnit, show);
    // Runs past the window in the first case too, where a failure wrongly following the completion
    // would be counted.
    Seconds(1.5);
    EXPECT_EQ(a.completed, c.completed);
    EXPECT_EQ(a.failed, c.failed);
    EXPECT_FALSE(bridge->RewardedPending());
    runtime.reset();
    ResetStandins();
  }
}

TEST_F(BridgeTest, RewardedShowsClosedWithoutARewardAreForgottenAfterTheLateRewardWindow) {
  Build();
  MediationReady();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Answers a;
    Rewarded(a);
    Step();
    const int show = Max().LastShowId();
    ASSERT_GT(show, 0);
    // The adapter remembers one show per request, and the count must return to 0 in each round, or
    // entries would pile up over a long session.
    EXPECT_EQ(max->PendingRewardedShows(), 1);
    Max().RaiseDisplayed(MediationFormat::Rewarded, RewardedUnit, show);
    Max().RaiseHidden(MediationFormat::Rewarded, RewardedUnit, show);
    Step();
    EXPECT_EQ(max->PendingRewardedShows(), 1) << "a late reward may still come";
    // The extra 0.2 s puts the check safely past the end of the window instead of on its edge.
    Seconds(MAXOV::LateRewardSeconds + 0.2);
    EXPECT_EQ(a.failed, 1);
    EXPECT_EQ(max->PendingRewardedShows(), 0);
    // The show used up the loaded ad; without a new one the next round's request would fail at
    // once for lack of an ad.
    Max().RaiseLoaded(MediationFormat::Rewarded, RewardedUnit);
    Step();
  }
  // A show that fails to display is forgotten at once.
  Answers a;
  Rewarded(a);
  Step();
  Max().RaiseDisplayFailed(MediationFormat::Rewarded, RewardedUnit, Max().LastShowId());
  Step(2);
  EXPECT_EQ(max->PendingRewardedShows(), 0);
  EXPECT_EQ(a.failed, 1) << "no ad was on screen, so no reward can follow: the answer comes at once";
}

TEST_F(BridgeTest, TwoRequestsInARowFailTheFirstAndItsLateRewardCompletesNeither) {
  Build();
  MediationReady();
  AnalyticsReady();
  Answers first, second;
  // The two requests use different placements and, further down, different show ids; the ids are
  // what ties a reward to its own request.
  Rewarded(first, "win_double");
  Step();
  const int firstShow = Max().LastShowId();
  Max().RaiseLoaded(MediationFormat::Rewarded, RewardedUnit);  // the next ad is ready
  Step();
  Rewarded(second, "revive");
  // No frame is stepped in between, so the first request fails inside the second call itself.
  EXPECT_EQ(first.failed, 1);  // failed when the second started
  Step();
  const int secondShow = Max().LastShowId();
  ASSERT_NE(firstShow, secondShow);
  // This reward carries the first show's id. The first request has already failed and the second
  // waits for another id, so neither completes and the second stays pending.
  Max().RaiseReward(RewardedUnit, firstShow);  // the first ad's late reward
  Step(2);
  EXPECT_EQ(first.completed, 0);
  EXPECT_EQ(second.completed, 0);
  EXPECT_TRUE(bridge->RewardedPending());
  Max().RaiseReward(RewardedUnit, secondShow);
  Step(2);
  EXPECT_EQ(second.completed, 1);
  EXPECT_EQ(second.failed, 0);
  EXPECT_EQ(first.failed, 1);
  // Two requests and two rewards give a single analytics event, because only the second request
  // completed.
  EXPECT_EQ(Count(Names(), "complete_reward"), 1u);
}

TEST_F(BridgeTest, ARequestWithoutAnyAnswerFailsAfterItsTimeout) {
  Build();
  MediationReady();
  Bridge::SetRewardedTimeoutSeconds(5.0f);
  Answers a;
  Rewarded(a);
  Step();
  // 4.8 s and then 0.3 s more bracket the 5 s timeout: still waiting at 4.8, failed by 5.1.
  Seconds(4.8);
  EXPECT_EQ(a.failed, 0);
  Seconds(0.3);
  EXPECT_EQ(a.failed, 1);
  EXPECT_EQ(a.completed, 0);
  EXPECT_FALSE(bridge->RewardedPending());
  // A reward far too late changes nothing.
  Max().RaiseReward(RewardedUnit, Max().LastShowId());
  Step(2);
  EXPECT_EQ(a.completed, 0);
}

TEST_F(BridgeTest, TheDefaultTimeoutIs30UnscaledSeconds) {
  Build();
  MediationReady();
  Answers a;
  Rewarded(a);
  Step();
  // With the time scale at 0 a timer on scaled time would never run out, so the failure after 30.1
  // s shows that the timeout uses unscaled time.
  engine::Time::SetTimeScale(0.0f);  // a paused game still times out
  Seconds(29.9);
  EXPECT_EQ(a.failed, 0);
  Seconds(0.2);
  EXPECT_EQ(a.failed, 1);
}

TEST_F(BridgeTest, ARewardDeliveredFromAnotherThreadCompletesOnTheMainThread) {
  Build();
  MediationReady();
  Answers a;
  Rewarded(a);
  Step();
  const int show = Max().LastShowId();
  // The reward is raised before the hide here, so the request is already won when the ad closes.
  std::thread sdkThread([&] {
    Max().RaiseDisplayed(MediationFormat::Rewarded, RewardedUnit, show);
    Max().RaiseRevenuePaid(MediationFormat::Rewarded, RewardedUnit, 0.02);
    Max().RaiseReward(RewardedUnit, show);
    Max().RaiseHidden(MediationFormat::Rewarded, RewardedUnit, show);
  });
  // Joined before the first check, so all four callbacks have been raised and a count of 0 means
  // they are waiting for a frame, not that they are still to come.
  sdkThread.join();
  EXPECT_EQ(a.completed, 0);  // nothing runs on the network's thread
  Step(2);
  EXPECT_EQ(a.completed, 1);
  // Long enough for the late-reward window after the hide to pass, which must not add a failure to
  // a completed request.
  Seconds(2.0);
  EXPECT_EQ(a.failed, 0);
  // The hidden callback moved the pacing clock on the main thread.
  EXPECT_GT(ads->LastTimeShowFullScreenAd, 0.0f);
}

TEST_F(BridgeTest, ABackupDisplayFailureFailsTheRequest) {
  Build();
  // MediationReady() is not called, so the backup network is the one with a rewarded ad to show.
  Backup().CompleteInitialization();
  Step();
  ASSERT_TRUE(Backup().FinishLoad(BackupFormat::Rewarded, true));
  Step();
  ASSERT_TRUE(admob->IsRewardedAdReady());
  Answers a;
  Rewarded(a);
  Step();
  // The ad is held here so that it can still raise a reward after its failure.
  auto ad = Backup().LastAd(BackupFormat::Rewarded);
  ASSERT_TRUE(ad && ad->Shown());
  ad->RaiseFailedToOpen("no content");
  Step(2);
  EXPECT_EQ(a.failed, 1);
  EXPECT_EQ(a.completed, 0);
  EXPECT_FALSE(bridge->RewardedPending());
  ad->RaiseReward();  // a reward after the failure is ignored
  Step(2);
  EXPECT_EQ(a.completed, 0);
}

TEST_F(BridgeTest, NoAdReadyFailsAtOnceAndResumingWithoutARequestDoesNothing) {
  Build();
  Answers a;
  Rewarded(a);
  // Checked without a step: with no ad ready the failure comes inside the request call.
  EXPECT_EQ(a.failed, 1);
  // Coming back from the background must not answer the finished request a second time.
  runtime->SendApplicationPause(true);
  runtime->SendApplicationPause(false);
  Seconds(2);
  EXPECT_EQ(a.failed, 1);
  EXPECT_EQ(a.completed, 0);
}

TEST_F(BridgeTest, OfflineTheRequestFailsLoadsRetryAndBackOnlineItsRetrySucceeds) {
  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
  Build();
  MediationReady(false);
  Max().RaiseLoadFailed(MediationFormat::Rewarded, RewardedUnit, -1009);
  Step();
  EXPECT_EQ(max->RetryRewardedAttempt(), 1);
  Answers a;
  Rewarded(a);
  EXPECT_EQ(a.failed, 1);  // the failure answer, at once
  EXPECT_FALSE(bridge->RewardedPending());  // nothing is left waiting
  // A baseline, since the log also holds the loads made during startup.
  const auto loadsBefore = Max().Calls().Count(std::string("Load REWARDED ") + RewardedUnit);
  engine::Application::SetInternetReachability(engine::InternetReachability::CarrierData);
  // 1.1 s covers one poll of the reachability, which runs once per second.
  Seconds(1.1);  // the poll sees the network back: the adapters load at once
  EXPECT_EQ(max->RetryRewardedAttempt(), 0);
  // Exactly one more load: the return of the network and the waiting retry must not both send one.
  EXPECT_EQ(Max().Calls().Count(std::string("Load REWARDED ") + RewardedUnit), loadsBefore + 1);
  Max().RaiseLoaded(MediationFormat::Rewarded, RewardedUnit);
  Step();
  // The same counters are used again, so `failed` keeps its 1 from the offline request and only
  // `completed` moves.
  Rewarded(a);  // the retry
  Step();
  Max().RaiseReward(RewardedUnit, Max().LastShowId());
  Step(2);
  EXPECT_EQ(a.completed, 1);
  EXPECT_EQ(a.failed, 1);
}

// --- interstitials -------------------------------------------------------------------------

TEST_F(BridgeTest, TheInterstitialGateClosesAtOnceBelowItAndExactlyOnceAbove) {
  Build();
  MediationReady();
  int closes = 0;
  // Level 6 is the last one below the gate and level 7 the first that may show an interstitial.
  // Below the gate the close callback still runs, inside the call, so the game's flow goes on.
  GameProgress::SetCurrentLevel(6);
  bridge->ShowInterstitialAd("win_next", true, [&] { ++closes; });
  EXPECT_EQ(closes, 1);
  // Gives a wrongly queued show time to reach the network before the check that there is none.
  Step(2);
  EXPECT_EQ(Max().Calls().Count(std::string("Show INTER ") + InterUnit), 0u);

  GameProgress::SetCurrentLevel(7);
  bridge->ShowInterstitialAd("win_next", true, [&] { ++closes; });
  Step();
  const int show = Max().LastShowId();
  ASSERT_GT(show, 0);
  Max().RaiseDisplayed(MediationFormat::Interstitial, InterUnit, show);
  Max().RaiseHidden(MediationFormat::Interstitial, InterUnit, show);
  Max().RaiseDisplayFailed(MediationFormat::Interstitial, InterUnit, show);  // a stray second answer
  Step(2);
  // One close from each request: the failure raised after the hide belongs to a show already
  // answered and adds nothing.
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(Count(Names(), "show_inter"), 0u);  // analytics still waits for readiness
  AnalyticsReady();
  Step();
  EXPECT_EQ(Count(Names(), "show_inter"), 1u);
}

// --- the ad network's queue ----------------------------------------------------------------

TEST_F(BridgeTest, SeventyEventsBeforeReadinessKeepTheNewest64AfterAppOpen) {
  Build();
  // 70 events into 64 places drop the oldest 6, e1 to e6, with one warning for each.
  for (int i = 1; i <= 70; ++i) AppLovinEvents::Track(EventName(i));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "<color=#00B4FF>[AppLovinEvents]</color> Queue đầy (64), đã bỏ event cũ nhất. MAX SDK vẫn chưa init?"));
  // Cleared so that the calls gathered below are those made once the network is initialised.
  Max().Calls().Clear();
  Max().RaiseInitialized();
  Step();
  std::vector<std::string> sent;
  for (const auto& c : Max().Calls().Calls()) {
    // 11 is the length of "TrackEvent " with its space, so what remains is the event's name and
    // any arguments.
    if (c.rfind("TrackEvent ", 0) == 0) sent.push_back(c.substr(11));
  }
  ASSERT_EQ(sent.size(), 65u);
  EXPECT_EQ(sent.front(), "app_open");
  // app_open takes index 0, so e7 sits at index 1 and e70 at index 64.
  for (int i = 7; i <= 70; ++i) EXPECT_EQ(sent[static_cast<std::size_t>(i - 6)], EventName(i));
}

TEST_F(BridgeTest, TheQueueAcceptsEventsFromManyThreads) {
  Build();
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([] {
      // 4 threads with 10 events each make 40, under the limit of 64, so a lost event could not be
      // explained by the queue being full.
      for (int i = 0; i < 10; ++i) AppLovinEvents::TrackCoins(5);
    });
  }
  for (auto& p : producers) p.join();
  // No frame has run since the threads ended, so everything is still queued.
  EXPECT_EQ(AppLovinEvents::PendingCount(), 40u);
  Max().RaiseInitialized();
  Step();
  EXPECT_EQ(AppLovinEvents::PendingCount(), 0u);
  EXPECT_EQ(Max().Calls().Count("TrackEvent virtual_resource_transaction"), 40u);
}

TEST_F(BridgeTest, ReadinessByPollingSendsOnThe60thTickAndAppOpenOnce) {
  Build();  // one tick ran
  AppLovinEvents::TrackCoins(-900);
  AppLovinEvents::TrackCoins(0);
  // Initialised without the event: only the poll finds out.
  Max().SdkInitialized.Clear();
  Max().RaiseInitialized();
  // With the tick from Build() this makes 59, one short of the poll; the single step after it is
  // the 60th.
  Step(58);
  EXPECT_EQ(Max().Calls().Count("TrackEvent"), 0u);
  Step();
  EXPECT_EQ(Max().Calls().Count("TrackEvent app_open"), 1u);
  EXPECT_TRUE(Max().Calls().Contains("TrackEvent virtual_resource_transaction value=-900 resource_type=COINS"));
  // Covers another whole polling interval, in which app_open must not be sent again.
  Step(61);
  EXPECT_EQ(Max().Calls().Count("TrackEvent app_open"), 1u);
}

// --- analytics senders ---------------------------------------------------------------------

TEST_F(BridgeTest, LevelEventsAreNamedWithTwoDigitsAndTutorialCompleteGoesOutOnce) {
  Build();
  AnalyticsReady();
  bridge->SendEventLoadLevel(5);
  bridge->SendEventLoadLevel(12);
  // Two completed levels give two level_end events but a single tutorial_complete; the stored
  // preference records that it went out.
  bridge->SendEventCompleteLevel(7, true, "complete", 0);
  bridge->SendEventCompleteLevel(8, true, "complete", 0);
  bridge->SendEventGameStart();
  // A deliberate repeat: the second call adds no second game_start.
  bridge->SendEventGameStart();
  Step();
  const auto names = Names();
  EXPECT_EQ(Count(names, "LoadLevel_05"), 1u);
  EXPECT_EQ(Count(names, "LoadLevel_12"), 1u);
  EXPECT_EQ(Count(names, "CompleteLevel_07"), 1u);
  EXPECT_EQ(Count(names, "level_end"), 2u);
  EXPECT_EQ(Count(names, "game_start"), 1u);
  Max().RaiseInitialized();
  Step();
  EXPECT_EQ(Max().Calls().Count("TrackEvent tutorial_complete"), 1u);
  EXPECT_EQ(engine::StoredPreferences::GetInt(Bridge::AppLovinTutorialCompleteKey, 0), 1);
}

TEST_F(BridgeTest, AfterQuitTheInstanceIsNoneAndLogsEachTime) {
  Build();
  EXPECT_EQ(Bridge::Instance(), bridge);
  runtime->Quit();
  EXPECT_EQ(Bridge::Instance(), nullptr);
  EXPECT_EQ(Bridge::Instance(), nullptr);
  // One error for each call after the quit; the successful call before it logs none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(BridgeTest, BoosterCountsReplaceEarlierEntriesOfTheSameName) {
  Build();
  AnalyticsReady();
  // "Bomb" is listed twice. The later count wins but the entry keeps its first position, so
  // booster_Bomb stays ahead of booster_BigCannon and holds 2.
  bridge->SendEventLevelBoosters(3, {{"Bomb", 1}, {"BigCannon", 1}, {"Bomb", 2}}, false, 4);
  Step();
  const auto events = Analytics().Events();
  ASSERT_EQ(events.size(), 1u);
  std::vector<std::string> names;
  for (const auto& p : events[0].Parameters) names.push_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"play_mode", "level", "success", "used_booster", "boosters_used",
                                             "booster_Bomb", "booster_BigCannon"}));
  EXPECT_EQ(events[0].Parameters[5].LongValue, 2);
  // The flag is sent as text, not as a number.
  EXPECT_EQ(events[0].Parameters[2].StringValue, "false");
}

// --- pacing and remote values --------------------------------------------------------------

class PacingTest : public SdkScene {
 protected:
  // Asks for an interstitial 45 s of game time after the last full-screen ad.
  bool ShownAtLevel(int level) {
    // Asks at the given level and returns whether an ad was shown. A shown ad is also closed and
    // replaced, so consecutive calls do not affect each other.
    services->SetLevelProvider([level] { return level; });
    // Moves the pacing clock back rather than waiting. 45 s separates the spacings under test: it
    // is refused by 60 and allowed by 0.
    ads->LastTimeShowFullScreenAd = AdsManagerOV::Now() - 45.0f;
    bool completed = false, notShown = false;
    ads->ShowInterstitialAd(false, [&] { completed = true; }, [&] { notShown = true; });
    Step();
    // The call log grows over the whole test, so a new show is seen as a count above the running
    // total.
    const bool shown = Max().Calls().Count(std::string("Show INTER ") + InterUnit) > shownBefore;
    if (shown) {
      ++shownBefore;
      Max().RaiseDisplayed(MediationFormat::Interstitial, InterUnit, Max().LastShowId());
      Max().RaiseHidden(MediationFormat::Interstitial, InterUnit, Max().LastShowId());
      Step(2);
      // Loads the next ad, so that a later refusal can only come from the pacing and not from a
      // missing ad.
      Max().RaiseLoaded(MediationFormat::Interstitial, InterUnit);
      Step();
      EXPECT_TRUE(completed);
    } else {
      EXPECT_TRUE(notShown);
    }
    return shown;
  }
  std::size_t shownBefore = 0;
};

TEST_F(PacingTest, Levels8And9BeforeAndAfterRemoteValues) {
  Build(false);
  MediationReady();
  // Level 8 still follows the start spacing: 45 s is less than 60 s. Level 9 follows AdDuration,
  // which is 0 until remote values arrive.
  EXPECT_FALSE(ShownAtLevel(8));  // start spacing 60 s
  EXPECT_TRUE(ShownAtLevel(9));   // AdDuration 0 before remote values
  AnalyticsReady();
  RemoteConfigAnswers(true);  // no remote values: the in-app default "60" applies
  ASSERT_TRUE(services->IsRemoteConfigReady());
  EXPECT_FLOAT_EQ(ads->AdDuration, 60.0f);
  // The same level and the same 45 s as the ad shown above; what changed is AdDuration, now 60.
  EXPECT_FALSE(ShownAtLevel(9));
  EXPECT_FALSE(ShownAtLevel(8));
}

TEST_F(PacingTest, ARemoteAddurationAppliesAndAFailedFetchLeavesItAtZero) {
  Build(false);
  AnalyticsReady();
  Remote().SetRemoteValue("adduration", "30");
  // Unusable text in one key must not keep the other keys from being applied.
  Remote().SetRemoteValue("adduration_start", "not a number");
  Remote().SetRemoteValue("banner_refresh_time", "20");
  Remote().SetRemoteValue("use_full_collapsible_banner", "true");
  RemoteConfigAnswers(true);
  EXPECT_FLOAT_EQ(ads->AdDuration, 30.0f);
  EXPECT_FLOAT_EQ(ads->AdDuration_Start, 60.0f);  // not a decimal integer: unchanged
  EXPECT_FLOAT_EQ(admob->bannerRefreshTime, 20.0f);
  EXPECT_TRUE(ads->IsUseFullCollapsibleBanner);
  EXPECT_EQ(OV::GetInt("adduration", 0), 30);

  runtime.reset();
  ResetStandins();
  Build(false);
  AnalyticsReady();
  Remote().SetRemoteValue("adduration", "30");
  // The fetch fails although a value is set, so nothing is activated, AdDuration stays 0 and
  // GetInt gives back the caller's fallback 7.
  RemoteConfigAnswers(false);
  EXPECT_FALSE(services->IsRemoteConfigReady());
  EXPECT_FLOAT_EQ(ads->AdDuration, 0.0f);
  EXPECT_EQ(OV::GetInt("adduration", 7), 7);
  EXPECT_EQ(Remote().Pending(RcStep::Activate), 0u);
}

TEST_F(PacingTest, ARewardedRequestRestartsTheSpacingEvenWithNothingReady) {
  Build(false);
  MediationReady(false);
  // A value far from the current time, so the clock being near now afterwards can only come from
  // the request.
  ads->LastTimeShowFullScreenAd = -100.0f;
  bool called = false;
  ads->ShowRewardedAd([&] { called = true; });
  Step();
  EXPECT_FALSE(called);
  EXPECT_NEAR(ads->LastTimeShowFullScreenAd, AdsManagerOV::Now(), 0.05f);
}

TEST_F(PacingTest, LoadFailuresRetryAfter2To64Seconds) {
  Build(false);
  MediationReady(false);
  const std::string load = std::string("Load INTER ") + InterUnit;
  // The delay doubles from 2 s with each failure and stops growing at 64 s; the second 64 checks
  // that limit.
  for (float delay : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) {
    SCOPED_TRACE(delay);
    const auto before = Max().Calls().Count(load);
    Max().RaiseLoadFailed(MediationFormat::Interstitial, InterUnit);
    Step();
    // Waiting to 0.1 s before the delay and then 0.1 s past it checks that the retry is neither
    // early nor late, and that it is a single load.
    Seconds(delay - 0.1);
    EXPECT_EQ(Max().Calls().Count(load), before);
    Seconds(0.2);
    EXPECT_EQ(Max().Calls().Count(load), before + 1);
  }
}

TEST_F(PacingTest, ConsentIsPassedAsStoredAndNeverAssumed) {
  struct Case {
    ConsentStatus stored;
    Standins::ConsentState consent, doNotSell;
  };
  // "Do not sell" is the opposite of the consent, except that an unknown answer stays unknown in
  // both.
  const Case cases[] = {
      {ConsentStatus::Unknown, Standins::ConsentState::Unknown, Standins::ConsentState::Unknown},
      {ConsentStatus::Granted, Standins::ConsentState::Granted, Standins::ConsentState::Denied},
      {ConsentStatus::Denied, Standins::ConsentState::Denied, Standins::ConsentState::Granted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    // Stored before Build(), because the consent is handed to the network while the scene starts
    // up.
    ConsentSettings::Set(c.stored);
    Build(false);
    EXPECT_EQ(Max().UserConsent(), c.consent);
    EXPECT_EQ(Max().DoNotSell(), c.doNotSell);
    EXPECT_TRUE(Max().Calls().Contains("InitializeSdk"));
    runtime.reset();
    ResetStandins();
  }
  // A stored number that is none of the known states must read as Unknown, not as some form of
  // consent.
  engine::StoredPreferences::SetInt(ConsentSettings::Key, 9);
  EXPECT_EQ(ConsentSettings::Get(), ConsentStatus::Unknown);
}

TEST_F(PacingTest, TheAnalyticsQueueIsBoundedWithOneWarning) {
  Build(false);
  // 20 more events than fit: event_0 to event_19 are dropped, so event_20 is the first one sent.
  // Here the overflow warns once in all, not once per dropped event.
  for (std::size_t i = 0; i < ServicesManagerOV::MaxQueuedEvents + 20; ++i) {
    services->LogEventFirebase("event_" + std::to_string(i));
  }
  EXPECT_EQ(services->QueuedEvents(), ServicesManagerOV::MaxQueuedEvents);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  AnalyticsReady();
  const auto names = Analytics().EventNames();
  ASSERT_EQ(names.size(), ServicesManagerOV::MaxQueuedEvents);
  EXPECT_EQ(names.front(), "event_20");
}

TEST_F(PacingTest, ParametersAreTypedAsTheAnalyticsSdkTakesThem) {
  enum class Mode { Easy, Hard };
  using P = Standins::AnalyticsParameter;
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", 3), P::Long("a", 3));
  // 3.5 is exact in both float and double, so the comparison needs no tolerance.
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", 3.5f), P::Double("a", 3.5));
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", true), P::Text("a", "true"));
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", nullptr), P::Text("a", ""));
  // This enum has registered names and is sent by name; the local Mode has none and falls back to
  // its number.
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", Olvane::Sdk::ConsentStatus::Denied), P::Text("a", "Denied"));
  // An unsigned 64-bit value goes out as text, unlike the plain int above.
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", std::uint64_t{7}), P::Text("a", "7"));
  EXPECT_EQ(ServicesManagerOV::ToFirebaseParameter("a", Mode::Hard), P::Text("a", "1"));
}

TEST_F(PacingTest, BannersFollowTheRemoteSwitchAndMRecHideNeedsItsSwitch) {
  Build(false);
  MediationReady();
  AnalyticsReady();
  Remote().SetRemoteValue("enable_banner_ads", "false");
  Remote().SetRemoteValue("enable_mrec_ads", "false");
  RemoteConfigAnswers(true);
  ads->ShowNormalBannerAd();
  // The switch stops the normal banner, while the collapsible one is still created on the backup
  // network.
  EXPECT_FALSE(max->IsBannerInQueue());
  ads->ShowCollabsibleBannerAd();
  EXPECT_TRUE(Backup().Calls().Contains("CreateBannerView bk-banner 1080 Bottom 1"));
  // With the MREC switch off, the hide request is not passed on to the network at all.
  ads->HideMRecAd();
  Step();
  EXPECT_FALSE(Max().Calls().Contains("HideAdView MREC max-mrec"));
}

// --- facade --------------------------------------------------------------------------------

TEST_F(BridgeTest, FacadeEdges) {
  Build();
  AnalyticsReady();
  OV::ShowAppOpen();
  EXPECT_FALSE(Backup().Calls().Contains("Show AppOpen bk-open"));
  // The remote values are not ready yet, so the caller's fallback comes back.
  EXPECT_FLOAT_EQ(OV::GetFloat("anything", 1.5f), 1.5f);
  OV::LogLevelLoaded(3);
  OV::LogHint(42);
  OV::LogFirebase("one", "key", 5);
  Step();
  const auto events = Analytics().Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Name, "LevelLoaded_003");
  EXPECT_TRUE(events[0].Parameters.empty());
  EXPECT_EQ(events[1].Name, "Hint_042");
  EXPECT_EQ(events[2].Parameters, (std::vector<Standins::AnalyticsParameter>{Standins::AnalyticsParameter::Long("key", 5)}));
  // Numbers are filled to three digits, longer ones are not cut, and the sign stands in front of
  // the digits: 3 gives 003, 1200 stays 1200 and -7 gives -007.
  EXPECT_EQ(BridgeOV::LevelEventName("LevelLoaded_", 1200), "LevelLoaded_1200");
  EXPECT_EQ(BridgeOV::LevelEventName("LevelLoaded_", -7), "LevelLoaded_-007");

  RemoteConfigAnswers(true);
  int ready = 0;
  // Registered after the values arrived, so the callback runs during registration, with no frame
  // in between.
  OV::OnRemoteConfigReady([&] { ++ready; });
  EXPECT_EQ(ready, 1);

  bridge->OpenRate();
  // Opening the store page takes the player out of the game, so the app-open ad on the way back is
  // held off.
  EXPECT_TRUE(ads->IsNextAppOpenSuppressed());
  ASSERT_FALSE(engine::Application::OpenedUrls().empty());
  EXPECT_EQ(engine::Application::OpenedUrls().back(),
            std::string(BridgeOV::StoreDetailsPage) + "?id=" + engine::Application::Identifier());
  bridgeOV->_general = OVGeneralSettings{};
  bridgeOV->_general->termsOfServiceUrl = "http://evil.example/terms";
  // The count is taken just before the call, so a refused page shows as no change.
  const auto opened = engine::Application::OpenedUrls().size();
  OV::TermsOfService();
  EXPECT_EQ(engine::Application::OpenedUrls().size(), opened);  // http:// is never opened
  OV::PrivacyPolicy();
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://olvane.games/privacy-policy");
}

TEST_F(BridgeTest, FeedbackMailNamesTheAppAndTheLevel) {
  Build();
  GameProgress::SetCurrentLevel(12);
  bridge->Support();
  const std::string url = engine::Application::OpenedUrls().back();
  // Searching at position 0 only makes this a test for the beginning of the address; the rest
  // varies with the device.
  EXPECT_EQ(url.rfind("mailto:support@olvane.games?subject=Quorvel%20-%20Feedback&body=feedBack%0A%0AApp%20name%3A%20Quorvel", 0), 0u);
  EXPECT_NE(url.find("Current%20Level%3A%2012%0A"), std::string::npos);
  // The body is checked before its percent-encoding, so spaces and line ends appear as they are.
  EXPECT_NE(OVHelpCenter::BuildBody().find("Model: Headless Device\n"), std::string::npos);
}

TEST_F(BridgeTest, ReachabilityPollsOncePerSecondAndAThrowingHandlerDoesNotStopOthers) {
  Build();
  std::vector<bool> seen;
  struct Thrower {
    void On(bool) { throw std::runtime_error("boom"); }
  } thrower;
  // Added ahead of the recording handler, so a recorded value proves that the exception did not
  // end the round of calls.
  NetworkOV::NetworkChanged().Add(engine::Action<bool>([](bool) { throw std::runtime_error("boom"); }));
  NetworkOV::NetworkChanged().Add(engine::Action<bool>([&](bool online) { seen.push_back(online); }));
  (void)thrower;
  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
  // The poll compares what it reads with its last reading, so a drop that ends between two polls
  // is not reported.
  engine::Application::SetInternetReachability(engine::InternetReachability::LocalNetwork);
  Seconds(1.1);
  EXPECT_TRUE(seen.empty());  // off and on within one interval
  // Changing from one kind of connection to another is no event; only going online or offline is.
  engine::Application::SetInternetReachability(engine::InternetReachability::CarrierData);
  Seconds(1.1);
  EXPECT_TRUE(seen.empty());  // still online
  engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
  Seconds(1.1);
  EXPECT_EQ(seen, (std::vector<bool>{false}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Olvane] NetworkChanged subscriber lỗi: boom"));
}

}  // namespace
}  // namespace sdktest

// --- the stand-ins' scripted answers -------------------------------------------------------

namespace sdktest {
namespace {

TEST(StandinAdScriptTest, ListedAnswersComeFirstThenTheSeedDecides) {
  using Standins::StandinAdAnswer;
  // Runs a whole script for one seed: results 0 to 39 are loads and 40 to 79 are shows, and the
  // first of each group comes from its list.
  auto draws = [](std::uint64_t seed) {
    Standins::StandinAdScriptSettings settings;
    settings.seed = seed;
    settings.loads = {StandinAdAnswer::NoFill};
    settings.shows = {StandinAdAnswer::Failure};
    settings.fillRate = 0.5;
    settings.noConnectionRate = 0.2;
    settings.showFailureRate = 0.5;
    Standins::StandinAdScript script(settings);
    std::vector<StandinAdAnswer> out;
    for (int i = 0; i < 40; ++i) out.push_back(script.NextLoad());
    for (int i = 0; i < 40; ++i) out.push_back(script.NextShow());
    return out;
  };
  const auto a = draws(7);
  EXPECT_EQ(a, draws(7));
  // Loads and shows keep the listed answers for both seeds, so the difference has to come from the
  // drawn ones.
  EXPECT_NE(a, draws(8));
  EXPECT_EQ(a[0], StandinAdAnswer::NoFill);
  EXPECT_EQ(a[40], StandinAdAnswer::Failure);
  // Every kind of answer turns up among the drawn ones, each where it belongs.
  for (StandinAdAnswer kind : {StandinAdAnswer::Fill, StandinAdAnswer::NoFill, StandinAdAnswer::NoConnection}) {
    // The search starts at 1 to leave out the listed answer and ends before 40, where the shows
    // begin.
    EXPECT_NE(std::find(a.begin() + 1, a.begin() + 40, kind), a.begin() + 40) << static_cast<int>(kind);
  }
  for (StandinAdAnswer kind : {StandinAdAnswer::Reward, StandinAdAnswer::Failure}) {
    EXPECT_NE(std::find(a.begin() + 41, a.end(), kind), a.end()) << static_cast<int>(kind);
  }
}

TEST_F(BridgeTest, ScriptedAnswersFailAShowRewardTheNextAndDropTheConnectionForAWhile) {
  using Standins::StandinAdAnswer;
  Standins::StandinAdScriptSettings settings;
  // The first two fills serve the two ads loaded at startup, the third the reload after the failed
  // show; the reload after the reward then finds no connection.
  settings.loads = {StandinAdAnswer::Fill, StandinAdAnswer::Fill, StandinAdAnswer::Fill, StandinAdAnswer::NoConnection};
  settings.shows = {StandinAdAnswer::Failure, StandinAdAnswer::Reward};
  // Draws are below 1, so a fill rate of 1 and a failure rate of 0 make later answers fills and
  // rewards whatever the seed is.
  settings.fillRate = 1.0;
  settings.showFailureRate = 0.0;
  settings.offlineSeconds = 6.0;
  auto script = std::make_shared<Standins::StandinAdScript>(settings);
  Standins::MediationAutoAnswers answers;
  answers.enabled = true;
  answers.initSeconds = 0.5;
  answers.loadSeconds = 0.5;
  answers.overlaySeconds = 2.0;
  answers.script = script;
  Max().SetAutoAnswers(answers);
  Build();
  Seconds(2.0);  // initialised, both ads loaded
  ASSERT_TRUE(bridge->IsRewardedAdReady());
  Answers a;
  Rewarded(a);
  // The answer comes well before the 2 s an overlay would take, since the ad never opened.
  Seconds(0.5);
  EXPECT_EQ(a.failed, 1);  // the first show fails to open
  EXPECT_EQ(a.completed, 0);
  Seconds(1.5);  // the reload, filled
  ASSERT_TRUE(bridge->IsRewardedAdReady());
  Rewarded(a);
  Seconds(0.5);
  // Half a second into a 2 s ad, so the request has no answer yet.
  EXPECT_TRUE(bridge->RewardedPending());  // on screen
  Seconds(3.0);                            // closes after its time with the reward
  EXPECT_EQ(a.completed, 1);
  EXPECT_EQ(a.failed, 1);
  // The reload after the reward finds no connection: offline for its time, then back.
  Seconds(0.5);
  EXPECT_EQ(engine::Application::InternetReachability(), engine::InternetReachability::NotReachable);
  // Longer than the 6 s offline time, so the drop has ended by itself.
  Seconds(6.5);
  EXPECT_NE(engine::Application::InternetReachability(), engine::InternetReachability::NotReachable);
  // Just the two requests asked for a show, so the failed one was not repeated on its own.
  EXPECT_EQ(script->ShowsAnswered(), 2u);
}

}  // namespace
}  // namespace sdktest
