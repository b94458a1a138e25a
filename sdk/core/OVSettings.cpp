/*
 * Loads the three settings structs from the engine's configuration assets through one shared
 * template. The field lists name the members exposed to the config loader, and each LoadInstance
 * picks its struct's own ResourceName.
 */
#include "sdk/core/OVSettings.h"

#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"

namespace Olvane::Sdk {

QV_CONFIG_FIELDS(OVGeneralSettings, androidStoreUrl, iosStoreUrl, termsOfServiceUrl, privacyPolicyUrl, messagingTopic);
QV_CONFIG_FIELDS(AdmobSettings, androidAppOpenAdUnitID, androidBannerAdUnitID, androidInterstitialAdUnitID,
                 androidRewardedAdUnitID, iOSAppOpenAdUnitID, iOSBannerAdUnitID, iOSInterstitialAdUnitID,
                 iOSRewardedAdUnitID, testDeviceId);
QV_CONFIG_FIELDS(MAXSettings, androidBannerAdUnitID, androidInterstitialAdUnitID, androidRewardedAdUnitID,
                 androidMrecAdUnitID, iOSBannerAdUnitID, iOSInterstitialAdUnitID, iOSRewardedAdUnitID, iOSMrecAdUnitID);

namespace {
// Every call loads afresh and returns its own copy; nothing is cached here.
template <class T>
std::optional<T> Load() {
  // Starts from the member initialisers, so the two policy addresses are filled before loading.
  T value;
  if (!engine::Resources::TryLoadConfig(T::ResourceName, value)) return std::nullopt;
  return value;
}
}  // namespace

std::optional<OVGeneralSettings> OVGeneralSettings::LoadInstance() { return Load<OVGeneralSettings>(); }
std::optional<AdmobSettings> AdmobSettings::LoadInstance() { return Load<AdmobSettings>(); }
std::optional<MAXSettings> MAXSettings::LoadInstance() { return Load<MAXSettings>(); }

}  // namespace Olvane::Sdk
