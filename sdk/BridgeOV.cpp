/*
 * Looks up the ad manager or the services manager afresh on each call and passes the request on,
 * so an absent manager turns a command into a no-op and a query into false. The two full-screen
 * show calls carry callbacks, so they answer an absent manager through onNotShown instead. The
 * rate, terms and privacy operations read the settings first and then open their address through
 * OVLinks. Level events build their name here and then take the same route as a plain named event.
 */
#include "sdk/BridgeOV.h"

#include <cstdlib>

#include "engine/devices/Application.h"
#include "sdk/ads/AdsManagerOV.h"
#include "sdk/core/OVLinks.h"
#include "sdk/core/ServicesManagerOV.h"

namespace Olvane::Sdk {

namespace {
AdsManagerOV* Ads() { return AdsManagerOV::Instance(); }
}  // namespace

// Returns a copy of the scene value if one is set. The loaded result may still be empty, which is
// why callers test it before reading an address.
std::optional<OVGeneralSettings> BridgeOV::Settings() const {
  if (_general) return _general;
  return OVGeneralSettings::LoadInstance();
}

bool BridgeOV::IsOpenableLink(const std::string& url) { return OVLinks::IsOpenable(url); }

void BridgeOV::Open(const std::string& url) { OVLinks::Open(url); }

// Without settings, or with an empty store address, the app's own identifier completes the
// fallback page: com.example.game gives an address ending in "?id=com.example.game".
void BridgeOV::OpenRate() {
  const auto settings = Settings();
  if (settings && !settings->androidStoreUrl.empty()) {
    Open(settings->androidStoreUrl);
    return;
  }
  Open(std::string(StoreDetailsPage) + "?id=" + engine::Application::Identifier());
}

// There is no fallback address here, unlike in OpenRate: without settings or with an empty URL
// nothing opens.
void BridgeOV::TermsOfService() {
  const auto settings = Settings();
  if (settings && !settings->termsOfServiceUrl.empty()) Open(settings->termsOfServiceUrl);
}

void BridgeOV::PrivacyPolicy() {
  const auto settings = Settings();
  if (settings && !settings->privacyPolicyUrl.empty()) Open(settings->privacyPolicyUrl);
}

void BridgeOV::ShowAppOpenAd() { (void)Ads(); }

void BridgeOV::SuppressNextAppOpenAd() {
  if (auto* a = Ads()) a->SuppressNextAppOpen();
}
void BridgeOV::CancelSuppressNextAppOpenAd() {
  if (auto* a = Ads()) a->CancelSuppressNextAppOpen();
}
bool BridgeOV::IsNextAppOpenAdSuppressed() const {
  auto* a = Ads();
  return a && a->IsNextAppOpenSuppressed();
}
void BridgeOV::SetAutoShowAppOpenAd(bool on) {
  if (auto* a = Ads()) a->AutoShowAppOpenOnForeground = on;
}
// A false result can mean the option is off or that there is no ad manager to ask.
bool BridgeOV::IsAutoShowAppOpenAdEnabled() const {
  auto* a = Ads();
  return a && a->AutoShowAppOpenOnForeground;
}
void BridgeOV::ShowCollabsibleBannerAd() {
  if (auto* a = Ads()) a->ShowCollabsibleBannerAd();
}
void BridgeOV::ShowNormalBannerAd() {
  if (auto* a = Ads()) a->ShowNormalBannerAd();
}
void BridgeOV::HideBannerAd() {
  if (auto* a = Ads()) a->HideBannerAd();
}
void BridgeOV::ShowMRecAd() {
  if (auto* a = Ads()) a->ShowMRecAd();
}
void BridgeOV::HideMRecAd() {
  if (auto* a = Ads()) a->HideMRecAd();
}
bool BridgeOV::IsInterstitialAdReady() const {
  auto* a = Ads();
  return a && a->IsInterstitialAdReady();
}
void BridgeOV::ShowInterstitialAd(bool ignoreAdDuration, std::function<void()> onCompleted,
                                  std::function<void()> onNotShown) {
  if (auto* a = Ads()) {
    // The callbacks are moved only inside this branch, so onNotShown is still intact for the else
    // branch.
    a->ShowInterstitialAd(ignoreAdDuration, std::move(onCompleted), std::move(onNotShown));
  } else if (onNotShown) {
    onNotShown();  // no ad manager: the caller still hears that nothing was shown
  }
}
bool BridgeOV::IsRewardedAdReady() const {
  auto* a = Ads();
  return a && a->IsRewardedAdReady();
}
void BridgeOV::ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  if (auto* a = Ads()) {
    a->ShowRewardedAd(std::move(onCompleted), std::move(onNotShown));
  } else if (onNotShown) {
    onNotShown();
  }
}
void BridgeOV::ShowMaxMediationDebugger() {
  if (auto* a = Ads()) a->ShowMaxMediationDebugger();
}
void BridgeOV::SendEventToFirebase(const std::string& name) {
  if (auto* s = ServicesManagerOV::Instance()) s->LogEventFirebase(name);
}
void BridgeOV::SendEventToAdjust(const std::string& token) {
  if (auto* s = ServicesManagerOV::Instance()) s->LogEventAdjust(token);
}

// Pads the magnitude to at least three digits and puts the sign in front of the padding: level 7
// gives "LevelLoaded_007", -5 gives "LevelLoaded_-005" and 1234 stays "LevelLoaded_1234".
std::string BridgeOV::LevelEventName(const std::string& prefix, int level) {
  // Widened before taking the absolute value, because the magnitude of the smallest int does not
  // fit in an int.
  const long long magnitude = std::llabs(static_cast<long long>(level));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return prefix + (level < 0 ? "-" : "") + digits;
}

void BridgeOV::SendEventLoadLevel(int level) { SendEventToFirebase(LevelEventName("LevelLoaded_", level)); }
void BridgeOV::SendEventShowHint(int level) { SendEventToFirebase(LevelEventName("Hint_", level)); }

}  // namespace Olvane::Sdk
