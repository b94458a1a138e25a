#pragma once
// The SDK's ad orchestrator: paces interstitials by level, asks the mediation network first
// and the backup network second, routes banners and medium rectangles by the remote
// switches, reloads when the device comes back online and keeps the app-open switches.
// Decisions run on the main thread at the dispatcher's next drain, in request order.

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "sdk/core/SingletonOV.h"

namespace Olvane::Sdk {

class MAXOV;
class AdmobOV;

class AdsManagerOV : public SingletonOV<AdsManagerOV> {
 public:
  static constexpr const char* TypeName = "AdsManagerOV";
  static constexpr int EARLY_LEVEL_MAX = 8;

  // Scene fields.
  engine::Handle<MAXOV> max;
  engine::Handle<AdmobOV> admob;
  std::string adImpressionKeyAdjust = "std4dj";
  bool adsDisabled = false;
  bool testMode = false;

  float AdDuration = 0.0f;         // spacing from level 9 on; 0 until "adduration" is applied
  float AdDuration_Start = 60.0f;  // spacing up to level 8 and without a level
  float LastTimeShowFullScreenAd = 0.0f;
  bool IsUseFullCollapsibleBanner = false;
  bool AutoShowAppOpenOnForeground = true;
  bool suppressNextAppOpen = false;

  void OnNetworkChanged(bool online);
  bool IsInterstitialAdReady() const;
  void ShowInterstitialAd(bool ignoreAdDuration, std::function<void()> onCompleted, std::function<void()> onNotShown);
  void ShowBackupInterstitialAd(std::function<void()> onCompleted, std::function<void()> onNotShown);
  bool IsRewardedAdReady() const;
  // onNotShown (may be empty) runs when no network can show the ad or its display fails.
  void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown = {});
  void ShowBackupRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown = {});
  void ShowCollabsibleBannerAd();
  void ShowNormalBannerAd();
  void HideBannerAd();
  void ShowMRecAd();
  void HideMRecAd();
  void ShowMaxMediationDebugger();
  void ShowAppOpenAd(bool ignoreAdDuration);
  void SuppressNextAppOpen() { suppressNextAppOpen = true; }
  void CancelSuppressNextAppOpen() {
    if (suppressNextAppOpen) suppressNextAppOpen = false;
  }
  bool IsNextAppOpenSuppressed() const { return suppressNextAppOpen; }
  bool ConsumeCanShowAppOpenOnForeground();

  // The game clock: scaled seconds since start.
  static float Now();
  // The registered manager's ads-disabled switch (off without a manager).
  static bool AdsAreDisabled();
  // A full-screen ad closed: the spacing counts from now.
  static void MarkFullScreenClosed();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void InterstitialDecision(bool ignoreAdDuration, std::function<void()> onCompleted, std::function<void()> onNotShown);
  void RewardedDecision(std::function<void()> onCompleted, std::function<void()> onNotShown);
};

}  // namespace Olvane::Sdk
