#pragma once
// Stand-in of the ad-mediation SDK: initialisation with consent, interstitial, rewarded,
// banner and medium-rectangle ads, their callbacks, an extra-parameter setting and its own
// event tracking. Every call is recorded. Answers come when a test raises them (from any
// thread) or, in the automatic mode of the game build, after the configured delays; a shown
// interstitial or rewarded ad then plays as a short full-screen overlay with a close button.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/format/EnumNames.h"
#include "sdk/standins/StandinAdScript.h"
#include "sdk/standins/StandinSupport.h"

namespace Olvane::Sdk::Standins {

enum class ConsentState { Unknown = 0, Granted = 1, Denied = 2 };
QV_ENUM_NAMES(ConsentState, Unknown, Granted, Denied)

enum class MediationFormat { Banner = 0, Interstitial = 1, Rewarded = 2, MRec = 3 };
QV_ENUM_NAMES(MediationFormat, Banner, Interstitial, Rewarded, MRec)

struct MediationAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // the SDK's format text: "BANNER", "INTER", "REWARDED", "MREC"
  std::string NetworkName;
  std::string Placement;
  double Revenue = 0.0;
  int ShowId = 0;  // which show the callback belongs to (0 outside a show)
};

struct MediationError {
  int Code = -1;
  std::string Message;
};

struct MediationFormatEvents {
  Callbacks<std::string, MediationAdInfo> Loaded;
  Callbacks<std::string, MediationError> LoadFailed;
  Callbacks<std::string, MediationAdInfo> Displayed;
  Callbacks<std::string, MediationError, MediationAdInfo> DisplayFailed;
  Callbacks<std::string, MediationAdInfo> Clicked;
  Callbacks<std::string, MediationAdInfo> Hidden;
  Callbacks<std::string, MediationAdInfo> Expanded;
  Callbacks<std::string, MediationAdInfo> Collapsed;
  Callbacks<std::string, MediationAdInfo> RevenuePaid;
  Callbacks<std::string, MediationAdInfo> RewardReceived;  // rewarded only
};

struct MediationAutoAnswers {
  bool enabled = false;
  double initSeconds = 1.0;
  double loadSeconds = 2.0;
  double overlaySeconds = 3.0;  // an ad on screen closes by itself after this long
  double revenue = 0.001;
  // Interstitial and rewarded loads and shows answer by the script; none: every load fills
  // (unless the device is offline) and every show plays to its end.
  std::shared_ptr<StandinAdScript> script;
};

class MediationNetwork {
 public:
  static MediationNetwork& Instance();
  // Forgets state, records and every subscribed callback (tests).
  void Reset();
  CallLog& Calls() { return calls_; }
  void SetAutoAnswers(MediationAutoAnswers answers);

  // --- calls of the SDK layer ---
  void SetUserConsent(ConsentState consent);
  void SetDoNotSell(ConsentState optOut);  // Granted: opted out of data sale; Unknown: not said
  ConsentState UserConsent() const;
  ConsentState DoNotSell() const;
  void InitializeSdk();
  bool IsInitialized() const;
  void SetExtraParameter(const std::string& key, const std::string& value);
  std::optional<std::string> ExtraParameter(const std::string& key) const;
  void ShowMediationDebugger();
  void TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>* parameters);
  float ScreenDensity() const;

  void Load(MediationFormat format, const std::string& unit);
  bool IsReady(MediationFormat format, const std::string& unit) const;
  // Interstitial and rewarded: answers the show's id (0 when nothing was ready).
  int Show(MediationFormat format, const std::string& unit, const std::string& placement = {});
  void CreateBanner(const std::string& unit, const std::string& position, float r, float g, float b, float a);
  void CreateMRec(const std::string& unit, int x, int y);
  void ShowAdView(MediationFormat format, const std::string& unit);
  void HideAdView(MediationFormat format, const std::string& unit);
  bool AdViewShown(MediationFormat format) const;

  MediationFormatEvents& Events(MediationFormat format) { return events_[static_cast<int>(format)]; }
  Callbacks<> SdkInitialized;

  // --- answers (tests, or the automatic mode); any thread ---
  void SetScreenDensity(float density);
  void RaiseInitialized();
  void RaiseLoaded(MediationFormat format, const std::string& unit);
  void RaiseLoadFailed(MediationFormat format, const std::string& unit, int code = 204);
  void RaiseDisplayed(MediationFormat format, const std::string& unit, int showId = 0);
  void RaiseDisplayFailed(MediationFormat format, const std::string& unit, int showId = 0);
  void RaiseHidden(MediationFormat format, const std::string& unit, int showId = 0);
  void RaiseClicked(MediationFormat format, const std::string& unit);
  void RaiseReward(const std::string& unit, int showId);
  void RaiseRevenuePaid(MediationFormat format, const std::string& unit, double revenue,
                        const std::string& network = "StandinNetwork", const std::string& placement = {});
  int LastShowId() const;

  static const char* FormatText(MediationFormat format);

 private:
  MediationNetwork() = default;
  MediationAdInfo Info(MediationFormat format, const std::string& unit, int showId) const;
  void Overlay(MediationFormat format, std::string unit, int showId);

  mutable std::mutex mutex_;
  CallLog calls_;
  MediationFormatEvents events_[4];
  MediationAutoAnswers auto_;
  ConsentState consent_ = ConsentState::Unknown;
  ConsentState doNotSell_ = ConsentState::Unknown;
  bool initialized_ = false;
  float density_ = 2.0f;
  int nextShowId_ = 0;
  std::map<std::string, std::string> extras_;
  std::map<std::pair<int, std::string>, bool> ready_;
  bool viewShown_[4] = {false, false, false, false};
};

}  // namespace Olvane::Sdk::Standins
