/*
 * Game calls come in through one persistent component and go out to the OV facade, the
 * AppLovinEvents queue or both. Network callbacks travel the other way: RegisterAppLovinEvents
 * posts them to the main thread, where they count views and clicks and drive the rewarded state.
 * The member rewardedNotRewarded marks the rewarded request still open; reward, close, timeout and
 * a newer request compete to clear it, and the first one decides the answer. The statics outlive
 * any one component until ResetStatics.
 */
#include "sdk/Bridge.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/GameProgress.h"
#include "sdk/AppLovinEvents.h"
#include "sdk/OV.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/standins/MediationNetwork.h"

using Olvane::Sdk::AnalyticsParams;
using Olvane::Sdk::MainThreadDispatcher;
using Olvane::Sdk::OV;
using Olvane::Sdk::Standins::MediationFormat;
using Olvane::Sdk::Standins::MediationNetwork;

// State of one rewarded show. The lasting strong reference sits in the answer's fail closure, so
// dropping that closure frees the request, and a reward arriving later finds its weak pointer
// expired.
struct Bridge::RewardedRequest {
  std::string placement;
  int lv = 0;
  Callback completed;
  Callback failed;
  bool finished = false;
  std::weak_ptr<Answer> answer;  // the answer holds the request, not the other way round
};

namespace {

const bool g_hooks = [] {
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "Bridge.DisableMaxLogsInRelease",
                         [] { Bridge::DisableMaxLogsInRelease(); });
  return true;
}();

// Pads the number to two digits with the sign in front: 7 gives "07", 12 gives "12" and -3 gives
// "-03". The magnitude is a long long because negating the smallest int would overflow.
std::string LevelName(const char* prefix, int lv) {
  const long long magnitude = lv < 0 ? -static_cast<long long>(lv) : static_cast<long long>(lv);
  std::string name(prefix);
  if (lv < 0) name.push_back('-');
  if (magnitude < 10) name.push_back('0');
  name.append(std::to_string(magnitude));
  return name;
}

std::string OrUnknown(const std::string& text) { return text.empty() ? "unknown" : text; }

}  // namespace

// --- life cycle --------------------------------------------------------------------------

