/*
 * Decides which ad network answers a show request, and when. Interstitial, rewarded and medium
 * rectangle requests are queued to the dispatcher, while banner calls and readiness queries run at
 * once in the caller. An interstitial must pass the disabled flag, the remote switch and the
 * spacing check, then goes to MAX if it has an ad ready and otherwise to Admob.
 * LastTimeShowFullScreenAd is the shared mark for that spacing: creating the manager, starting an
 * ad and closing one all move it. Settings are loaded in OnCreate so that they are in place when
 * OnStart initialises the networks.
 */
#include "sdk/ads/AdsManagerOV.h"

#include <charconv>

#include "engine/core/Time.h"
#include "sdk/ads/AdmobOV.h"
#include "sdk/ads/MAXOV.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/core/OVDebug.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/standins/RemoteConfigService.h"

namespace Olvane::Sdk {

namespace {

// Accepts only text that is a decimal integer from end to end: "45" gives 45, while "", " 45",
// "+45" and "45s" are refused. For "45s" out already holds 45 when false is returned, so callers
// must test the result first.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The remote values that steer the ads.
void ApplyRemoteValue(const std::string& key, const std::string& text) {
  AdsManagerOV* manager = AdsManagerOV::Instance();
  if (!manager) return;
  // A value that does not parse leaves the current setting untouched, so a bad remote entry cannot
  // reset a spacing to 0.
  int number = 0;
  if (key == "adduration") {
    if (ParseInt(text, number)) manager->AdDuration = static_cast<float>(number);
  } else if (key == "adduration_start") {
    if (ParseInt(text, number)) manager->AdDuration_Start = static_cast<float>(number);
  } else if (key == "banner_refresh_time") {
    if (ParseInt(text, number)) {
      if (AdmobOV* admob = manager->admob.Get()) admob->bannerRefreshTime = static_cast<float>(number);
    }
  } else if (key == "use_full_collapsible_banner") {
    bool on = false;
    if (Standins::ConfigValue{text, Standins::ValueSource::RemoteValue}.TryBool(on)) manager->IsUseFullCollapsibleBanner = on;
  }
}

// Takes the getter as a member pointer so that one null check serves all switches. Without a
// services manager a switch counts as on.
bool RemoteSwitch(bool (ServicesManagerOV::*read)() const) {
  ServicesManagerOV* services = ServicesManagerOV::Instance();
  return services ? (services->*read)() : true;
}

// Queues fn with a handle instead of a reference, because the manager may be destroyed before the
// job runs; the job is then skipped. The lambda is mutable so that fn can move its captured
// callbacks out, which also means it must run only once.
template <class Fn>
void Post(AdsManagerOV& manager, Fn fn) {
  auto self = engine::HandleOf(manager);
  MainThreadDispatcher::Enqueue([self, fn = std::move(fn)]() mutable {
    if (AdsManagerOV* m = self.Get()) fn(*m);
  });
}

}  // namespace

float AdsManagerOV::Now() { return engine::Time::Now(); }

bool AdsManagerOV::AdsAreDisabled() {
  AdsManagerOV* manager = Instance();
  return manager && manager->adsDisabled;
}

void AdsManagerOV::MarkFullScreenClosed() {
  // Replaces the mark taken when the ad started, so viewing time does not use up the spacing: with
  // a spacing of 60, an ad started at 100 and closed at 130 blocks the next until 190, not 160.
  if (AdsManagerOV* manager = Instance()) manager->LastTimeShowFullScreenAd = Now();
}

void AdsManagerOV::OnCreate() {
  SingletonOV::OnCreate();
  // The base call can request destruction of this owner. Such an instance must stop here, before
  // it installs the applier or loads settings.
  if (Owner().DestroyRequested()) return;
  // The spacing also runs from creation: a manager created at second 5 with a spacing of 60 lets
  // the first ordinary interstitial through at 65.
  LastTimeShowFullScreenAd = Now();
  // The applier is a free function that looks the manager up on each call, so the services manager
  // holds no pointer to this object.
  ServicesManagerOV::SetRemoteApplier(&ApplyRemoteValue);
  if (MAXOV* m = max.Get()) m->LoadAdsSettings();
  if (AdmobOV* a = admob.Get()) a->LoadAdsSettings();
}

void AdsManagerOV::OnStart() {
  if (MAXOV* m = max.Get()) m->Initialize();
  if (AdmobOV* a = admob.Get()) a->Initialize();
  // OnDestroy removes an action built from the same object and method; change both together.
  NetworkOV::NetworkChanged().Add(engine::Action<bool>(this, &AdsManagerOV::OnNetworkChanged));
}

void AdsManagerOV::OnDestroy() {
  SingletonOV::OnDestroy();
  NetworkOV::NetworkChanged().Remove(engine::Action<bool>(this, &AdsManagerOV::OnNetworkChanged));
}

void AdsManagerOV::OnNetworkChanged(bool online) {
  if (!online) return;
  // Each network has its own try block, so an exception in MAX does not keep Admob from reloading.
  try {
    if (MAXOV* m = max.Get()) m->OnNetworkRestored();
  } catch (const std::exception& e) {
    OVDebug::LogError(std::string("MAX OnNetworkRestored lỗi: ") + e.what());
  }
  try {
    if (AdmobOV* a = admob.Get()) a->OnNetworkRestored();
  } catch (const std::exception& e) {
    OVDebug::LogError(std::string("Admob OnNetworkRestored lỗi: ") + e.what());
  }
}

// Tells only whether a network has an ad loaded. The disabled flag, remote switch and spacing are
// not consulted, so a true result does not promise that ShowInterstitialAd will show one.
bool AdsManagerOV::IsInterstitialAdReady() const {
  const MAXOV* m = max.Get();
  if (m && m->IsInterstitialAdReady()) return true;
  const AdmobOV* a = admob.Get();
  return a && a->IsInterstitialAdReady();
}

bool AdsManagerOV::IsRewardedAdReady() const {
  const MAXOV* m = max.Get();
  if (m && m->IsRewardedAdReady()) return true;
  const AdmobOV* a = admob.Get();
  return a && a->IsRewardedAdReady();
}

void AdsManagerOV::ShowInterstitialAd(bool ignoreAdDuration, std::function<void()> onCompleted,
                                      std::function<void()> onNotShown) {
  Post(*this, [ignoreAdDuration, onCompleted = std::move(onCompleted), onNotShown = std::move(onNotShown)](
                  AdsManagerOV& m) mutable { m.InterstitialDecision(ignoreAdDuration, std::move(onCompleted), std::move(onNotShown)); });
}

void AdsManagerOV::InterstitialDecision(bool ignoreAdDuration, std::function<void()> onCompleted,
                                        std::function<void()> onNotShown) {
  if (adsDisabled || !RemoteSwitch(&ServicesManagerOV::enable_interstitial_ads)) {
    if (onNotShown) onNotShown();
    return;
  }
  ServicesManagerOV* services = ServicesManagerOV::Instance();
  // The provider is a callable that may be empty, so it is tested before it is called. Without
  // services or provider the level counts as early.
  const bool lateLevel = services && services->LevelProvider() && services->LevelProvider()() > EARLY_LEVEL_MAX;
  const float spacing = lateLevel ? AdDuration : AdDuration_Start;
  // The bound itself passes: with a spacing of 60 and a mark at 100, a request at 159 is refused
  // and one at 160 goes on. ignoreAdDuration skips this test only, not the switches above.
  if (!ignoreAdDuration && Now() - LastTimeShowFullScreenAd < spacing) {
    if (onNotShown) onNotShown();
    return;
  }
  MAXOV* m = max.Get();
  if (m && m->IsInterstitialAdReady()) {
    // Marked before the ad is started, so a second request decided while this one is still open is
    // already measured against it.
    LastTimeShowFullScreenAd = Now();
    m->ShowInterstitialAd(std::move(onCompleted), std::move(onNotShown));
    return;
  }
  ShowBackupInterstitialAd(std::move(onCompleted), std::move(onNotShown));
}

// Checks neither switches nor spacing itself; InterstitialDecision has done so before it comes
// here.
void AdsManagerOV::ShowBackupInterstitialAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  AdmobOV* a = admob.Get();
  if (a && a->IsInterstitialAdReady()) {
    LastTimeShowFullScreenAd = Now();
    a->ShowInterstitialAd(std::move(onCompleted), std::move(onNotShown));
  } else if (onNotShown) {
    onNotShown();
  }
}

