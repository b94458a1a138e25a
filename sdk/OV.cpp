/*
 * Routes game calls along two paths. Most ad, app-open, link and simple event calls go through
 * BridgeOV, while parameterised events, level start and end, and remote config go straight to the
 * services manager. Hiding the banner and both MRec calls reach the ad manager directly, so they
 * work without a BridgeOV. Network, feedback and cross-ads calls go to their own classes. The
 * pointer lookups are repeated on every call and null-checked, so queries fall back to false or to
 * the caller's default.
 */
#include "sdk/OV.h"

#include "sdk/BridgeOV.h"
#include "sdk/ads/AdsManagerOV.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/core/OVHelpCenter.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/crossads/CrossAdsManagerOV.h"

namespace Olvane::Sdk {

namespace {
ServicesManagerOV* Services() { return ServicesManagerOV::Instance(); }
AdsManagerOV* Ads() { return AdsManagerOV::Instance(); }
BridgeOV* Forward() { return BridgeOV::Instance(); }
CrossAdsManagerOV* Cross() { return CrossAdsManagerOV::Instance(); }
}  // namespace

// The provider is dropped if the services manager does not exist yet, and nothing here keeps it
// for later, so call this once that manager is in the scene.
void OV::SetLevelProvider(std::function<int()> provider) {
  if (auto* s = Services()) s->SetLevelProvider(std::move(provider));
}

// With no BridgeOV neither callback runs. The onNotShown fallback inside BridgeOV covers only a
// missing ad manager, so a caller must not depend on an answer before the scene singletons exist.
void OV::ShowInterstitial(bool ignoreAdDuration, std::function<void()> onCompleted, std::function<void()> onNotShown) {
  if (auto* b = Forward()) b->ShowInterstitialAd(ignoreAdDuration, std::move(onCompleted), std::move(onNotShown));
}

bool OV::IsInterstitialReady() {
  auto* b = Forward();
  return b && b->IsInterstitialAdReady();
}

// Follows the same rule as ShowInterstitial: the callbacks are answered only once a BridgeOV has
// received them.
void OV::ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onNotShown) {
  if (auto* b = Forward()) b->ShowRewardedAd(std::move(onCompleted), std::move(onNotShown));
}

bool OV::IsRewardedReady() {
  auto* b = Forward();
  return b && b->IsRewardedAdReady();
}

// Selects the collapsible banner, whereas ShowMaxBanner selects the normal one; HideBanner serves
// both.
void OV::ShowAdmobBanner() {
  if (auto* b = Forward()) b->ShowCollabsibleBannerAd();
}
void OV::ShowMaxBanner() {
  if (auto* b = Forward()) b->ShowNormalBannerAd();
}
void OV::HideBanner() {
  if (auto* a = Ads()) a->HideBannerAd();
}
void OV::ShowMRec() {
  if (auto* a = Ads()) a->ShowMRecAd();
}
void OV::HideMRec() {
  if (auto* a = Ads()) a->HideMRecAd();
}
void OV::ShowMaxMediationDebugger() {
  if (auto* b = Forward()) b->ShowMaxMediationDebugger();
}

void OV::ShowAppOpen() {
  if (auto* b = Forward()) b->ShowAppOpenAd();
}
void OV::SuppressNextAppOpen() {
  if (auto* b = Forward()) b->SuppressNextAppOpenAd();
}
void OV::CancelSuppressNextAppOpen() {
  if (auto* b = Forward()) b->CancelSuppressNextAppOpenAd();
}
// False covers both "not suppressed" and "no bridge or ad manager to ask".
bool OV::IsNextAppOpenSuppressed() {
  auto* b = Forward();
  return b && b->IsNextAppOpenAdSuppressed();
}
void OV::SetAutoShowAppOpen(bool on) {
  if (auto* b = Forward()) b->SetAutoShowAppOpenAd(on);
}
bool OV::IsAutoShowAppOpenEnabled() {
  auto* b = Forward();
  return b && b->IsAutoShowAppOpenAdEnabled();
}

bool OV::HasNetwork() { return NetworkOV::HasNetwork(); }
engine::InternetReachability OV::NetworkStatus() { return NetworkOV::Reachability(); }
void OV::AddNetworkChanged(engine::Action<bool> handler) { NetworkOV::NetworkChanged().Add(std::move(handler)); }
// Removal is given the handler itself, so a subscriber should keep the Action it added in order to
// pass it back here.
void OV::RemoveNetworkChanged(const engine::Action<bool>& handler) { NetworkOV::NetworkChanged().Remove(handler); }

