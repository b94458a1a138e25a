/*
 * Loads, shows and reports the ads of the backup network for the ad manager. Settings supply the
 * unit ids, Initialize starts the network, and its success triggers the first loads; after that,
 * closing an ad loads its successor. Network callbacks are queued to the main thread and find the
 * adapter again through a handle, so work queued for a destroyed adapter is dropped. Interstitials
 * keep their callbacks in fields, while a rewarded show keeps its own in closures. Banners run as
 * a cycle of create, load, swap and timed refresh, and give way to the MAX banner depending on the
 * ad manager's mode.
 */
#include "sdk/ads/AdmobOV.h"

#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "sdk/ads/AdsManagerOV.h"
#include "sdk/ads/MAXOV.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/OVDebug.h"
#include "sdk/core/OVSettings.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/standins/AttributionService.h"

namespace Olvane::Sdk {

using Standins::BackupAdError;
using Standins::BackupAdValue;
using Standins::BackupFormat;
using Standins::BackupNetwork;

namespace {

BackupNetwork& Sdk() { return BackupNetwork::Instance(); }

bool AdsDisabled() { return AdsManagerOV::AdsAreDisabled(); }

void MarkFullScreenClosed() { AdsManagerOV::MarkFullScreenClosed(); }

// The callback is held by the coroutine's own parameter, so it lives as long as the wait; stopping
// the routine before the time is up means it never runs.
engine::Routine WaitThen(float seconds, std::function<void()> then) {
  co_await engine::WaitSeconds(seconds);
  then();
}

}  // namespace

// Only wraps fn: nothing happens until the returned function is called, which is why some handlers
// below end in "})()". The handle is resolved when the queued work runs, not when it is queued, so
// an adapter destroyed in between is noticed.
std::function<void()> AdmobOV::OnMain(std::function<void(AdmobOV&)> fn) {
  auto self = engine::HandleOf(*this);
  return [self, fn = std::move(fn)] {
    MainThreadDispatcher::Enqueue([self, fn] {
      if (AdmobOV* adapter = self.Get()) fn(*adapter);
    });
  };
}

void AdmobOV::OnStart() {
  auto self = engine::HandleOf(*this);
  appStateSubscription = Sdk().AppStateChanged.Add([self](bool foreground) {
    MainThreadDispatcher::Enqueue([self, foreground] {
      if (AdmobOV* adapter = self.Get()) adapter->OnAppStateChanged(foreground);
    });
  });
}

// Zero stands for "not subscribed", so a component destroyed before OnStart removes nothing.
void AdmobOV::OnDestroy() {
  if (appStateSubscription) Sdk().AppStateChanged.Remove(appStateSubscription);
  appStateSubscription = 0;
}

// Suppression lasts for one return to the app: coming to the foreground clears it, while going to
// the background leaves it set.
void AdmobOV::OnAppStateChanged(bool foreground) {
  if (!foreground) return;
  if (AdsManagerOV* manager = AdsManagerOV::Instance()) manager->suppressNextAppOpen = false;
}

// Run this before Initialize, because the first loads return at once for an empty unit id. Missing
// settings leave the current ids untouched.
void AdmobOV::LoadAdsSettings() {
  const auto settings = AdmobSettings::LoadInstance();
  if (!settings) return;
  appOpenAdUnitId = settings->androidAppOpenAdUnitID;
  bannerAdUnitId = settings->androidBannerAdUnitID;
  interstitialAdUnitId = settings->androidInterstitialAdUnitID;
  rewardedAdUnitId = settings->androidRewardedAdUnitID;
  testDeviveId = settings->testDeviceId;
}

// Repeat calls are ignored while an attempt is running or after one has succeeded. A failed
// attempt clears only initInFlight, so OnNetworkRestored can call this again.
void AdmobOV::Initialize() {
  if (isInitialized || initInFlight) return;
  initInFlight = true;
  Sdk().SetiOSAppPauseOnBackground(true);
  Sdk().SetRaiseAdEventsOnMainThread(true);
  std::vector<std::string> devices = {"SIMULATOR"};
  if (!testDeviveId.empty()) devices.push_back(testDeviveId);
  Sdk().SetRequestConfiguration(devices, "Unspecified");
  auto self = engine::HandleOf(*this);
  Sdk().Initialize([self](std::optional<Standins::BackupInitStatus> status) {
    MainThreadDispatcher::Enqueue([self, status] {
      AdmobOV* adapter = self.Get();
      if (!adapter) return;
      adapter->initInFlight = false;
      // An empty status means the initialization failed; isInitialized stays false.
      if (!status) {
        OVDebug::LogError("Google Mobile Ads initialization failed — sẽ thử lại khi mạng trở lại.");
        return;
      }
      adapter->isInitialized = true;
      // The first loads are started once per adapter. Rewarded ads are loaded even when ads are
      // disabled, since the player chooses to watch them; interstitial and app-open ads are not.
      if (!adapter->isLoadAdmobAds) {
        if (!AdsDisabled()) {
          adapter->LoadAppOpenAd();
          adapter->LoadInterstitialAd();
        }
        adapter->LoadRewardedAd();
        adapter->isLoadAdmobAds = true;
      }
    });
  });
}

// Both a configured unit and a held ad are needed. The ad itself is asked too, because one that
// was loaded may no longer be showable.
bool AdmobOV::IsInterstitialAdReady() const {
  return !interstitialAdUnitId.empty() && interstitialAd && interstitialAd->CanShowAd();
}

bool AdmobOV::IsRewardedAdReady() const { return !rewardedAdUnitId.empty() && rewardedAd && rewardedAd->CanShowAd(); }

void AdmobOV::LoadInterstitialAd() { LoadFullScreen(BackupFormat::Interstitial); }
void AdmobOV::LoadRewardedAd() { LoadFullScreen(BackupFormat::Rewarded); }

// Shared path for both formats. The held ad is destroyed before the request goes out, so the
// format reports not ready until the new one arrives.
void AdmobOV::LoadFullScreen(BackupFormat format) {
  const bool inter = format == BackupFormat::Interstitial;
  const std::string& unit = inter ? interstitialAdUnitId : rewardedAdUnitId;
  if (unit.empty()) return;
  Ad& held = inter ? interstitialAd : rewardedAd;
  if (held) held->Destroy();
  held.reset();
  auto self = engine::HandleOf(*this);
  Sdk().Load(format, unit, [self, format, inter](Ad ad, std::optional<BackupAdError> error) {
    MainThreadDispatcher::Enqueue([self, format, inter, ad, error] {
      AdmobOV* adapter = self.Get();
      if (!adapter) return;
      // Each format counts its own failures, so trouble with one does not lengthen the other's
      // wait.
      int& attempt = inter ? adapter->retryInterstitialAttempt : adapter->retryRewardedAttempt;
      if (error || !ad) {
        // Incremented before the delay is computed, so the first failure asks for RetryDelay(1)
        // and the second for RetryDelay(2). A success resets the count to zero.
        ++attempt;
        // These names identify the pending retry; OnNetworkRestored cancels by the same strings,
        // so change them together.
        const char* name = inter ? "LoadInterstitialAd" : "LoadRewardedAd";
        adapter->Invoke(name, MAXOV::RetryDelay(attempt), [adapter, format] { adapter->LoadFullScreen(format); });
        return;
      }
      attempt = 0;
      if (inter) {
        adapter->interstitialAd = ad;
        adapter->AttachInterstitial(ad);
      } else {
        adapter->rewardedAd = ad;
        adapter->AttachRewarded(ad);
      }
    });
  });
}

void AdmobOV::AttachInterstitial(const Ad& ad) {
  // The ad stores this handler, so capturing a shared pointer to the ad would make it keep itself
  // alive. If the ad is gone by the time the payment is handled, the report is skipped.
  std::weak_ptr<Standins::BackupFullScreenAd> weak = ad;
  ad->OnAdPaid = [this, weak](BackupAdValue value) {
    OnMain([weak, value](AdmobOV& self) {
      if (auto a = weak.lock()) self.ReportRevenue("interstitial", value, a->ResponseInfo());
    })();
  };
  ad->OnAdImpressionRecorded = [] {};
  ad->OnAdClicked = [] {};
  ad->OnAdFullScreenContentOpened = OnMain([](AdmobOV& self) { self.interstitialDisplayed = true; });
  // A close counts as completed only if the opened event came first; otherwise the caller gets
  // onNotShown. The next ad is requested after the caller has been answered.
  ad->OnAdFullScreenContentClosed = OnMain([](AdmobOV& self) {
    MarkFullScreenClosed();
    self.ResolveInterstitial(self.interstitialDisplayed);
    self.LoadInterstitialAd();
  });
  ad->OnAdFullScreenContentFailed = [this](BackupAdError error) {
    OnMain([error](AdmobOV& self) {
      OVDebug::LogError("Interstitial ad failed to open full screen content with error : " + error.Message);
      self.ResolveInterstitial(false);
      self.LoadInterstitialAd();
    })();
  };
}

// Sets no failure handler, because that one needs the callbacks of a particular show and is
// attached in ShowRewardedAd. Closing without a reward calls neither callback and just loads the
// next ad.
void AdmobOV::AttachRewarded(const Ad& ad) {
  std::weak_ptr<Standins::BackupFullScreenAd> weak = ad;
  ad->OnAdPaid = [this, weak](BackupAdValue value) {
    OnMain([weak, value](AdmobOV& self) {
      if (auto a = weak.lock()) self.ReportRevenue("rewarded", value, a->ResponseInfo());
    })();
  };
  ad->OnAdImpressionRecorded = [] {};
  ad->OnAdClicked = [] {};
  ad->OnAdFullScreenContentOpened = [] {};
  ad->OnAdFullScreenContentClosed = OnMain([](AdmobOV& self) {
    MarkFullScreenClosed();
    self.LoadRewardedAd();
  });
}

void AdmobOV::ResolveInterstitial(bool shown) {
  // The chosen callback is taken out and both fields are cleared before it is called. It can
  // therefore start another show, and store a new pair, without that pair being wiped; a second
  // resolve finds nothing to call.
  auto taken = shown ? std::move(OnInterstitialCompleted) : std::move(OnInterstitialNotShown);
  OnInterstitialCompleted = nullptr;
  OnInterstitialNotShown = nullptr;
  interstitialDisplayed = false;
  if (taken) taken();
}

// When nothing is ready the answer is immediate and the stored callbacks are left alone. Otherwise
// the pair is stored before Show, so it is in place for whichever event arrives.
void AdmobOV::ShowInterstitialAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  if (!IsInterstitialAdReady()) {
    if (onNotShown) onNotShown();
    return;
  }
  OnInterstitialCompleted = std::move(onCompleted);
  OnInterstitialNotShown = std::move(onNotShown);
  interstitialDisplayed = false;
  interstitialAd->Show();
}

