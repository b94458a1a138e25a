#pragma once
// The promoted games as the remote value "ad_inhouse" lists them.

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace Olvane::Sdk {

struct CrossAd {
  std::string gameName;
  std::string crossAdName;
  std::string videoLink;
  std::string videoLinkBackup;
  std::string androidLink;
  std::string iOSLink;
};
QV_REFLECT(CrossAd, gameName, crossAdName, videoLink, videoLinkBackup, androidLink, iOSLink)

struct CrossAdsData {
  std::string lastUpdate;
  std::vector<CrossAd> crossAds;
};
QV_REFLECT(CrossAdsData, lastUpdate, crossAds)

}  // namespace Olvane::Sdk
