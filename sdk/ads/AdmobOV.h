#pragma once
// The adapter of the backup ad network: interstitials and rewarded ads when the mediation
// network has none, the adaptive banner refreshed on a timer, an app-open ad kept loaded for
// four hours at a time, and paid-impression reports. Every callback of the network is
// handled on the main thread; each rewarded show carries its own callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/standins/BackupNetwork.h"

namespace Olvane::Sdk {

class AdmobOV : public engine::Component {
 public:
  static constexpr std::int64_t APPOPEN_TIMEOUT_TICKS = 4LL * 3600LL * 10'000'000LL;  // 4 hours

  float bannerRefreshTime = 15.0f;

  void LoadAdsSettings();
  void Initialize();
  void OnNetworkRestored();
  bool IsInitialized() const { return isInitialized; }
  bool IsInterstitialAdReady() const;
  bool IsRewardedAdReady() const;
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadAppOpenAd();
  void ShowInterstitialAd(std::function<void()> onCompleted, std::function<void()> onNotShown);
  // onNotShown (may be empty) runs when nothing is ready or the ad fails to open.
  void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown = {});
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAd(bool ignoreAdDuration);
  void ShowAdInspector();
  void CreateBannerView();
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void StopCoroutineRefreshBannerAd();
  void SetBannerRefreshTime(float seconds) { bannerRefreshTime = seconds; }
  void OnAppStateChanged(bool foreground);

  bool IsShowingBannerAd() const { return isShowingBannerAd; }
  bool RefreshRunning() const { return static_cast<bool>(coroutineRefreshBannerAd); }
  int RetryInterstitialAttempt() const { return retryInterstitialAttempt; }
  std::shared_ptr<Standins::BackupBannerView> CurrentBannerView() const { return currentBannerView; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  using Ad = std::shared_ptr<Standins::BackupFullScreenAd>;
  void LoadFullScreen(Standins::BackupFormat format);
  void AttachInterstitial(const Ad& ad);
  void AttachRewarded(const Ad& ad);
  void ResolveInterstitial(bool shown);
  void OnBannerLoaded(const std::shared_ptr<Standins::BackupBannerView>& view);
  void OnBannerLoadFailed();
  void StartRefresh();
  void ReportRevenue(const std::string& format, const Standins::BackupAdValue& value,
                     const std::optional<Standins::BackupResponseInfo>& info);
  // Runs fn on the main thread for this adapter, whatever thread the network called from.
  std::function<void()> OnMain(std::function<void(AdmobOV&)> fn);

  bool isInitialized = false;
  std::string appOpenAdUnitId, bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId;
  std::string testDeviveId;
  Ad appOpenAd;
  std::int64_t appOpenExpireTime = 0;  // local ticks
  std::shared_ptr<Standins::BackupBannerView> bannerView;
  std::shared_ptr<Standins::BackupBannerView> currentBannerView;
  bool isLoadAdmobAds = false;
  bool isShowingBannerAd = false;
  Ad interstitialAd, rewardedAd;
  int retryInterstitialAttempt = 0;
  int retryRewardedAttempt = 0;
  std::function<void()> OnRewardEarned;
  std::function<void()> OnInterstitialCompleted, OnInterstitialNotShown;
  bool interstitialDisplayed = false;
  bool initInFlight = false;
  bool isLoadingBannerAd = false;
  engine::RoutineHandle coroutineRefreshBannerAd;
  int appStateSubscription = 0;
};

}  // namespace Olvane::Sdk
