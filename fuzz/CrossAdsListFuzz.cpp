// The cross-promotion list the SDK downloads (CrossAdsManagerOV::TryParseJson): any text ends
// as a list or none (logged), never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "sdk/crossads/CrossAdsManagerOV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  const auto list = Olvane::Sdk::CrossAdsManagerOV::TryParseJson(std::string(reinterpret_cast<const char*>(bytes), size));
  if (list) {
    for (const auto& ad : list->crossAds) (void)ad.videoLink.size();
  }
  return 0;
}
