#pragma once
// The SDK's settings assets: link addresses and the messaging topic, and the ad unit
// identifiers of both networks. Each loads from the engine's resources by its resource name
// ("AdsSettings/<class name>", a configuration asset); a missing asset answers nothing.
// Only the Android fields are read; the iOS ones are carried for the other platform.

#include <optional>
#include <string>
#include <string_view>

namespace Olvane::Sdk {

struct OVGeneralSettings {
  static constexpr std::string_view ResDir = "Assets/Olvane/Resources/AdsSettings";
  static constexpr std::string_view File = "OVGeneralSettings";
  static constexpr std::string_view FileExtension = ".asset";
  static constexpr std::string_view ResourceName = "AdsSettings/OVGeneralSettings";

  std::string androidStoreUrl;
  std::string iosStoreUrl;
  std::string termsOfServiceUrl = "https://olvane.games/terms-of-service";
  std::string privacyPolicyUrl = "https://olvane.games/privacy-policy";
  std::string messagingTopic;

  static std::optional<OVGeneralSettings> LoadInstance();
};

struct AdmobSettings {
  static constexpr std::string_view ResDir = "Assets/Olvane/Resources/AdsSettings";
  static constexpr std::string_view File = "AdmobSettings";
  static constexpr std::string_view FileExtension = ".asset";
  static constexpr std::string_view ResourceName = "AdsSettings/AdmobSettings";

  std::string androidAppOpenAdUnitID;
  std::string androidBannerAdUnitID;
  std::string androidInterstitialAdUnitID;
  std::string androidRewardedAdUnitID;
  std::string iOSAppOpenAdUnitID;
  std::string iOSBannerAdUnitID;
  std::string iOSInterstitialAdUnitID;
  std::string iOSRewardedAdUnitID;
  std::string testDeviceId;

  static std::optional<AdmobSettings> LoadInstance();
};

struct MAXSettings {
  static constexpr std::string_view ResDir = "Assets/Olvane/Resources/AdsSettings";
  static constexpr std::string_view File = "MAXSettings";
  static constexpr std::string_view FileExtension = ".asset";
  static constexpr std::string_view ResourceName = "AdsSettings/MAXSettings";

  std::string androidBannerAdUnitID;
  std::string androidInterstitialAdUnitID;
  std::string androidRewardedAdUnitID;
  std::string androidMrecAdUnitID;
  std::string iOSBannerAdUnitID;
  std::string iOSInterstitialAdUnitID;
  std::string iOSRewardedAdUnitID;
  std::string iOSMrecAdUnitID;

  static std::optional<MAXSettings> LoadInstance();
};

}  // namespace Olvane::Sdk