void AdmobOV::ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  if (!IsRewardedAdReady()) {
    if (onNotShown) onNotShown();
    return;
  }
  OnRewardEarned = onCompleted;
  // This show's own answers: its reward, or its failure to open.
  auto answered = std::make_shared<bool>(false);
  // The answered flag is shared by this handler and the reward handler, so whichever runs first
  // answers the caller and the other stays silent. The reload happens either way.
  rewardedAd->OnAdFullScreenContentFailed = [this, answered, onNotShown](BackupAdError error) {
    OnMain([answered, onNotShown, error](AdmobOV& self) {
      OVDebug::LogError("Rewarded ad failed to open full screen content with error : " + error.Message);
      if (!*answered) {
        *answered = true;
        if (onNotShown) onNotShown();
      }
      self.LoadRewardedAd();
    })();
  };
  rewardedAd->Show(OnMain([answered, onCompleted](AdmobOV&) {
    if (*answered) return;
    *answered = true;
    if (onCompleted) onCompleted();
  }));
}

// An ad loaded at tick T counts as available only while the local clock is below T +
// 144,000,000,000, which is four hours in 100-nanosecond ticks.
bool AdmobOV::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd() && engine::Time::LocalNowTicks() < appOpenExpireTime;
}

void AdmobOV::ShowAppOpenAd(bool ignoreAdDuration) {
  if (AdsDisabled() || appOpenAdUnitId.empty()) return;
  AdsManagerOV* manager = AdsManagerOV::Instance();
  // Keeps a minimum gap after the last full-screen ad: with AdDuration 30 and 10 elapsed the call
  // returns, while at exactly 30 it goes on. Without a manager the gap is not enforced.
  if (!ignoreAdDuration && manager && manager->AdDuration > AdsManagerOV::Now() - manager->LastTimeShowFullScreenAd)
    return;
  if (IsAppOpenAdAvailable()) {
    appOpenAd->Show();
  } else {
    OVDebug::LogError("AppOpen ad is not ready yet.");
    LoadAppOpenAd();
  }
}

