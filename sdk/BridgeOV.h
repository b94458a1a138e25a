#pragma once
// The scene singleton behind the facade's ad, app-open, simple analytics and link
// operations: forwards to the ad manager and the services manager and opens the store,
// terms and privacy addresses itself. Only https:// and store links are opened.

#include <functional>
#include <optional>
#include <string>

#include "sdk/core/OVSettings.h"
#include "sdk/core/SingletonOV.h"

namespace Olvane::Sdk {

class BridgeOV : public SingletonOV<BridgeOV> {
 public:
  static constexpr const char* TypeName = "BridgeOV";
  // The platform store's app-details page, used when no store address is set.
  static constexpr const char* StoreDetailsPage = "https://market.android.com/store/apps/details";

  // Scene field; when empty each link operation loads the settings asset at the time of the call.
  std::optional<OVGeneralSettings> _general;

  void OpenRate();
  void TermsOfService();
  void PrivacyPolicy();
  void ShowAppOpenAd();
  void SuppressNextAppOpenAd();
  void CancelSuppressNextAppOpenAd();
  bool IsNextAppOpenAdSuppressed() const;
  void SetAutoShowAppOpenAd(bool on);
  bool IsAutoShowAppOpenAdEnabled() const;
  void ShowCollabsibleBannerAd();
  void ShowNormalBannerAd();
  void HideBannerAd();
  void ShowMRecAd();
  void HideMRecAd();
  bool IsInterstitialAdReady() const;
  void ShowInterstitialAd(bool ignoreAdDuration, std::function<void()> onCompleted, std::function<void()> onNotShown);
  bool IsRewardedAdReady() const;
  void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown = {});
  void ShowMaxMediationDebugger();
  void SendEventToFirebase(const std::string& name);
  void SendEventToAdjust(const std::string& token);
  void SendEventLoadLevel(int level);
  void SendEventShowHint(int level);

  // https:// addresses and store links ("market://") may be opened; anything else is
  // refused with a log line.
  static bool IsOpenableLink(const std::string& url);
  static std::string LevelEventName(const std::string& prefix, int level);

 private:
  std::optional<OVGeneralSettings> Settings() const;
  static void Open(const std::string& url);
};

}  // namespace Olvane::Sdk
