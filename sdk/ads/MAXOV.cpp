/*
 * Drives the mediation network through its whole cycle: consent, start-up, loading, showing and
 * revenue reports. Initialize subscribes to the start-up event, and its handler then subscribes to
 * each ad format and requests the first loads. Network events are turned into dispatcher jobs, so
 * the state below is changed on the main thread only if the public methods are called there too.
 * Interstitials share one pair of callbacks guarded by a show id, while rewarded shows each have
 * their own map entry. Closing or failing a full-screen ad requests the next one, and a failed
 * load is retried after a growing delay.
 */
#include "sdk/ads/MAXOV.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "sdk/ads/AdsManagerOV.h"
#include "sdk/core/ConsentSettings.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/OVDebug.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/standins/AnalyticsService.h"
#include "sdk/standins/AttributionService.h"

namespace Olvane::Sdk {

using Standins::ConsentState;
using Standins::MediationAdInfo;
using Standins::MediationError;
using Standins::MediationNetwork;

namespace {

MediationNetwork& Sdk() { return MediationNetwork::Instance(); }

bool AdsDisabled() { return AdsManagerOV::AdsAreDisabled(); }

// Keeps the start-up steps independent: a step that throws a standard exception is logged, and the
// steps after it still run.
void Guarded(const char* what, void (MAXOV::*step)(), MAXOV& self) {
  try {
    (self.*step)();
  } catch (const std::exception& e) {
    OVDebug::LogError(std::string(what) + e.what());
  }
}

}  // namespace

// Wraps a handler so that it receives the live adapter as its first argument. The arguments are
// captured by value because the job runs after the network's own call has returned. Handlers
// should use that adapter argument and not capture this, since the handle check is what covers a
// destroyed adapter.
template <class... Args, class Fn>
void MAXOV::Subscribe(Standins::Callbacks<Args...>& callbacks, Fn handler) {
  auto self = engine::HandleOf(*this);
  const int id = callbacks.Add([self, handler](Args... args) {
    // The network may call from its own thread: the handling runs on the main thread.
    MainThreadDispatcher::Enqueue([self, handler, args...] {
      // Unsubscribing does not withdraw jobs already queued; this check drops those that arrive
      // after the adapter is gone.
      if (MAXOV* adapter = self.Get()) handler(*adapter, args...);
    });
  });
  // The list is held by reference, so it must outlive this adapter. The lists used here belong to
  // the network singleton.
  unsubscribers.push_back([&callbacks, id] { callbacks.Remove(id); });
}

void MAXOV::OnDestroy() {
  for (auto& unsubscribe : unsubscribers) unsubscribe();
  unsubscribers.clear();
}

void MAXOV::LoadAdsSettings() {
  const auto settings = MAXSettings::LoadInstance();
  // Without settings the ids keep their values, empty by default, and each format's initialiser
  // returns early on an empty id.
  if (!settings) return;
  bannerAdUnitId = settings->androidBannerAdUnitID;
  interstitialAdUnitId = settings->androidInterstitialAdUnitID;
  rewardedAdUnitId = settings->androidRewardedAdUnitID;
  mrecAdUnitId = settings->androidMrecAdUnitID;
}

void MAXOV::Initialize() {
  if (isInitialized) return;
  // Initialize can run again before start-up has finished, for instance from OnNetworkRestored.
  // The flag keeps the handler from being added twice, and subscribing before InitializeSdk
  // ensures the event is not missed.
  if (!hasSubscribedSdkInit) {
    hasSubscribedSdkInit = true;
    Subscribe(Sdk().SdkInitialized, [](MAXOV& self) { self.OnMaxSdkInitialized(); });
  }
  // The player's own answer goes to the network; an unanswered question stays unknown.
  const ConsentStatus consent = ConsentSettings::Get();
  // The cast needs ConsentStatus and ConsentState to number their values alike; a change to one
  // enumeration must be made in the other.
  const ConsentState state = static_cast<ConsentState>(static_cast<int>(consent));
  Sdk().SetUserConsent(state);
  // Do-not-sell is the reverse of consent: Granted becomes Denied and Denied becomes Granted. Both
  // answers are set before InitializeSdk so that the network starts with them.
  Sdk().SetDoNotSell(consent == ConsentStatus::Granted  ? ConsentState::Denied
                     : consent == ConsentStatus::Denied ? ConsentState::Granted
                                                        : ConsentState::Unknown);
  Sdk().InitializeSdk();
}

void MAXOV::OnMaxSdkInitialized() {
  // A repeated start-up event must stop here, or all formats would be subscribed twice and each
  // paid impression reported twice.
  if (isInitialized) return;
  isInitialized = true;
  if (!AdsDisabled()) {
    Guarded("MAX InitializeBannerAd lỗi: ", &MAXOV::InitializeBannerAd, *this);
    Guarded("MAX InitializeInterstitialAd lỗi: ", &MAXOV::InitializeInterstitialAd, *this);
    Guarded("MAX InitializeMRecAds lỗi: ", &MAXOV::InitializeMRecAds, *this);
  }
  // Rewarded ads are set up even when ads are disabled; the flag covers only the three formats
  // above.
  Guarded("MAX InitializeRewardedAd lỗi: ", &MAXOV::InitializeRewardedAd, *this);
  AdsManagerOV* manager = AdsManagerOV::Instance();
  if (manager && manager->testMode) ShowMediationDebugger();
}

void MAXOV::InitializeBannerAd() {
  if (bannerAdUnitId.empty()) return;
  auto& events = Sdk().Events(Format::Banner);
  Subscribe(events.Loaded, [](MAXOV& self, std::string, MediationAdInfo) {
    // ShowBannerAd may have been called before the banner was loaded. It then only set
    // isBannerInQueue, and this handler completes the request.
    self.isBannerAdReady = true;
    if (self.isBannerInQueue) self.ShowBannerAd();
  });
  Subscribe(events.LoadFailed, [](MAXOV&, std::string, MediationError) {});
  Subscribe(events.Clicked, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Expanded, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Collapsed, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.RevenuePaid,
            [](MAXOV& self, std::string unit, MediationAdInfo info) { self.TrackAdImpression(unit, info); });
  Sdk().CreateBanner(bannerAdUnitId, "BottomCenter", 1.0f, 1.0f, 1.0f, 1.0f);
  // OnNetworkRestored reloads the banner only when this is set, so it never asks for one that was
  // not created.
  bannerCreated = true;
}

void MAXOV::InitializeInterstitialAd() {
  if (interstitialAdUnitId.empty()) return;
  auto& events = Sdk().Events(Format::Interstitial);
  Subscribe(events.Loaded, [](MAXOV& self, std::string unit, MediationAdInfo) {
    // Events arrive for the whole format, so the unit is compared before any state is changed. A
    // successful load restarts the delays at their shortest.
    if (unit == self.interstitialAdUnitId) self.retryInterstitialAttempt = 0;
  });
  Subscribe(events.LoadFailed, [](MAXOV& self, std::string unit, MediationError) {
    if (unit != self.interstitialAdUnitId) return;
    ++self.retryInterstitialAttempt;
    // Three failures in a row make the third wait 8 seconds. The name passed here must match the
    // one OnNetworkRestored gives to CancelInvoke.
    self.Invoke("LoadInterstitialAd", RetryDelay(self.retryInterstitialAttempt), [&self] { self.LoadInterstitialAd(); });
  });
  Subscribe(events.Displayed, [](MAXOV& self, std::string unit, MediationAdInfo info) {
    // The show id keeps a late event of an earlier interstitial from marking the current one as
    // displayed.
    if (unit == self.interstitialAdUnitId && info.ShowId == self.interstitialShowId) self.interstitialDisplayed = true;
  });
  Subscribe(events.Clicked, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Hidden, [](MAXOV& self, std::string unit, MediationAdInfo info) {
    if (unit != self.interstitialAdUnitId) return;
    AdsManagerOV::MarkFullScreenClosed();
    // Hidden alone does not count as success: if no Displayed event came for this show, onNotShown
    // is answered instead of onCompleted. The reload below happens either way, even for an
    // outdated show id.
    if (info.ShowId == self.interstitialShowId) self.ResolveInterstitial(self.interstitialDisplayed);
    self.LoadInterstitialAd();
  });
  Subscribe(events.DisplayFailed, [](MAXOV& self, std::string unit, MediationError, MediationAdInfo info) {
    if (unit != self.interstitialAdUnitId) return;
    // A failed display does not move the spacing mark, since no ad was closed.
    if (info.ShowId == self.interstitialShowId) self.ResolveInterstitial(false);
    self.LoadInterstitialAd();
  });
  Subscribe(events.RevenuePaid,
            [](MAXOV& self, std::string unit, MediationAdInfo info) { self.TrackAdImpression(unit, info); });
  LoadInterstitialAd();
}

void MAXOV::InitializeMRecAds() {
  if (mrecAdUnitId.empty() || mrecCreated) return;
  const float density = Sdk().ScreenDensity();
  // Pixels are divided by the density before placing the ad. For 1080 x 2400 at density 2.625, w
  // is 411 and h is 914, so x is 111 / 2 = 55 in integer division and y is 564: centred for a
  // width of 300, with its top 350 above the bottom edge.
  const float wf = static_cast<float>(engine::Screen::Width()) / density;
  const float hf = static_cast<float>(engine::Screen::Height()) / density;
  const int w = static_cast<int>(std::nearbyint(wf));  // halves to even
  const int h = static_cast<int>(std::nearbyint(hf));
  const int x = (w - 300) / 2;
  const int y = h - 350;
  auto& events = Sdk().Events(Format::MRec);
  Subscribe(events.Loaded, [](MAXOV& self, std::string, MediationAdInfo) {
    // Covers a rectangle requested before it had loaded; HideMRecAd clears the flag, so a later
    // load stays hidden.
    if (self.isMRecAdInQueue) Sdk().ShowAdView(Format::MRec, self.mrecAdUnitId);
  });
  Subscribe(events.LoadFailed, [](MAXOV&, std::string, MediationError) {});
  Subscribe(events.Clicked, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Expanded, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Collapsed, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.RevenuePaid,
            [](MAXOV& self, std::string unit, MediationAdInfo info) { self.TrackAdImpression(unit, info); });
  Sdk().CreateMRec(mrecAdUnitId, x, y);
  mrecCreated = true;
}

void MAXOV::InitializeRewardedAd() {
  if (rewardedAdUnitId.empty()) return;
  auto& events = Sdk().Events(Format::Rewarded);
  Subscribe(events.Loaded, [](MAXOV& self, std::string, MediationAdInfo) { self.retryRewardedAttempt = 0; });
  Subscribe(events.LoadFailed, [](MAXOV& self, std::string, MediationError) {
    ++self.retryRewardedAttempt;
    self.Invoke("LoadRewardedAd", RetryDelay(self.retryRewardedAttempt), [&self] { self.LoadRewardedAd(); });
  });
  Subscribe(events.Displayed, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Clicked, [](MAXOV&, std::string, MediationAdInfo) {});
  Subscribe(events.Hidden, [](MAXOV& self, std::string, MediationAdInfo info) {
    AdsManagerOV::MarkFullScreenClosed();
    // A show closed without its reward would otherwise stay listed for the whole run.
    if (self.rewardedShows.count(info.ShowId) > 0) self.StartRoutine(self.ForgetRewardedShow(info.ShowId));
    self.LoadRewardedAd();
  });
  Subscribe(events.DisplayFailed, [](MAXOV& self, std::string, MediationError, MediationAdInfo info) {
    auto it = self.rewardedShows.find(info.ShowId);
    if (it != self.rewardedShows.end()) {
      // The callback is moved out first because erasing the entry destroys it. With the entry
      // gone, a later event for the same show finds nothing to answer.
      auto notShown = std::move(it->second.onNotShown);
      self.rewardedShows.erase(it);
      if (notShown) MainThreadDispatcher::Enqueue(std::move(notShown));
    }
    self.LoadRewardedAd();
  });
  Subscribe(events.RewardReceived, [](MAXOV& self, std::string, MediationAdInfo info) {
    // Only the show the reward belongs to is answered, once.
    auto it = self.rewardedShows.find(info.ShowId);
    // The entry is missing when the show was already answered or when ForgetRewardedShow has
    // dropped it.
    if (it == self.rewardedShows.end()) return;
    auto reward = std::move(it->second.onReward);
    self.rewardedShows.erase(it);
    self.OnRewardEarned = nullptr;
    if (reward) MainThreadDispatcher::Enqueue(std::move(reward));
  });
  Subscribe(events.RevenuePaid,
            [](MAXOV& self, std::string unit, MediationAdInfo info) { self.TrackAdImpression(unit, info); });
  LoadRewardedAd();
}

// Leaves the entry in place for LateRewardSeconds after closing, so a reward arriving 1 second
// after Hidden is still paid, and one after 3 seconds is not. Dropping the entry runs neither
// callback, and erasing an id that the reward has already removed does nothing.
engine::Routine MAXOV::ForgetRewardedShow(int showId) {
  co_await engine::WaitRealSeconds(LateRewardSeconds);
  rewardedShows.erase(showId);
}

bool MAXOV::IsInterstitialAdReady() const {
  // Before the first load request the answer is false without asking the network, as when ads were
  // disabled at start-up.
  return interstitialLoadRequested && !interstitialAdUnitId.empty() &&
         Sdk().IsReady(Format::Interstitial, interstitialAdUnitId);
}

bool MAXOV::IsRewardedAdReady() const {
  return rewardedLoadRequested && !rewardedAdUnitId.empty() && Sdk().IsReady(Format::Rewarded, rewardedAdUnitId);
}

void MAXOV::ShowInterstitialAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  if (!IsInterstitialAdReady()) {
    // Called directly, whereas the answers given through ResolveInterstitial are queued; callers
    // must allow for both.
    if (onNotShown) onNotShown();
    return;
  }
  OnInterstitialCompleted = std::move(onCompleted);
  OnInterstitialNotShown = std::move(onNotShown);
  // Cleared before Show so that the flag of the previous ad cannot count for this one.
  interstitialDisplayed = false;
  interstitialShowId = Sdk().Show(Format::Interstitial, interstitialAdUnitId);
  // An id of 0 means that no show was started. No event can be matched to it, so the caller is
  // answered now.
  if (interstitialShowId == 0) ResolveInterstitial(false);
}