// Failures are not retried on a timer here; the next request comes from ShowAppOpenAd finding
// nothing available, or from OnNetworkRestored.
void AdmobOV::LoadAppOpenAd() {
  if (appOpenAdUnitId.empty()) return;
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd.reset();
  auto self = engine::HandleOf(*this);
  Sdk().Load(BackupFormat::AppOpen, appOpenAdUnitId, [self](Ad ad, std::optional<BackupAdError> error) {
    MainThreadDispatcher::Enqueue([self, ad, error] {
      AdmobOV* adapter = self.Get();
      if (!adapter || error || !ad) return;
      adapter->appOpenAd = ad;
      // The lifetime is counted from the arrival of the ad, not from the request.
      adapter->appOpenExpireTime = engine::Time::LocalNowTicks() + APPOPEN_TIMEOUT_TICKS;
      std::weak_ptr<Standins::BackupFullScreenAd> weak = ad;
      ad->OnAdFullScreenContentClosed = adapter->OnMain([](AdmobOV& a) { a.LoadAppOpenAd(); });
      ad->OnAdFullScreenContentFailed = [adapter](BackupAdError) {
        adapter->OnMain([](AdmobOV& a) { a.LoadAppOpenAd(); })();
      };
      ad->OnAdPaid = [adapter, weak](BackupAdValue value) {
        adapter->OnMain([weak, value](AdmobOV& a) {
          auto held = weak.lock();
          if (!held) return;
          const auto info = held->ResponseInfo();
          if (!info) return;
          try {
            a.ReportRevenue("appopen", value, info);
          } catch (const std::exception& e) {
            OVDebug::LogError(std::string("Error in OnAdPaid: ") + e.what());
          }
        })();
      };
    });
  });
}

