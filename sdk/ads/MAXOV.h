#pragma once
// The adapter of the ad-mediation network, the first asked for every ad: initialises it with
// the player's stored consent (never asserting it), creates the banner and the medium
// rectangle, keeps one interstitial and one rewarded ad loading with exponential retry and
// reports paid impressions. The network may call back on any thread: every callback is
// handled on the main thread, and each show keeps its own callbacks, so a late callback of
// an earlier show never reaches a later caller.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/core/OVSettings.h"
#include "sdk/standins/MediationNetwork.h"

namespace Olvane::Sdk {

class MAXOV : public engine::Component {
 public:
  void LoadAdsSettings();
  void Initialize();
  bool IsInitialized() const { return isInitialized; }
  bool IsInterstitialAdReady() const;
  bool IsRewardedAdReady() const;
  void ShowInterstitialAd(std::function<void()> onCompleted, std::function<void()> onNotShown);
  void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown = {});
  void ShowBannerAd();
  void HideBannerAd();
  void ShowMRecAd();
  void HideMRecAd();
  void ShowMediationDebugger();
  void OnNetworkRestored();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  static std::string MapAdFormat(const std::string& format);
  // 2, 4, 8, 16, 32, 64, then 64 seconds.
  static float RetryDelay(int attempt);

  bool IsShowingBannerAd() const { return isShowingBannerAd; }
  bool IsBannerAdReady() const { return isBannerAdReady; }
  bool IsBannerInQueue() const { return isBannerInQueue; }
  int RetryInterstitialAttempt() const { return retryInterstitialAttempt; }
  int RetryRewardedAttempt() const { return retryRewardedAttempt; }
  bool MRecCreated() const { return mrecCreated; }
  bool BannerCreated() const { return bannerCreated; }
  const std::string& InterstitialAdUnitId() const { return interstitialAdUnitId; }
  const std::string& RewardedAdUnitId() const { return rewardedAdUnitId; }
  // Rewarded shows still waiting for their reward or failure.
  int PendingRewardedShows() const { return static_cast<int>(rewardedShows.size()); }
  // Real seconds a hidden rewarded show still takes its reward: longer than the bridge's
  // grace, so the bridge alone decides whether a late reward counts.
  static constexpr float LateRewardSeconds = 2.0f;

 protected:
  void OnDestroy() override;

 private:
  using Format = Standins::MediationFormat;
  void OnMaxSdkInitialized();
  void InitializeBannerAd();
  void InitializeInterstitialAd();
  void InitializeMRecAds();
  void InitializeRewardedAd();
  void ResolveInterstitial(bool shown);
  engine::Routine ForgetRewardedShow(int showId);
  void TrackAdImpression(const std::string& unit, const Standins::MediationAdInfo& info);
  template <class... Args, class Fn>
  void Subscribe(Standins::Callbacks<Args...>& callbacks, Fn handler);

  bool isInitialized = false;
  bool hasSubscribedSdkInit = false;
  bool mrecCreated = false;
  bool bannerCreated = false;
  std::string bannerAdUnitId, interstitialAdUnitId, rewardedAdUnitId, mrecAdUnitId;
  bool interstitialLoadRequested = false;
  bool rewardedLoadRequested = false;
  bool isShowingBannerAd = false;
  bool isBannerAdReady = false;
  int retryInterstitialAttempt = 0;
  int retryRewardedAttempt = 0;
  std::function<void()> OnRewardEarned;
  std::function<void()> OnInterstitialCompleted, OnInterstitialNotShown;
  bool interstitialDisplayed = false;
  int interstitialShowId = 0;
  bool isBannerInQueue = false;
  bool isMRecAdInQueue = false;
  struct RewardedShow {
    std::function<void()> onReward;
    std::function<void()> onNotShown;
  };
  std::map<int, RewardedShow> rewardedShows;
  std::vector<std::function<void()>> unsubscribers;
};

}  // namespace Olvane::Sdk