// Answers the current show once: one callback is taken, the other is dropped and the id returns to
// 0, so later events of that show no longer match. Both members are set to null explicitly because
// a moved-from std::function has no specified content.
void MAXOV::ResolveInterstitial(bool shown) {
  auto taken = shown ? std::move(OnInterstitialCompleted) : std::move(OnInterstitialNotShown);
  OnInterstitialCompleted = nullptr;
  OnInterstitialNotShown = nullptr;
  interstitialDisplayed = false;
  interstitialShowId = 0;
  if (taken) MainThreadDispatcher::Enqueue(std::move(taken));
}

void MAXOV::ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  OnRewardEarned = onCompleted;
  const int showId = Sdk().Show(Format::Rewarded, rewardedAdUnitId);
  if (showId == 0) {
    OnRewardEarned = nullptr;
    if (onNotShown) MainThreadDispatcher::Enqueue(std::move(onNotShown));
    return;
  }
  // Each show has its own entry, so a reward for show 7 cannot reach the caller of show 8. The
  // entry is made after Show returns its id; the reward handler is queued and finds it there.
  rewardedShows[showId] = RewardedShow{std::move(onCompleted), std::move(onNotShown)};
}

void MAXOV::ShowBannerAd() {
  if (AdsDisabled()) return;
  // The wish is recorded even when the banner has not loaded, and the Loaded handler calls this
  // method again. isShowingBannerAd keeps repeated calls from showing the view twice.
  isBannerInQueue = true;
  if (isBannerAdReady && !isShowingBannerAd) {
    isShowingBannerAd = true;
    Sdk().ShowAdView(Format::Banner, bannerAdUnitId);
  }
}