void AdsManagerOV::ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  Post(*this, [onCompleted = std::move(onCompleted), onNotShown = std::move(onNotShown)](AdsManagerOV& m) mutable {
    m.RewardedDecision(std::move(onCompleted), std::move(onNotShown));
  });
}

void AdsManagerOV::RewardedDecision(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  // Rewarded ads are not held back by the disabled flag or the spacing, but each request restarts
  // the spacing for interstitials.
  LastTimeShowFullScreenAd = Now();
  MAXOV* m = max.Get();
  if (m && m->IsRewardedAdReady()) {
    m->ShowRewardedAd(std::move(onCompleted), std::move(onNotShown));
    return;
  }
  ShowBackupRewardedAd(std::move(onCompleted), std::move(onNotShown));
}

void AdsManagerOV::ShowBackupRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  AdmobOV* a = admob.Get();
  if (a && a->IsRewardedAdReady()) {
    a->ShowRewardedAd(std::move(onCompleted), std::move(onNotShown));
  } else if (onNotShown) {
    onNotShown();
  }
}

void AdsManagerOV::ShowCollabsibleBannerAd() {
  AdmobOV* a = admob.Get();
  if (!a) return;
  if (IsUseFullCollapsibleBanner || !RemoteSwitch(&ServicesManagerOV::enable_banner_ads)) {
    a->CreateBannerView();
    return;
  }
  // Hiding the MAX banner also clears its queue flag, so a MAX banner that finishes loading later
  // does not appear beside Admob's.
  if (MAXOV* m = max.Get()) m->HideBannerAd();
  a->ShowBannerAd();
}