void AdmobOV::ShowAdInspector() { Sdk().OpenAdInspector(); }

// Builds a new view while currentBannerView stays on screen; the swap waits for OnBannerLoaded.
// Any refresh timer is stopped first, and the loading flag then allows one load at a time.
void AdmobOV::CreateBannerView() {
  if (AdsDisabled()) return;
  StopCoroutineRefreshBannerAd();
  if (isLoadingBannerAd) return;
  isLoadingBannerAd = true;
  bannerView = Sdk().CreateBannerView(bannerAdUnitId, engine::Screen::Width(), "Bottom");
  std::weak_ptr<Standins::BackupBannerView> weak = bannerView;
  bannerView->OnBannerAdLoaded = OnMain([weak](AdmobOV& self) {
    if (auto view = weak.lock()) self.OnBannerLoaded(view);
  });
  bannerView->OnBannerAdLoadFailed = [this](BackupAdError) { OnMain([](AdmobOV& self) { self.OnBannerLoadFailed(); })(); };
  bannerView->OnAdFullScreenContentOpened = [] {};
  bannerView->OnAdFullScreenContentClosed = [] {};
  bannerView->OnAdPaid = [this](BackupAdValue value) {
    OnMain([value](AdmobOV& self) {
      self.ReportRevenue("banner", value,
                         self.currentBannerView ? self.currentBannerView->ResponseInfo() : std::nullopt);
    })();
  };
  // Requested last, so every handler is attached before the view can report a result.
  LoadBannerAd();
}

void AdmobOV::LoadBannerAd() {
  if (bannerView) bannerView->LoadAd();
}

void AdmobOV::OnBannerLoaded(const std::shared_ptr<Standins::BackupBannerView>& view) {
  // A view may report a load again, so it is compared first; without that check the view about to
  // be shown would be destroyed.
  if (currentBannerView && currentBannerView != view) {
    currentBannerView->Hide();
    currentBannerView->Destroy();
  }
  currentBannerView = view;
  currentBannerView->Show();
  isShowingBannerAd = true;
  if (!AdsDisabled()) StartRefresh();
  AdsManagerOV* manager = AdsManagerOV::Instance();
  MAXOV* max = manager ? manager->max.Get() : nullptr;
  // In full collapsible mode this banner wins and the MAX banner is hidden. Otherwise a queued MAX
  // banner wins: the refresh just started is cancelled and this banner is hidden.
  if (manager && manager->IsUseFullCollapsibleBanner) {
    if (max) max->HideBannerAd();
  } else if (max && max->IsBannerInQueue()) {
    StopCoroutineRefreshBannerAd();
    HideBannerAd();
  }
  isLoadingBannerAd = false;
}