void MAXOV::HideBannerAd() {
  // Cleared even if nothing is on screen; otherwise a banner still loading would appear after it
  // was hidden.
  isBannerInQueue = false;
  if (isShowingBannerAd) {
    isShowingBannerAd = false;
    Sdk().HideAdView(Format::Banner, bannerAdUnitId);
  }
}

void MAXOV::ShowMRecAd() {
  isMRecAdInQueue = true;
  Sdk().ShowAdView(Format::MRec, mrecAdUnitId);
}

void MAXOV::HideMRecAd() {
  isMRecAdInQueue = false;
  Sdk().HideAdView(Format::MRec, mrecAdUnitId);
}

void MAXOV::ShowMediationDebugger() {
  if (isInitialized) Sdk().ShowMediationDebugger();
}

void MAXOV::OnNetworkRestored() {
  // Start-up has not completed, so it is attempted again; there are no loads to repair yet.
  if (!isInitialized) {
    Initialize();
    return;
  }
  const bool disabled = AdsDisabled();
  if (!disabled && !IsInterstitialAdReady()) {
    // A pending retry is replaced by a load right now, for example one with 32 seconds to wait
    // after a fifth failure. Left in place it would request a second load later. Resetting the
    // count makes the next failure wait 2 seconds again.
    CancelInvoke("LoadInterstitialAd");
    retryInterstitialAttempt = 0;
    LoadInterstitialAd();
  }
  if (!IsRewardedAdReady()) {
    CancelInvoke("LoadRewardedAd");
    retryRewardedAttempt = 0;
    LoadRewardedAd();
  }
  if (!disabled) {
    if (mrecCreated) Sdk().Load(Format::MRec, mrecAdUnitId);
    if (bannerCreated) Sdk().Load(Format::Banner, bannerAdUnitId);
  }
}

