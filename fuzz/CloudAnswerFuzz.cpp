// The cloud back-end's download answers (RestCloudBackend::ReadAnswer): any body ends as a
// copy, "no copy" or a failure, never a crash and never a copy read from a failed answer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kits/save/cloud/RestCloudBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using CoreModules::SaveLoadSystem::Cloud::RestCloudBackend;
  static const bool quiet = (fuzzsupport::ScratchFolder(), true);
  (void)quiet;
  const auto payload = RestCloudBackend::ReadAnswer(std::string(reinterpret_cast<const char*>(bytes), size));
  if (payload.Failed && payload.Exists) std::abort();
  if (!payload.Exists && !payload.Blob.empty()) std::abort();
  return 0;
}