void AdsManagerOV::ShowNormalBannerAd() {
  if (IsUseFullCollapsibleBanner || !RemoteSwitch(&ServicesManagerOV::enable_banner_ads)) return;
  // Admob's banner and its refresh routine are stopped before MAX is asked, so that one network at
  // a time serves the banner.
  if (AdmobOV* a = admob.Get()) {
    a->HideBannerAd();
    a->StopCoroutineRefreshBannerAd();
  }
  if (MAXOV* m = max.Get()) m->ShowBannerAd();
}

void AdsManagerOV::HideBannerAd() {
  // No switch is tested here, so a banner already on screen can still be removed after the remote
  // switch has gone off.
  if (AdmobOV* a = admob.Get()) {
    a->HideBannerAd();
    a->StopCoroutineRefreshBannerAd();
  }
  if (MAXOV* m = max.Get()) m->HideBannerAd();
}

void AdsManagerOV::ShowMRecAd() {
  Post(*this, [](AdsManagerOV& m) {
    if (m.adsDisabled || !RemoteSwitch(&ServicesManagerOV::enable_mrec_ads)) return;
    if (MAXOV* a = m.max.Get()) a->ShowMRecAd();
  });
}

void AdsManagerOV::HideMRecAd() {
  Post(*this, [](AdsManagerOV& m) {
    if (m.adsDisabled || !RemoteSwitch(&ServicesManagerOV::enable_mrec_ads)) return;
    if (MAXOV* a = m.max.Get()) a->HideMRecAd();
  });
}

void AdsManagerOV::ShowMaxMediationDebugger() {
  if (MAXOV* m = max.Get()) m->ShowMediationDebugger();
}

void AdsManagerOV::ShowAppOpenAd(bool /*ignoreAdDuration*/) {}

bool AdsManagerOV::ConsumeCanShowAppOpenOnForeground() {
  // The result is taken before the flag is cleared, so one suppression blocks one foreground
  // return: after SuppressNextAppOpen the first call gives false and the second gives
  // AutoShowAppOpenOnForeground. The flag is used up even when automatic showing is off.
  const bool result = !suppressNextAppOpen && AutoShowAppOpenOnForeground;
  suppressNextAppOpen = false;
  return result;
}

}  // namespace Olvane::Sdk
