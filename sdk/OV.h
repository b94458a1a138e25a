#pragma once
// The static facade of the SDK layer, the only entry point the game's bridge and the tester
// use. It holds no state: each operation finds one of the SDK's scene singletons and
// forwards; a missing singleton logs (through its lookup) and the operation is skipped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/delegates/Delegate.h"
#include "engine/devices/Application.h"
#include "sdk/core/AnalyticsValue.h"

namespace engine {
class Object;
}

namespace Olvane::Sdk {

class OV {
 public:
  OV() = delete;

  static void SetLevelProvider(std::function<int()> provider);
  static void ShowInterstitial(bool ignoreAdDuration, std::function<void()> onCompleted,
                               std::function<void()> onNotShown);
  static bool IsInterstitialReady();
  // onCompleted runs only when the reward is earned; onNotShown (may be empty) when no
  // network could show the ad or its display failed.
  static void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown = {});
  static bool IsRewardedReady();
  static void ShowAdmobBanner();
  static void ShowMaxBanner();
  static void HideBanner();
  static void ShowMRec();
  static void HideMRec();
  static void ShowMaxMediationDebugger();

  static void ShowAppOpen();
  static void SuppressNextAppOpen();
  static void CancelSuppressNextAppOpen();
  static bool IsNextAppOpenSuppressed();
  static void SetAutoShowAppOpen(bool on);
  static bool IsAutoShowAppOpenEnabled();

  static bool HasNetwork();
  static engine::InternetReachability NetworkStatus();
  static void AddNetworkChanged(engine::Action<bool> handler);
  static void RemoveNetworkChanged(const engine::Action<bool>& handler);

  static void LogFirebase(const std::string& name);
  static void LogFirebase(const std::string& name, const AnalyticsParams& parameters);
  static void LogFirebase(const std::string& name, const std::string& key, AnalyticsValue value);
  static void LogAdjust(const std::string& token);
  static void LogLevelLoaded(int level);
  static void LogHint(int level);
  static void LogLevelStart(const std::string& playMode, int level);
  static void LogLevelEnd(const std::string& playMode, int level, bool success, const std::string& reason,
                          float adDuration);

  static bool IsFirebaseReady();
  static bool IsRemoteConfigReady();
  static void OnRemoteConfigReady(std::function<void()> callback);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static bool GetBool(const std::string& key, bool defaultValue);
  static int GetInt(const std::string& key, int defaultValue);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
  static double GetDouble(const std::string& key, double defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);

  static void OpenRate();
  static void TermsOfService();
  static void PrivacyPolicy();
  static void SendFeedback(const std::optional<std::string>& customSubject = std::nullopt);
  static void InitCrossAds(const std::string& json);
  static void InitCrossAdsFromRemoteConfig();
  static void ShowCrossAds(engine::Object* container, float delaySeconds);
  static void HideCrossAds();
};

}  // namespace Olvane::Sdk