// Only full collapsible mode schedules another try and lets a ready MAX banner stand in meanwhile.
// In the other mode the failure just ends the loading state, so a later CreateBannerView can
// proceed.
void AdmobOV::OnBannerLoadFailed() {
  AdsManagerOV* manager = AdsManagerOV::Instance();
  if (manager && manager->IsUseFullCollapsibleBanner && !AdsDisabled()) {
    StartRefresh();
    MAXOV* max = manager->max.Get();
    if (max && max->IsBannerAdReady()) {
      HideBannerAd();
      max->ShowBannerAd();
    }
  }
  isLoadingBannerAd = false;
}

// Stops the previous timer first, so at most one refresh is pending. The interval is read now, and
// a later SetBannerRefreshTime affects the next timer.
void AdmobOV::StartRefresh() {
  StopCoroutineRefreshBannerAd();
  coroutineRefreshBannerAd = StartRoutine(WaitThen(bannerRefreshTime, [this] {
    // The handle is cleared before CreateBannerView, which stops any refresh it finds; otherwise
    // the routine would be asked to stop itself while running.
    coroutineRefreshBannerAd = {};
    CreateBannerView();
  }));
}

void AdmobOV::ShowBannerAd() {
  if (AdsDisabled()) return;
  if (currentBannerView && currentBannerView->IsShown()) return;
  // An existing hidden view is shown at once to fill the space, and a fresh one is requested as
  // well.
  if (currentBannerView) {
    currentBannerView->Show();
    isShowingBannerAd = true;
  }
  CreateBannerView();
}

// The hide takes effect after one second, and IsShowingBannerAd keeps returning true until then.
void AdmobOV::HideBannerAd() {
  if (!isShowingBannerAd) return;
  StartRoutine(WaitThen(1.0f, [this] {
    if (currentBannerView) currentBannerView->Hide();
    isShowingBannerAd = false;
  }));
}

void AdmobOV::StopCoroutineRefreshBannerAd() {
  if (coroutineRefreshBannerAd) StopRoutine(coroutineRefreshBannerAd);
  coroutineRefreshBannerAd = {};
}

// Replaces waiting retries with immediate loads. The pending retry is cancelled so that it cannot
// later destroy the ad this load brings, and the count restarts at zero. Ads that are still ready
// are kept, and an unfinished initialization is not started twice.
void AdmobOV::OnNetworkRestored() {
  if (isInitialized) {
    const bool disabled = AdsDisabled();
    if (!disabled && !IsInterstitialAdReady()) {
      CancelInvoke("LoadInterstitialAd");
      retryInterstitialAttempt = 0;
      LoadInterstitialAd();
    }
    if (!IsRewardedAdReady()) {
      CancelInvoke("LoadRewardedAd");
      retryRewardedAttempt = 0;
      LoadRewardedAd();
    }
    if (!disabled && !IsAppOpenAdAvailable()) LoadAppOpenAd();
  } else if (!initInFlight) {
    Initialize();
  }
}

// Converts millionths to whole currency units, so 2500 micros become 0.0025. The value passes
// through float first and so keeps about seven significant digits. Missing response info gives an
// empty source, and the attribution calls are made even without an ad manager or services manager.
void AdmobOV::ReportRevenue(const std::string& format, const BackupAdValue& value,
                            const std::optional<Standins::BackupResponseInfo>& info) {
  const float amountF = static_cast<float>(value.ValueMicros) / 1000000.0f;
  const double amount = static_cast<double>(amountF);
  const std::string source = info ? info->AdSourceName : std::string();
  auto& attribution = Standins::AttributionService::Instance();
  attribution.TrackAdRevenue({"admob_sdk", amount, value.CurrencyCode, source, "", ""});
  AdsManagerOV* manager = AdsManagerOV::Instance();
  attribution.TrackEvent({manager ? manager->adImpressionKeyAdjust : std::string(), amount, value.CurrencyCode});
  if (ServicesManagerOV* services = ServicesManagerOV::Instance()) {
    services->LogAdRevenueAdmob("play_normal", services->CurrentLevel(), format, amount, "", source);
  }
}

}  // namespace Olvane::Sdk