void OV::LogFirebase(const std::string& name) {
  if (auto* b = Forward()) b->SendEventToFirebase(name);
}

// Takes the services manager directly, so events with parameters do not depend on BridgeOV, while
// the name-only overload does.
void OV::LogFirebase(const std::string& name, const AnalyticsParams& parameters) {
  if (auto* s = Services()) s->LogEventFirebase(name, parameters);
}

// Wraps the single pair in a parameter set and reuses the overload above, so both forms are sent
// the same way.
void OV::LogFirebase(const std::string& name, const std::string& key, AnalyticsValue value) {
  AnalyticsParams parameters;
  parameters.Set(key, std::move(value));
  LogFirebase(name, parameters);
}

void OV::LogAdjust(const std::string& token) {
  if (auto* b = Forward()) b->SendEventToAdjust(token);
}
void OV::LogLevelLoaded(int level) {
  if (auto* b = Forward()) b->SendEventLoadLevel(level);
}
void OV::LogHint(int level) {
  if (auto* b = Forward()) b->SendEventShowHint(level);
}
void OV::LogLevelStart(const std::string& playMode, int level) {
  if (auto* s = Services()) s->LogLevelStart(playMode, level);
}
void OV::LogLevelEnd(const std::string& playMode, int level, bool success, const std::string& reason,
                     float adDuration) {
  if (auto* s = Services()) s->LogLevelEnd(playMode, level, success, reason, adDuration);
}

// False until the services manager exists and reports that initialization is done.
bool OV::IsFirebaseReady() {
  auto* s = Services();
  return s && s->IsFirebaseInitialized();
}
bool OV::IsRemoteConfigReady() {
  auto* s = Services();
  return s && s->IsRemoteConfigReady();
}
// The callback is discarded when there is no services manager, so register it after that manager
// has been created.
void OV::OnRemoteConfigReady(std::function<void()> callback) {
  if (auto* s = Services()) s->AddOnRemoteConfigReady(std::move(callback));
}
// The default is returned when there is no services manager; otherwise it is passed along and the
// manager decides when to use it. The other typed getters follow the same pattern.
std::string OV::GetString(const std::string& key, const std::string& defaultValue) {
  auto* s = Services();
  return s ? s->GetString(key, defaultValue) : defaultValue;
}
bool OV::GetBool(const std::string& key, bool defaultValue) {
  auto* s = Services();
  return s ? s->GetBool(key, defaultValue) : defaultValue;
}
int OV::GetInt(const std::string& key, int defaultValue) {
  auto* s = Services();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}
std::int64_t OV::GetLong(const std::string& key, std::int64_t defaultValue) {
  auto* s = Services();
  return s ? s->GetLong(key, defaultValue) : defaultValue;
}
double OV::GetDouble(const std::string& key, double defaultValue) {
  auto* s = Services();
  return s ? s->GetDouble(key, defaultValue) : defaultValue;
}
// Reads through GetDouble and narrows the result, so a stored 0.123456789 comes back as roughly
// 0.12345679. A float default survives the round trip unchanged, since every float is exactly
// representable as a double.
float OV::GetFloat(const std::string& key, float defaultValue) {
  return static_cast<float>(GetDouble(key, static_cast<double>(defaultValue)));
}

void OV::OpenRate() {
  if (auto* b = Forward()) b->OpenRate();
}
void OV::TermsOfService() {
  if (auto* b = Forward()) b->TermsOfService();
}
void OV::PrivacyPolicy() {
  if (auto* b = Forward()) b->PrivacyPolicy();
}
void OV::SendFeedback(const std::optional<std::string>& customSubject) { OVHelpCenter::Send(customSubject); }
void OV::InitCrossAds(const std::string& json) {
  if (auto* c = Cross()) c->InitCrossAds(json);
}
void OV::InitCrossAdsFromRemoteConfig() {
  if (auto* c = Cross()) c->InitCrossAdsFromRemoteConfig();
}
// The delay is in seconds and is passed on untouched, as is the container pointer; nothing is
// checked here.
void OV::ShowCrossAds(engine::Object* container, float delaySeconds) {
  if (auto* c = Cross()) c->ShowCrossAds(container, delaySeconds);
}
void OV::HideCrossAds() {
  if (auto* c = Cross()) c->HideCrossAds();
}

}  // namespace Olvane::Sdk