Bridge* Bridge::Instance() {
  (void)g_hooks;
  // Checked before anything else, so that a late call during shutdown cannot create a new object.
  // Callers must be ready for null.
  if (applicationIsQuitting) {
    engine::Log::Error(
        "[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  if (Bridge* live = instance.Get()) return live;
  std::lock_guard lock(lockObject);
  // Another caller may have registered a bridge while this one waited for the lock.
  if (Bridge* live = instance.Get()) return live;
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  // A bridge already present in the scene is adopted before a new one is created.
  Bridge* found = rt->FindFirst<Bridge>();
  if (!found) found = &engine::Object::Create("Bridge").AddComponent<Bridge>();
  found->Owner().KeepAcrossLoads();
  instance = engine::HandleOf(*found);
  return found;
}

// The first bridge to register wins. A later one destroys its whole owner object and returns
// before it touches the shared handle or the hooks.
void Bridge::OnCreate() {
  Bridge* registered = instance.Get();
  if (registered && registered != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
  RegisterAppLovinEvents();
}

void Bridge::OnStart() {
  if (instance.Get() != this) return;
  // The lambda asks CurrentLevelID on each call, so a provider set later through SetLevelProvider
  // takes effect without registering again.
  OV::SetLevelProvider([] { return CurrentLevelID(); });
}

void Bridge::OnApplicationQuit() { applicationIsQuitting = true; }

void Bridge::OnApplicationPause(bool paused) {
  // A resume counts as the ad closing when the mediation network did not report showing it. When
  // it did, its Hidden callback reports the close instead.
  if (!paused && !rewardedShownByMax) OnRewardedClosed();
}

void Bridge::DisableMaxLogsInRelease() { MediationNetwork::Instance().SetExtraParameter("disable_all_logs", "true"); }

void Bridge::SetLevelProvider(std::function<int()> provider) { levelProvider = std::move(provider); }

// Without a provider the level comes from the saved game progress.
int Bridge::CurrentLevelID() { return levelProvider ? levelProvider() : Quorvel::Meta::GameProgress::CurrentLevel(); }

// Zero, negative and NaN values fall back to 30 seconds. A request already running keeps its old
// limit, since the routine received its own copy.
void Bridge::SetRewardedTimeoutSeconds(float seconds) { rewardedTimeoutSeconds = seconds > 0 ? seconds : DefaultRewardedTimeoutSeconds; }

float Bridge::RewardedTimeoutSeconds() { return rewardedTimeoutSeconds; }

void Bridge::ResetStatics() {
  // The handlers must come off before the registered flag is cleared; otherwise the next
  // registration would add a second set and count each view and click twice.
  for (auto& remove : hookRemovers) remove();
  hookRemovers.clear();
  instance = {};
  applicationIsQuitting = false;
  appLovinAdEventsRegistered = false;
  levelProvider = nullptr;
  gameStartSent = false;
  rewardedTimeoutSeconds = DefaultRewardedTimeoutSeconds;
}

void Bridge::RegisterAppLovinEvents() {
  if (appLovinAdEventsRegistered) return;
  appLovinAdEventsRegistered = true;
  auto& sdk = MediationNetwork::Instance();
  // The network may call from any thread; the reactions run on the main thread.
  auto hook = [](auto& callbacks, std::function<void()> reaction) {
    // The callback's arguments are dropped; the reaction alone is queued for the main thread.
    const int id = callbacks.Add([reaction](auto&&...) { MainThreadDispatcher::Enqueue(reaction); });
    // The remover keeps a reference to the callback list, so that list must still exist when
    // ResetStatics runs.
    hookRemovers.push_back([&callbacks, id] { callbacks.Remove(id); });
  };
  hook(sdk.Events(MediationFormat::Interstitial).Displayed, [] { AppLovinEvents::TrackAdView(); });
  hook(sdk.Events(MediationFormat::Rewarded).Displayed, [] {
    AppLovinEvents::TrackAdView();
    // The bridge is looked up when the reaction runs, as it may have been destroyed since the
    // callback was queued.
    if (Bridge* b = instance.Get()) b->rewardedShownByMax = true;
  });
  // Clicks are counted for all four formats, whereas views are counted for interstitial and
  // rewarded ads.
  for (MediationFormat f : {MediationFormat::Banner, MediationFormat::Interstitial, MediationFormat::Rewarded,
                            MediationFormat::MRec}) {
    hook(sdk.Events(f).Clicked, [] { AppLovinEvents::TrackAdClicked(); });
  }
  hook(sdk.Events(MediationFormat::Rewarded).Hidden, [] {
    if (Bridge* b = instance.Get()) b->OnRewardedClosed();
  });
  // A failed display takes the same path as a close, so it is answered after the grace period.
  hook(sdk.Events(MediationFormat::Rewarded).DisplayFailed, [] {
    if (Bridge* b = instance.Get()) b->OnRewardedClosed();
  });
}

// --- ads ---------------------------------------------------------------------------------

void Bridge::ShowInterstitialAd(const std::string& placement, bool ignoreAdDuration, Callback close) {
  // The flag is shared because the closure is copied into both callbacks; a plain captured bool
  // would give each copy its own state and could run close twice.
  auto closed = std::make_shared<bool>(false);
  auto closeOnce = [closed, close] {
    if (*closed) return;
    *closed = true;
    if (close) close();
  };
  const int gate = OV::GetInt("interstitial_ad_start_level", 6);
  // With a gate of 6, level 7 is the first that may show an ad; level 6 goes straight to closeOnce
  // so the game flow continues.
  if (CurrentLevelID() >= gate + 1) {
    // Read before the show, so the event carries the level the ad was requested on even if the
    // player has moved on by the time it closes.
    const int lv = CurrentLevelID();
    auto self = engine::HandleOf(*this);
    OV::ShowInterstitial(
        ignoreAdDuration,
        [self, placement, lv, closeOnce] {
          if (Bridge* b = self.Get()) b->SendEventShowInter(placement, lv);
          closeOnce();
        },
        closeOnce);
    return;
  }
  closeOnce();
}

// Ends one answer as not rewarded. It takes the pointer by value because callers pass the member
// itself, which is reset here. The slot is emptied and the closure moved out before the callback
// runs, so a callback that starts another show does not find this request still open.
void Bridge::FailPending(std::shared_ptr<Answer> answer) {
  if (!answer) return;
  if (rewardedNotRewarded == answer) rewardedNotRewarded.reset();
  auto fail = std::move(answer->fail);
  answer->fail = nullptr;
  if (fail) fail();
}

void Bridge::ShowRewardedAd(Callback completed, Callback failed, const std::string& placement, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  // Both events go out before readiness is checked, so they count requests and not ads shown.
  SendEventShowReward(placement, lv);
  AppLovinEvents::TrackRewardedOpportunity();
  // An earlier open request is failed first; its callback runs before the new request exists.
  if (rewardedNotRewarded) FailPending(rewardedNotRewarded);

  auto request = std::make_shared<RewardedRequest>();
  request->placement = placement;
  request->lv = lv;
  request->completed = std::move(completed);
  request->failed = std::move(failed);

  if (!OV::IsRewardedReady()) {
    // No answer is stored on this path, so RewardedPending stays false and no timeout starts.
    request->finished = true;
    if (request->failed) request->failed();
    return;
  }
  auto answer = std::make_shared<Answer>();
  request->answer = answer;
  // This closure keeps the request alive, and the finished flag makes a second answer harmless to
  // the caller.
  answer->fail = [request] {
    if (request->finished) return;
    request->finished = true;
    if (request->failed) request->failed();
  };
  // The slot and the flag are set before the show call, so that a callback arriving during that
  // call already finds them in place.
  rewardedNotRewarded = answer;
  rewardedShownByMax = false;
  auto self = engine::HandleOf(*this);
  std::weak_ptr<RewardedRequest> weakRequest = request;
  OV::ShowRewardedAd(
      [self, weakRequest] {
        auto request = weakRequest.lock();
        if (!request) return;  // answered and gone already
        Bridge* b = self.Get();
        auto answer = request->answer.lock();
        // The slot is cleared only if it still belongs to this request; a newer request may have
        // taken it.
        if (b && answer && b->rewardedNotRewarded == answer) b->rewardedNotRewarded.reset();
        // Dropping the closure withdraws the failed answer. The local shared pointer keeps the
        // request alive for the lines below.
        if (answer) answer->fail = nullptr;
        if (request->finished) return;
        // Set before the callback, so a repeated reward cannot complete the request twice.
        request->finished = true;
        if (b) b->SendEventCompleteReward(request->placement, request->lv);
        if (request->completed) request->completed();
      },
      [self, weakAnswer = std::weak_ptr<Answer>(answer)] {
        // Nothing could show it, or the backup network failed to open it.
        Bridge* b = self.Get();
        // The weak pointer expires once nothing holds the answer, and a late failure then does
        // nothing.
        if (auto pending = weakAnswer.lock(); b && pending) b->FailPending(pending);
      });
  StartRoutine(RewardedTimeout(answer, rewardedTimeoutSeconds));
}

// The routine holds the answer strongly, so its address cannot be reused while it waits and the
// pointer comparison identifies exactly this request. If the request was answered meanwhile, the
// slot is empty or holds another answer and nothing happens.
engine::Routine Bridge::RewardedTimeout(std::shared_ptr<Answer> pending, float seconds) {
  co_await engine::WaitRealSeconds(seconds);
  if (rewardedNotRewarded == pending) FailPending(pending);
}

// A close does not fail the request at once, because the reward may arrive after it. With a close
// at 10.0 s and a reward at 10.4 s, completed runs and the check at 11.0 s finds nothing; without
// the reward, failed runs at 11.0 s. Repeated close signals start several routines, but the first
// to fail the request empties the slot for the rest.
void Bridge::OnRewardedClosed() {
  if (!rewardedNotRewarded) return;
  StartRoutine(CloseGrace(rewardedNotRewarded));
}

engine::Routine Bridge::CloseGrace(std::shared_ptr<Answer> pending) {
  co_await engine::WaitRealSeconds(RewardGraceSeconds);
  if (rewardedNotRewarded == pending) FailPending(pending);
}

bool Bridge::IsInterstitialAdReady() const { return OV::IsInterstitialReady(); }
bool Bridge::IsRewardedAdReady() const { return OV::IsRewardedReady(); }
void Bridge::ShowNormalBannerAd() { OV::ShowMaxBanner(); }
void Bridge::ShowCollabsibleBannerAd() { OV::ShowAdmobBanner(); }
void Bridge::HideBannerAd() { OV::HideBanner(); }
void Bridge::ShowMRecAd() { OV::ShowMRec(); }
void Bridge::HideMRecAd() { OV::HideMRec(); }
void Bridge::ShowAppOpenAd() { OV::ShowAppOpen(); }

// --- links -------------------------------------------------------------------------------

void Bridge::OpenRate() {
  // Set before the rating page opens, so that it is in place when the player comes back.
  OV::SuppressNextAppOpen();
  OV::OpenRate();
}
void Bridge::TermsOfService() { OV::TermsOfService(); }
void Bridge::PrivacyPolicy() { OV::PrivacyPolicy(); }
void Bridge::Support() { OV::SendFeedback(); }

// --- analytics ---------------------------------------------------------------------------

void Bridge::SendEventToFirebase(const std::string& name) { OV::LogFirebase(name); }

void Bridge::SendEventGameStart() {
  // Sent once until ResetStatics, however often the game calls this.
  if (gameStartSent) return;
  gameStartSent = true;
  OV::LogFirebase("game_start");
}

void Bridge::SendEventShopOpen() {
  AppLovinEvents::TrackShopEnter();
  OV::LogFirebase("shop_open");
}

void Bridge::SendEventLoadLevel(int lv) {
  // Throughout these event methods, a level below 1 means the current one, so callers may pass 0.
  if (lv < 1) lv = CurrentLevelID();
  AppLovinEvents::TrackLevelStart(lv);
  OV::LogFirebase(LevelName("LoadLevel_", lv));
  OV::LogLevelStart("play_normal", lv);
}

void Bridge::SendEventCompleteLevel(int lv, bool isWin, const std::string& reason, int adduration) {
  if (lv < 1) lv = CurrentLevelID();
  if (isWin) {
    AppLovinEvents::TrackLevelComplete(lv);
    // The stored key limits the tutorial event to the first win recorded in the preferences,
    // across restarts. A loss skips this whole block and reports just the level end.
    if (!engine::StoredPreferences::HasKey(AppLovinTutorialCompleteKey)) {
      engine::StoredPreferences::SetInt(AppLovinTutorialCompleteKey, 1);
      AppLovinEvents::TrackTutorialComplete();
    }
    OV::LogFirebase(LevelName("CompleteLevel_", lv));
  }
  OV::LogLevelEnd("play_normal", lv, isWin, reason, static_cast<float>(adduration));
}

void Bridge::SendEventShowReward(const std::string& placement, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  OV::LogFirebase("show_reward", AnalyticsParams{{"placement", OrUnknown(placement)}, {"level", lv}});
}

void Bridge::SendEventCompleteReward(const std::string& placement, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  OV::LogFirebase("complete_reward", AnalyticsParams{{"placement", OrUnknown(placement)}, {"level", lv}});
}

void Bridge::SendEventShowInter(const std::string& placement, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  OV::LogFirebase("show_inter", AnalyticsParams{{"placement", OrUnknown(placement)}, {"level", lv}});
}

void Bridge::SendEventRevive(int attemptNumber, int reviveNumber, const std::string& method, int extraMoves, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  OV::LogFirebase("level_revive", AnalyticsParams{{"play_mode", "play_normal"},
                                                  {"level", lv},
                                                  {"attempt_number", attemptNumber},
                                                  {"revive_number", reviveNumber},
                                                  {"revive_method", OrUnknown(method)},
                                                  {"extra_moves", extraMoves}});
}

void Bridge::SendEventLevelWinMoves(int movesUsed, int movesTotal, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  // The moves left are derived here without clamping: 18 used of 25 gives 7, and using more than
  // the total gives a negative number.
  OV::LogFirebase("level_win_moves", AnalyticsParams{{"play_mode", "play_normal"},
                                                     {"level", lv},
                                                     {"moves_used", movesUsed},
                                                     {"moves_total", movesTotal},
                                                     {"moves_left", movesTotal - movesUsed}});
}

void Bridge::SendEventLevelWinAttempts(int attemptNumber, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  OV::LogFirebase("level_win_attempts",
                  AnalyticsParams{{"play_mode", "play_normal"}, {"level", lv}, {"attempt_number", attemptNumber}});
}

void Bridge::SendEventLevelBoosters(int boostersUsed, const std::vector<std::pair<std::string, int>>& perBooster,
                                    bool isWin, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  AnalyticsParams params{{"play_mode", "play_normal"},
                         {"level", lv},
                         {"success", isWin},
                         {"used_booster", boostersUsed > 0},
                         {"boosters_used", boostersUsed}};
  // Each booster becomes its own parameter: "hammer" with count 2 is sent as booster_hammer = 2,
  // and an empty name as booster_unknown.
  for (const auto& [name, count] : perBooster) params.Set("booster_" + OrUnknown(name), count);
  OV::LogFirebase("level_boosters", params);
}

void Bridge::SendEventBoosterUse(const std::string& booster, int useNumber, int attemptNumber, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  AppLovinEvents::TrackUseProp();
  OV::LogFirebase("booster_use", AnalyticsParams{{"play_mode", "play_normal"},
                                                 {"level", lv},
                                                 {"booster", OrUnknown(booster)},
                                                 {"use_number", useNumber},
                                                 {"attempt_number", attemptNumber}});
}

void Bridge::SendEventResource(const std::string& flow, const std::string& resource, int amount,
                               const std::string& reason, const std::string& itemId, int balance, int lv) {
  if (lv < 1) lv = CurrentLevelID();
  // The flow is part of the event name, so "earn" gives "resource_earn". Unlike the placement and
  // booster events, empty texts are passed on unchanged.
  OV::LogFirebase("resource_" + flow, AnalyticsParams{{"play_mode", "play_normal"},
                                                      {"level", lv},
                                                      {"resource", resource},
                                                      {"amount", amount},
                                                      {"reason", reason},
                                                      {"item_id", itemId},
                                                      {"balance", balance}});
}