void MAXOV::LoadInterstitialAd() {
  Sdk().Load(Format::Interstitial, interstitialAdUnitId);
  interstitialLoadRequested = true;
}

void MAXOV::LoadRewardedAd() {
  Sdk().Load(Format::Rewarded, rewardedAdUnitId);
  rewardedLoadRequested = true;
}

// The attempt is clamped to 1..6 before the power is taken, so 0 still waits 2 seconds and 9 waits
// 64.
float MAXOV::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, std::max(1, attempt)))); }

std::string MAXOV::MapAdFormat(const std::string& format) {
  std::string upper = format;
  // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first. The comparison ignores case: "Inter" gives "interstitial", and a name not listed gives
  // "unknown".
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "REWARDED") return "rewarded";
  if (upper == "INTER") return "interstitial";
  if (upper == "BANNER") return "banner";
  if (upper == "APPOPEN") return "appopen";
  if (upper == "MREC") return "mrec";
  if (upper == "NATIVE") return "native";
  return "unknown";
}

// Sends the same revenue to analytics, to attribution both as ad revenue and as an event, and to
// the services log if there is a services manager. Analytics receives the network's own format
// name, while the services log receives the name from MapAdFormat.
void MAXOV::TrackAdImpression(const std::string& unit, const MediationAdInfo& info) {
  using Standins::AnalyticsParameter;
  const double revenue = info.Revenue;
  Standins::AnalyticsService::Instance().LogEvent(
      "ad_impression", {AnalyticsParameter::Text("ad_platform", "AppLovin"),
                        AnalyticsParameter::Text("ad_source", info.NetworkName),
                        AnalyticsParameter::Text("ad_unit_name", unit),
                        AnalyticsParameter::Text("ad_format", info.AdFormat),
                        AnalyticsParameter::Text("currency", "USD"), AnalyticsParameter::Double("value", revenue)});
  auto& attribution = Standins::AttributionService::Instance();
  attribution.TrackAdRevenue({"applovin_max_sdk", revenue, "USD", info.NetworkName, unit, info.Placement});
  AdsManagerOV* manager = AdsManagerOV::Instance();
  attribution.TrackEvent({manager ? manager->adImpressionKeyAdjust : std::string(), revenue, "USD"});
  if (ServicesManagerOV* services = ServicesManagerOV::Instance()) {
    services->LogAdRevenue("play_normal", services->CurrentLevel(), MapAdFormat(info.AdFormat), revenue,
                           info.Placement, info.NetworkName);
  }
}

}  // namespace Olvane::Sdk
